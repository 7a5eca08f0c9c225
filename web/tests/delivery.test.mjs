// How the game reaches the phone: the server's encodings and revalidation, one download on
// a first visit, a start from the offline copy on a link that carries nothing, the loading
// screen's progress and its retry, and a browser too old for the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import * as b from './browser.mjs';

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}
const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (x) => x };

// The files a browser is served, each in the best encoding the build made of it.
function siteBytes() {
  let n = 0;
  for (const f of fs.readdirSync(b.site)) {
    if (/\.(br|gz)$/.test(f) || f === 'version.txt') continue;
    const best = ['.br', '.gz', ''].map((s) => path.join(b.site, f + s)).find((p) => fs.existsSync(p));
    n += fs.statSync(best).size;
  }
  return n;
}

const controlled = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  }
});
// Once the worker's install is over its cache holds every file a start needs.
const keptFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
});

test('the server sends the encoding asked for, with validators, and 304 on revalidation', async () => {
  const server = await b.startServer();
  try {
    const wasm = fs.readFileSync(path.join(b.site, 'vzlom.wasm'));
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br' },
      { accept: 'gzip', encoding: 'gzip' },
      { accept: 'br;q=0, gzip', encoding: 'gzip' },
      { accept: 'identity', encoding: undefined },
      { accept: undefined, encoding: undefined },
    ];
    for (const c of cases) {
      const r = await get(server.url + 'vzlom.wasm', c.accept ? { 'accept-encoding': c.accept } : {});
      assert.equal(r.status, 200, c.accept);
      assert.equal(r.headers['content-encoding'], c.encoding, c.accept);
      assert.equal(r.headers['content-type'], 'application/wasm');
      assert.equal(r.headers.vary, 'Accept-Encoding');
      assert.ok(Buffer.compare(decode[c.encoding](r.body), wasm) === 0, `the ${c.accept} body is the module`);
      assert.ok(r.headers.etag && r.headers['last-modified'], 'validators');
      assert.equal(r.headers['cache-control'], 'no-cache');
      // Each encoding has its own tag: a cache never takes one for the other.
      const again = await get(server.url + 'vzlom.wasm', { 'accept-encoding': c.accept || '', 'if-none-match': r.headers.etag });
      assert.equal(again.status, 304, c.accept);
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, r.headers.etag);
    }
    const br = await get(server.url, { 'accept-encoding': 'br' });
    const gz = await get(server.url, { 'accept-encoding': 'gzip' });
    assert.notEqual(br.headers.etag, gz.headers.etag);
    assert.equal((await get(server.url, { 'accept-encoding': 'gzip', 'if-none-match': br.headers.etag })).status, 200);
    assert.equal((await get(server.url, { 'if-modified-since': br.headers['last-modified'] })).status, 304);
    assert.equal((await get(server.url, { 'if-modified-since': 'Thu, 01 Jan 1970 00:00:00 GMT' })).status, 200);
    // The compressed copies and anything outside the site are not served by name.
    for (const p of ['vzlom.wasm.br', 'index.html.gz', '..%2Fsite%2Findex.html', 'no-such-file']) {
      assert.equal((await get(server.url + p)).status, 404, p);
    }
  } finally {
    await server.close();
  }
});

test('a first visit downloads each file once; afterwards a link that carries nothing delays no start', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await controlled(page);
  await b.until(page, 'the offline copy', async () => (await keptFiles(page)) === 7, 20000);
  const sent = server.sent(), site = siteBytes();
  console.log(`first visit: ${sent} bytes sent for a site of ${site} bytes (${(sent / site).toFixed(3)}x)`);
  assert.ok(sent <= 1.05 * site, `the first visit took ${sent} bytes, the site is ${site}`);

  // From now on the server takes every connection and answers none.
  server.hang(true);
  const asked = server.requests.length;
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  await page.close();  // a tab of its own, with no other holding the game
  const tab = await browser.newPage();
  await tab.setViewport(b.phone);
  await tab.goto(server.url, { waitUntil: 'load' });
  // The closed tab lets go of the game a moment after it is gone: until then this one
  // offers to play here, and a reload finds it free.
  for (let i = 0; i < 5 && !(await tab.evaluate(() => window.vzlom.state().started)); ++i) {
    await tab.waitForFunction(() => window.vzlom.state().started || document.querySelector('#elsewhere.shown'), { timeout: 30000 });
    if (await tab.evaluate(() => !window.vzlom.state().started)) await tab.reload({ waitUntil: 'load' });
  }
  await b.started(tab);
  await b.shot(tab, 'hung-link-start');
  // What reached the server meanwhile was only the background look for a new build.
  const meanwhile = server.requests.slice(asked);
  assert.ok(meanwhile.every((u) => u.startsWith('/sw.js')), meanwhile.join(' '));
}));

