// Keeps the game's files so that every start after the first comes from here at once, with
// no wait on the network (a weak signal, or none, delays nothing). The cache name carries a
// digest of those files (written at build time), so a new build is a new cache.
//
// First visit: the page registers this worker once the game runs, so its install finds
// what the page has just downloaded in the browser's HTTP cache and keeps that, checked
// against the digests, instead of downloading it again.
// A new build: the browser (and the page, after each start) asks for this script in the
// background; the new worker fills its own cache and takes over. A game already running has
// every file it needs and plays on; the next start is the new build's. The game's files
// carry the digest of the build they belong to (X-Vzlom-Game), so a page that was still
// loading when the new build took over sees the change and reloads instead of mixing two
// builds. Progress lives in IndexedDB, which this worker never touches.
const VERSION = '@VZLOM_WEB_VERSION@';
const CACHE = 'vzlom-' + VERSION;
const GAME = '@VZLOM_WEB_GAME@';
// Every file kept, with its SHA-256.
const FILES = {@VZLOM_WEB_FILES@
};

async function digestOf(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

// This build's copy of `url`: the HTTP cache's when it is this build's (no transfer at all),
// else the network's (revalidated, so an unchanged file costs only a 304).
async function keep(cache, url, digest) {
  for (const mode of ['force-cache', 'no-cache']) {
    const r = await fetch(url, { cache: mode });
    if (!r.ok) continue;
    const body = await r.arrayBuffer();
    if (await digestOf(body) !== digest) continue;
    // A plain response: the body is already decoded, so no Content-Encoding goes with it.
    const headers = { 'Content-Type': r.headers.get('Content-Type') || 'application/octet-stream', 'X-Vzlom-Game': GAME };
    await cache.put(url, new Response(body, { headers }));
    return;
  }
  throw new Error(`vzlom: ${url} on the server is not this build's; the install is tried again later`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(Object.entries(FILES).map(async ([url, digest]) => {
      if (!(await cache.match(url))) await keep(cache, url, digest);
    }))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vzlom-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first: the game's own files from this build's copy; anything else of ours (a
// file not kept, an address with a query the game never makes) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let key = './' + url.pathname.slice(scope.pathname.length);
  if (key === './index.html') key = './';
  if (!(key.slice(2) in FILES) && !(key in FILES)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key === './' ? './' : key.slice(2)))
    .then((hit) => hit || fetch(request)));
});
