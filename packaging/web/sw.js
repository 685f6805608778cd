// Opens the game without a network: the page a complete visit kept, and the
// files named by their contents that the page keeps in Cache Storage. The
// page itself comes from the network whenever it can, so a new release is
// taken up on the next visit, whole, once its files are kept.
'use strict';

// Changes with every release, so that the browser takes up the new worker.
const version = '@VERSION@';
const filesCache = 'ostravik-files';
const pagesCache = 'ostravik-pages';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

async function page(request) {
  try {
    return await fetch(request);
  } catch (error) {
    const kept = await (await caches.open(pagesCache)).match('./');
    if (kept) return kept;
    throw error;
  }
}

async function file(request) {
  const kept = await (await caches.open(filesCache)).match(request);
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === 'navigate' ? page(request) : file(request));
});
