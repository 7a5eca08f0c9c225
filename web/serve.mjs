#!/usr/bin/env node
// Serves the built site on the loopback interface as a real host should (docs/mobile.md,
// "What a host must send"): each file in the best encoding the browser accepts, taken from
// the brotli (.br) and gzip (.gz) copies made at build time; validators (ETag, Last-Modified)
// with 304 on revalidation; and Cache-Control: no-cache, since the names do not change from
// one build to the next (the service worker's copy is what starts the game at once).
//   node web/serve.mjs SITE_DIR [PORT]      (PORT 0: any free one; the address is printed)
// The game is single-threaded, so no cross-origin isolation headers are needed.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
// The build's own copies, best first; a file without one is sent as it is.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The codings a request accepts, by Accept-Encoding ("gzip, deflate, br", "br;q=0" refuses).
export function accepted(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) ok.add(name);
  }
  return ok;
}

// The representation of `file` to send for `acceptEncoding`: { path, encoding, stat }.
function representation(file, acceptEncoding) {
  const ok = accepted(acceptEncoding);
  for (const [encoding, suffix] of encodings) {
    if (!ok.has(encoding) && !ok.has('*')) continue;
    try {
      const stat = fs.statSync(file + suffix);
      if (stat.isFile()) return { path: file + suffix, encoding, stat };
    } catch { /* not made for this file */ }
  }
  return { path: file, encoding: null, stat: fs.statSync(file) };
}

// Whether the browser's copy is still good: If-None-Match wins over If-Modified-Since.
function fresh(req, etag, modified) {
  const tags = req.headers['if-none-match'];
  if (tags !== undefined) return tags.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// Starts a server for `root`; resolves to { url, close(), sent(), requests, hang(on) }.
// sent(): the bytes written to every connection so far; requests: the paths asked for, in
// order; hang(true): from now on connections are taken and never answered, as on a link
// that connects but carries nothing (tests and benchmarks of a weak signal).
export function serve(root, port = 0, host = '127.0.0.1') {
  root = path.resolve(root);
  const requests = [];
  let hung = false;
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    if (hung) return;
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { rel = null; }
    if (rel === null || (req.method !== 'GET' && req.method !== 'HEAD')) { res.writeHead(400); res.end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    const ext = path.extname(file);
    // The compressed copies are never asked for by name.
    if ((file !== root && !file.startsWith(root + path.sep)) || ext === '.br' || ext === '.gz') {
      res.writeHead(404); res.end(); return;
    }
    let rep;
    try {
      if (!fs.statSync(file).isFile()) throw new Error('not a file');
      rep = representation(file, req.headers['accept-encoding']);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }); res.end('not found'); return;
    }
    const { stat } = rep;
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${rep.encoding ? '-' + rep.encoding : ''}"`;
    const headers = {
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(stat.mtimeMs).toUTCString(),
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (fresh(req, etag, stat.mtimeMs)) { res.writeHead(304, headers); res.end(); return; }
    headers['Content-Type'] = types[ext] || 'application/octet-stream';
    headers['Content-Length'] = stat.size;
    if (rep.encoding) headers['Content-Encoding'] = rep.encoding;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    fs.createReadStream(rep.path).pipe(res);
  });
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => { closedBytes += s.bytesWritten; sockets.delete(s); });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: p } = server.address();
      resolve({
        url: `http://${host}:${p}/`,
        requests,
        sent: () => closedBytes + [...sockets].reduce((n, s) => n + s.bytesWritten, 0),
        hang: (on) => { hung = on; },
        close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(() => done()); }),
      });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = process.argv[2];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: serve.mjs SITE_DIR [PORT]  (build the site with make web first)');
    process.exit(2);
  }
  const { url } = await serve(root, Number(process.argv[3] ?? 8080));
  console.log(`Vzlom is served at ${url}  (open it in a browser; Ctrl-C stops)`);
}
