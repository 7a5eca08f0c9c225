// Progress in the browser's storage under bad conditions: refused or full storage, damaged
// records, reloads in the middle of saves, a second tab, no network.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

const coins = async (page) => Number(await b.text(page, 'Main/HUD/Coins'));
const stored = (page) => page.evaluate(() => window.vzlom.stored());
const files = (page) => page.evaluate(() => FS.readdir('/data').filter((n) => n !== '.' && n !== '..').sort());
const readJson = (page, name) => page.evaluate((n) => JSON.parse(FS.readFile('/data/' + n, { encoding: 'utf8' })), name);

// A returning player with the coin of 20 taps, written to storage at a pause.
async function savedPlayer(page) {
  await b.pastTutorial(page);
  await b.tapTerminal(page, 20);
  await b.run(page, 'pause\nresume');
  return stored(page);
}

test('storage refused: the game says progress cannot be kept and plays on', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url, {
    before: (p) => p.evaluateOnNewDocument(() => {
      // What a browser in private mode or with storage blocked does.
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });
    }),
  });
  const state = await page.evaluate(() => window.vzlom.state());
  assert.equal(state.persistent, false);
  assert.equal(state.notice, 'noStorage');
  assert.match(await page.$eval('#notice', (n) => n.textContent), /cannot|not let the game keep progress/);
  assert.equal(await page.$eval('#notice', (n) => getComputedStyle(n).display), 'block');
  await b.shot(page, 'storage-refused-notice');
  await b.pastTutorial(page);
  await b.tapTerminal(page, 20);
  await b.shot(page, 'storage-refused');
  assert.equal(await coins(page), 1, 'play goes on, the notice taking no tap');
  // Later it keeps only a small mark in the corner.
  await page.waitForSelector('#notice.small', { timeout: 10000 });
  assert.match(await page.$eval('#notice', (n) => n.textContent), /not kept/);
  await b.shot(page, 'storage-refused-later');
}));

test('storage full: a failed copy says so, keeps the last good save, and clears once storage works again', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  assert.equal(await savedPlayer(page), true);
  // Every IndexedDB write now fails, as when the quota is used up.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    window.restoreStorage = () => { IDBObjectStore.prototype.put = put; };
    IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await b.tapTerminal(page, 20);
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), false);
  assert.equal((await page.evaluate(() => window.vzlom.state())).notice, 'noStorage');
  assert.equal(await coins(page), 2, 'play goes on');
  await b.shot(page, 'storage-full');
  await page.evaluate(() => window.restoreStorage());
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), true);
  assert.equal((await page.evaluate(() => window.vzlom.state())).notice, null);
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal(await coins(page), 2);
}));

test('two saves within one millisecond both reach storage', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  assert.equal(await savedPlayer(page), true);
  // Every write now carries the same time, as two saves within a millisecond do.
  await page.evaluate(() => { const t = Date.now(); Date.now = () => t; });
  await b.tapTerminal(page, 20);
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), true);
  await b.tapTerminal(page, 20);
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), true);
  assert.equal(await coins(page), 3);
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal(await coins(page), 3, 'the second save was stored too');
}));

test('reloads at random moments during saves never leave a damaged or older record', () => b.withGame(async (browser, server) => {
  let page = await b.open(browser, server.url);
  await b.pastTutorial(page);
  await b.run(page, 'pause\nresume');
  await stored(page);
  let last = (await readJson(page, 'Saves.json')).clicks;
  let fromNew = 0;
  const rounds = Number(process.env.VZLOM_WEB_RELOADS || 12);
  for (let round = 0; round < rounds; ++round) {
    const n = 1 + (round % 5);
    await b.tapTerminal(page, n);
    const expected = (await b.object(page, 'Main/TapCounter')).text;
    // A save (the pause writes both copies), then a reload after 0 to 60 ms: before, during
    // or after the copy into IndexedDB.
    const delay = ((round * 7) % 16) * 4;
    await page.evaluate((ms) => {
      window.vzlom.run('pause');
      const t0 = performance.now();
      while (performance.now() - t0 < ms) { /* the copy runs after this task */ }
      setTimeout(() => location.reload(), ms);
    }, delay);
    await page.waitForNavigation({ waitUntil: 'load' }).catch(() => {});
    await b.started(page);
    const names = await files(page);
    assert.ok(!names.some((f) => f.includes('damaged')), 'nothing was damaged: ' + names.join(' '));
    const now = (await readJson(page, 'Saves.json')).clicks;
    const mirror = (await readJson(page, 'Saves.json.bak')).clicks;
    assert.ok(now === last || String(now) === expected || now === Number(expected),
              `round ${round}: clicks ${now}, expected the last save ${last} or the new one ${expected}`);
    assert.ok(mirror === now || mirror === last, `round ${round}: the mirror ${mirror} is one of the two saves`);
    if (now !== last) ++fromNew;
    last = now;
  }
  assert.ok(fromNew > 0, 'some saves made it before the reload');
}));

