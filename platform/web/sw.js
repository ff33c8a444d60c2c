// SPDX-License-Identifier: GPL-2.0-or-later
// The page's service worker: keeps this build's files in a cache named by
// the build, so the game starts with the network off and a new build never
// mixes with an old one. The page itself is asked of the network first (a new
// build shows on the next visit) and taken from the cache when there is none;
// the other files, named by their content, come from the cache and never go
// stale. The old build's cache goes once the new one is complete.
const cacheName = 'BUILD';
// { game, editor, languages: { en: [...] }, all } (filled in when the page is built).
const files = { FILES: 0 };

// On install it keeps only what the game needs to start offline, in the
// language of the page that registered it ("sw.js?lang=en"), with the
// editor's program for a page opened with ?edit ("&edit"): a visitor who only
// plays downloads nothing more. Whatever else of the build the page fetches
// later is kept then.
const asked = new URL(self.location.href).searchParams;
const installed = [...files.game, ...(files.languages[asked.get('lang')] || []),
                   ...(asked.has('edit') ? files.editor : [])];
const ours = new Set(files.all.map((name) => new URL(name, self.location.href).href));

// A file already kept (the same build registered for another language, say)
// is not fetched again.
const keep = (cache, name) => cache.match(name).then((found) => found || cache.add(name));

// A new build's worker takes over once no page of the old one is open, so an
// open page never meets another build's worker; the next visit is the new build's.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    Promise.all(installed.map((name) => keep(cache, name)))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('vant02-') && n !== cacheName).map((n) => caches.delete(n)))));
});

// This build's file from the cache, or from the network and then kept (the
// page reads it as it comes meanwhile).
function cacheFirst(event) {
  const request = event.request;
  return caches.open(cacheName).then((cache) => cache.match(request).then((cached) => cached ||
    fetch(request).then((response) => {
      if (response.ok) event.waitUntil(cache.put(request, response.clone()).catch(() => {}));
      return response;
    })));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() =>
      caches.open(cacheName).then((cache) => cache.match('./')).then((r) => r || Response.error())));
    return;
  }
  if (ours.has(request.url)) {
    event.respondWith(cacheFirst(event));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
});
