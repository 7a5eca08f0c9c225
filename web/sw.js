// Keeps the game's files so the page opens with no network after the first visit. The cache
// name carries a digest of those files (written at build time), so a new build is a new
// cache: it is filled when the new worker installs and the old one is dropped when it takes
// over. Progress lives in IndexedDB, which this worker never touches.
const VERSION = '@VZLOM_WEB_VERSION@';
const CACHE = 'vzlom-' + VERSION;
const FILES = ['./', '@VZLOM_WEB_FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vzlom-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network first, so a player online always gets the newest files (and the browser
// notices a new worker); the cache when the network fails. Only our own files are answered.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(fetch(event.request).catch(async (e) => {
    const hit = await caches.match(event.request, { ignoreSearch: true, cacheName: CACHE });
    if (hit) return hit;
    throw e;
  }));
});
