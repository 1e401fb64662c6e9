// The site's service worker: every file of the site is kept at the first visit, so that the views
// and their programs, started again, go on working without a network. The server is asked first
// (a new build shows at once) and the kept copy, with its headers, answers when it cannot be reached.
/* global importScripts, SORTLABPROGRAMS */
'use strict';

importScripts('programs.js');
const KEPT = 'sortlab';
const PAGES = {'sortlab': ['index.html'], 'sortlab-compare': ['compare.html'],
  'sortlab-trace': ['trace.html', 'race.html']};
const FILES = ['./', 'programs.js', 'style.css', 'run.js', 'terminal.js', 'compare.js',
  'worker.js', 'tracing.js', 'bars.js', 'methods.js', 'trace.js', 'race.js', 'xterm.js',
  'xterm.css'];
for (const program of SORTLABPROGRAMS) FILES.push(...PAGES[program], program + '.js', program + '.wasm');

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      caches.open(KEPT).then((kept) => kept.put(request, copy));
    }
    return answer;
  }, () => caches.match(request, {ignoreSearch: true}).then((kept) => kept ?? Response.error())));
});