test('the loading screen counts the real bytes, says when the download fails in the player\'s language, and retries', () => b.withGame(async (browser, server) => {
  const page = await browser.newPage();
  await page.setViewport(b.phone);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'ru-RU' });
    // Every value the bar shows, as it changes.
    window.progressSeen = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('progress');
      new MutationObserver(() => {
        const v = Number(bar.getAttribute('aria-valuenow'));
        if (window.progressSeen[window.progressSeen.length - 1] !== v) window.progressSeen.push(v);
      }).observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
  });
  // The first try at the data fails; the module arrives slowly enough to be seen coming.
  let refused = 0;
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url().endsWith('/vzlom.data') && refused++ === 0) r.abort('connectionreset');
    else r.continue();
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 600 * 1024, uploadThroughput: 600 * 1024 });
  await page.goto(server.url);
  await page.waitForSelector('#loading.failed #retry', { visible: true, timeout: 60000 });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
  assert.match(await page.$eval('#loading-failed', (n) => n.textContent), /Не удалось загрузить игру/);
  assert.equal(await page.$eval('#retry', (n) => n.textContent), 'Повторить');
  await b.shot(page, 'loading-failed');
  const seen = await page.evaluate(() => window.progressSeen);
  assert.ok(seen.some((v) => v > 0 && v < 100), 'the bar moved between empty and full: ' + seen.join(' '));
  assert.deepEqual(seen, [...seen].sort((x, y) => x - y), 'and only forwards');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const box = await (await page.$('#retry')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await b.started(page);
  assert.equal(refused, 2, 'the retry asked again for what had failed');
  assert.match(await b.text(page, 'Main/TapHint'), /[А-Яа-я]/);
}));

test('a browser without WebAssembly exception handling is told so plainly, and nothing is downloaded', () => b.withGame(async (browser, server) => {
  for (const [language, words] of [['en-US', /lacks WebAssembly exception handling/], ['ru-RU', /нет обработки исключений WebAssembly/]]) {
    const page = await browser.newPage();
    await page.setViewport(b.phone);
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
      // What such a browser answers for a module that uses them.
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x19) && validate(bytes);
    }, language);
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForSelector('#failed.shown');
    assert.match(await page.$eval('#failed-text', (n) => n.textContent), words);
    assert.ok(!asked.some((p) => p.startsWith('/vzlom.')), asked.join(' '));
    await b.shot(page, 'no-exceptions-' + language);
    await page.close();
  }
}));

test('a page still loading when another build takes the offline copy over reloads once instead of mixing the two', () => b.withGame(async (browser, server) => {
  const page = await browser.newPage();
  await page.setViewport(b.phone);
  await page.evaluateOnNewDocument(() => {
    // The first load meets the loader as the new build's worker would serve it: marked
    // with that build.
    if (sessionStorage.getItem('mixed-once')) return;
    sessionStorage.setItem('mixed-once', '1');
    const real = window.fetch;
    window.fetch = async (...args) => {
      const r = await real(...args);
      if (!String(args[0]).endsWith('vzlom.js')) return r;
      const headers = new Headers(r.headers);
      headers.set('X-Vzlom-Game', 'another-build');
      return new Response(r.body, { status: r.status, headers });
    };
  });
  let loads = 0;
  page.on('load', () => { ++loads; });
  await page.goto(server.url, { waitUntil: 'load' });
  await b.until(page, 'the start', () => page.evaluate(() => !!(window.vzlom && window.vzlom.state().started)).catch(() => false), 30000);
  assert.equal(loads, 2, 'one reload');
  assert.equal(await page.evaluate(() => sessionStorage.getItem('mixed-once')), '1');
}));
