// The site's service worker: every file of the site is kept at the first visit, so that the views
// and their programs, started again, go on working without a network. The server is asked first
// (a new build shows at once) and the kept copy, with its headers, answers when it cannot be reached.
// It is a classic script, not a module: Firefox ESR before 147 starts no module service worker.
// The files come from site.json, the build's list of the site; when a visit brings a site.json
// that differs from the kept one (a new build with other files), every file is kept again.
'use strict';

const KEPT = 'sortlab';
const LIST = new URL('site.json', self.location).href;

// Every file that the site's list ANSWER names, then the list itself, into the cache.
async function keep(answer) {
  const site = await answer.clone().json();
  const files = [...site.files];
  if (files.includes('index.html')) files.push('./');
  const kept = await caches.open(KEPT);
  await kept.addAll(files);
  await kept.put(LIST, answer);
}

// A site.json from the server: everything kept again when it lists other files than the kept one.
async function keepIfNew(answer) {
  const kept = await caches.open(KEPT);
  const before = await kept.match(LIST);
  if (before !== undefined && await before.text() === await answer.clone().text()) return;
  await keep(answer);
}

self.addEventListener('install', (event) => {
  event.waitUntil(fetch(LIST, {cache: 'no-cache'}).then((answer) => {
    if (!answer.ok) throw new Error(`site.json: ${answer.status}`);
    return keep(answer);
  }).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      event.waitUntil(new URL(request.url).pathname === new URL(LIST).pathname ? keepIfNew(copy)
        : caches.open(KEPT).then((kept) => kept.put(request, copy)));
    }
    return answer;
  }, () => caches.match(request, {ignoreSearch: true}).then((kept) => kept ?? Response.error())));
});