test('a damaged stored record is kept aside and the mirror plays on', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await savedPlayer(page);
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module._vzlom_web_stop();
    FS.writeFile('/data/Saves.json', '{"TurorialEnd": 1, "Money": ');
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  await stored(page);
  const names = await files(page);
  assert.ok(names.includes('Saves.json.damaged-1'), names.join(' '));
  assert.equal(await coins(page), 1, 'the mirror had the coin');
  assert.equal((await readJson(page, 'Saves.json')).Money, 1);
}));

test('a second tab says the game is open elsewhere, and takes over cleanly when asked', () => b.withGame(async (browser, server) => {
  const first = await b.open(browser, server.url);
  await b.pastTutorial(first);
  await b.tapTerminal(first, 20);
  const second = await browser.newPage();
  await second.setViewport(b.phone);
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForSelector('#elsewhere.shown');
  assert.match(await second.$eval('#elsewhere-text', (n) => n.textContent), /another tab/);
  assert.equal(await second.evaluate(() => window.vzlom.state().started), false);
  await b.shot(second, 'second-tab');
  // The first tab plays on meanwhile.
  await first.bringToFront();
  await b.tapTerminal(first, 20);
  assert.equal(await coins(first), 2);
  await second.bringToFront();
  const button = await second.$('#play-here');
  const box = await button.boundingBox();
  await second.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await b.started(second);
  await b.pastTutorial(second);
  assert.equal(await coins(second), 2, 'the second tab goes on from what the first saved');
  await first.waitForSelector('#elsewhere.shown');
  assert.match(await first.$eval('#elsewhere-text', (n) => n.textContent), /another tab/);
  assert.equal(await first.evaluate(() => window.vzlom.state().stopped), true);
  await b.shot(first, 'first-tab-taken-over');
  await b.tapTerminal(second, 20);
  await b.run(second, 'pause\nresume');
  await stored(second);
  assert.equal((await readJson(second, 'Saves.json')).Money, 3);
}));

test('after the first visit the game opens with no network, progress kept', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
  });
  await savedPlayer(page);
  await server.close();
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal(await coins(page), 1);
  await b.pastTutorial(page);
  await b.tapTerminal(page, 20);
  await b.shot(page, 'offline');
  assert.equal(await coins(page), 2, 'it plays offline: ' + (await b.text(page, 'Main/TapCounter')));
  await b.shot(page, 'offline');
}));

test('a new version is found in the background and taken by the next start, progress kept', async () => {
  const fs = await import('node:fs');
  const os = await import('node:os');
  const path = await import('node:path');
  const crypto = await import('node:crypto');
  const { serve } = await import('../serve.mjs');
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vzlom-web-site-'));
  fs.cpSync(b.site, root, { recursive: true });
  const server = await serve(root, 0);
  const browser = await b.launch();
  const controlled = (page) => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
  });
  const cacheNames = (page) => page.evaluate(() => caches.keys());
  const sha = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
  try {
    const page = await b.open(browser, server.url);
    await controlled(page);
    const old = fs.readFileSync(path.join(root, 'version.txt'), 'utf8').trim();
    await b.until(page, 'the first copy', async () => (await cacheNames(page)).join() === 'vzlom-' + old);
    await savedPlayer(page);
    // A new build: another page script, so another digest of it and of the whole in the
    // worker (the compressed copies go, so the server sends the new file itself).
    const script = path.join(root, 'vzlom-page.js');
    const before = sha(script);
    fs.appendFileSync(script, '\n// the next build\n');
    for (const s of ['.br', '.gz']) fs.rmSync(script + s, { force: true });
    const sw = path.join(root, 'sw.js');
    fs.writeFileSync(sw, fs.readFileSync(sw, 'utf8').replace(old, 'next-build').replace(before, sha(script)));
    for (const s of ['.br', '.gz']) fs.rmSync(sw + s, { force: true });
    // The new build is fetched in the background and takes the offline copy over; the game
    // already running plays on.
    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    await b.until(page, 'the old cache to go', async () => (await cacheNames(page)).join() === 'vzlom-next-build', 30000);
    await b.pastTutorial(page);
    const taps = Number(await b.text(page, 'Main/TapCounter'));
    await b.tapTerminal(page, 3);
    assert.equal(Number(await b.text(page, 'Main/TapCounter')), taps + 3, 'the running game plays on');
    await b.run(page, 'pause\nresume');
    assert.equal(await stored(page), true);
    // The next start is the new build's.
    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    assert.match(await page.evaluate(() => fetch('vzlom-page.js').then((r) => r.text())), /the next build/);
    assert.equal(await coins(page), 1, 'progress is kept');
    await server.close();
    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    assert.equal(await coins(page), 1, 'and the new version plays offline');
    assert.match(await page.evaluate(() => fetch('vzlom-page.js').then((r) => r.text())), /the next build/);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
