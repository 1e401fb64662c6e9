// The site's service worker: every file of the site is kept at the first visit, so that the views
// and their programs, started again, go on working without a network. The server is asked first
// (a new build shows at once) and the kept copy, with its headers, answers when it cannot be reached.
// It is a classic script, as Firefox ESR before 147 starts no other: the files come from files.js,
// which the build writes from its lists, and a new list is a new service worker.
'use strict';

importScripts('files.js');
const KEPT = 'sortlab';
const FILES = self.SORTLABFILES;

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
