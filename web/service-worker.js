// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
// Keeps the whole site in the browser so that the game starts without a
// network after the first visit. The build fills in the site's files and a
// hash of their contents (scripts/web/stamp_worker.cmake): a new build is a
// new worker with a cache of its own, and the old caches go when it takes over.
'use strict';

const kPrefix = 'tirvan-kelpen-';
const kCache = kPrefix + '@KELPEN_SITE_HASH@';
// The site's files, separated by commas, the page also by its folder's address.
const kFiles = '@KELPEN_SITE_FILES@'.split(',');

self.addEventListener('install', (event) => {
  // 'no-cache' asks the server whether the browser's copy is still current: a
  // file kept from an older build never enters the new cache.
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
      // A failed install (the network gone half-way) leaves no half-filled
      // cache behind; the browser tries the new build again at a later visit.
      .catch((error) => caches.delete(kCache).then(() => Promise.reject(error)))
      // The page loads everything at its start: a game already running loses
      // nothing when the new worker takes over at once.
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((n) => n.startsWith(kPrefix) && n !== kCache))
      .then((old) => Promise.all(old.map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The site's own files from the cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // Looked up by the cache's name rather than opened: opening creates a cache
  // that is missing, and an old worker still answering the page while the new
  // one takes over would make its deleted cache again.
  event.respondWith(
    caches
      // The page itself, however its address was written (a start from the
      // home screen may add a query).
      .match(request, { cacheName: kCache, ignoreSearch: request.mode === 'navigate' })
      .then((kept) => kept || fetch(request)),
  );
});
