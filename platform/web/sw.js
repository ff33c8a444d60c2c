// SPDX-License-Identifier: GPL-2.0-or-later
// The page's service worker: keeps this build's files in a cache named by
// the build, so the game starts with the network off and a new build never
// mixes with an old one. The page itself is asked of the network first (a new
// build shows on the next visit) and taken from the cache when there is none;
// the program's files, named by their content, come from the cache. The old
// build's cache goes once the new one is complete.
const cacheName = 'BUILD';
const files = ['FILES'];

// A new build's worker takes over once no page of the old one is open, so an
// open page never meets another build's worker; the next visit is the new build's.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('vant02-') && n !== cacheName).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() =>
      caches.open(cacheName).then((cache) => cache.match('./')).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
});
