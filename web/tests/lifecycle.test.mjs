// Storage that fails, lies or never answers at the start; a page hidden, frozen and thrown
// away; a frozen tab taken over; a lost player record; the browser asked to keep storage.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

const coins = async (page) => Number(await b.text(page, 'Main/HUD/Coins'));
const state = (page) => page.evaluate(() => window.vzlom.state());
const stored = (page) => page.evaluate(() => window.vzlom.stored());

const earnCoin = (page) => b.tapTerminal(page, 20);
// A returning player with one coin, stored.
async function savedPlayer(page) {
  await b.pastTutorial(page);
  await earnCoin(page);
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), true);
}

// Changes the stored entries of a folder's database directly, as a damaged profile would
// hold them, with the game stopped so that nothing writes meanwhile.
function damageStorage(page, change, dir = '/data') {
  return page.evaluate(async (body, name) => {
    Module._vzlom_web_stop();
    await window.vzlom.stored();
    const db = await new Promise((resolve, reject) => {
      const r = indexedDB.open(name, 21);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const get = (key) => new Promise((resolve) => { const r = store.get(key); r.onsuccess = () => resolve(r.result); });
    // eslint-disable-next-line no-new-func
    await new Function('store', 'get', `return (${body})(store, get);`)(store, get);
    await new Promise((resolve, reject) => { tx.oncomplete = resolve; tx.onabort = () => reject(tx.error); });
    db.close();
  }, change.toString(), dir);
}
const storedKeys = (page, dir = '/data') => page.evaluate((name) => new Promise((resolve, reject) => {
  const r = indexedDB.open(name, 21);
  r.onerror = () => reject(r.error);
  r.onsuccess = () => {
    const all = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
    all.onsuccess = () => { resolve(all.result.map(String)); r.result.close(); };
  };
}), dir);

// Installed before every page script of the tab, active once the test has armed it (so the
// first visit stores progress normally): indexedDB.open of `dir` misbehaves as `how` says.
function openFault(how, dir) {
  return (page) => page.evaluateOnNewDocument((how, dir) => {
    if (!sessionStorage.getItem('vzlom-fault')) return;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, ...rest) {
      if (name !== dir) return open.call(this, name, ...rest);
      if (how === 'throws') throw new DOMException('storage is blocked here', 'InvalidStateError');
      const request = {};  // never answers unless told to fail
      if (how === 'errors') {
        request.error = new DOMException('private mode', 'InvalidStateError');
        setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }), 10);
      }
      return request;
    };
  }, how, dir);
}
const arm = (page) => page.evaluate(() => { Module._vzlom_web_stop(); sessionStorage.setItem('vzlom-fault', '1'); });

// Each fault: what is done to a stored player with one coin before the next start, and what
// that start must look like.
const faults = [
  { name: 'open throws', before: openFault('throws', '/data'), fault: arm,
    coins: 0, notice: 'noStorage', persistent: false },
  { name: 'open fires an error', before: openFault('errors', '/data'), fault: arm,
    coins: 0, notice: 'noStorage', persistent: false },
  { name: 'open never answers', before: openFault('never', '/data'), fault: arm,
    coins: 0, notice: 'noStorage', persistent: false, why: /did not answer/ },
  { name: 'an entry without contents',
    fault: (page) => damageStorage(page, async (store, get) => {
      const e = await get('/data/Saves.json');
      delete e.contents;
      store.put(e, '/data/Saves.json');
    }),
    coins: 1, notice: 'damagedAside', persistent: true, damaged: 1,
    after: async (page) => {
      const keys = await storedKeys(page);
      assert.ok(keys.some((k) => k.startsWith('damaged:') && k.endsWith(' /data/Saves.json')), keys.join(' '));
      assert.ok(keys.includes('/data/Saves.json'), 'the good record is stored again');
    } },
  { name: 'a folder entry missing',
    fault: (page) => damageStorage(page, (store) => {
      const text = new TextEncoder().encode('{"kept": true}\n');
      store.put({ timestamp: new Date(), mode: 33206, contents: text }, '/data/backups/vzlom-backup-1.json');
    }),
    coins: 1, notice: null, persistent: true, damaged: 0,
    after: async (page) => {
      assert.equal(await page.evaluate(() => FS.readFile('/data/backups/vzlom-backup-1.json', { encoding: 'utf8' })),
                   '{"kept": true}\n');
      assert.ok((await storedKeys(page)).includes('/data/backups'), 'the folder is stored from now on');
    } },
  { name: 'a timestamp of the wrong type',
    fault: (page) => damageStorage(page, async (store, get) => {
      const e = await get('/data/Saves.json');
      e.timestamp = e.timestamp.getTime();
      store.put(e, '/data/Saves.json');
    }),
    coins: 1, notice: null, persistent: true, damaged: 0 },
  { name: 'the picture cache failing to open', before: openFault('throws', '/cache'), fault: arm,
    coins: 1, notice: null, persistent: true, pictures: false },
  { name: 'the picture cache never answering', before: openFault('never', '/cache'), fault: arm,
    coins: 1, notice: null, persistent: true, pictures: false },
];

for (const f of faults) {
  test(`storage fault at the start: ${f.name}`, () => b.withGame(async (browser, server) => {
    const page = await b.open(browser, server.url, { before: f.before });
    await savedPlayer(page);
    await f.fault(page);
    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    const s = await state(page);
    // The deadline the page keeps for storage, with room to spare, from its own clock.
    assert.ok(s.timeline.started - s.timeline.storage < 5000,
              `started ${Math.round(s.timeline.started - s.timeline.storage)} ms after storage began to load`);
    assert.equal(s.notice, f.notice, s.why || '');
    assert.equal(s.persistent, f.persistent);
    if (f.why) assert.match(s.why, f.why);
    if ('damaged' in f) assert.equal(s.damaged, f.damaged);
    if ('pictures' in f) assert.equal(s.pictures, f.pictures);
    await b.pastTutorial(page);
    assert.equal(await coins(page), f.coins);
    await b.shot(page, 'storage-fault-' + f.name.replace(/\W+/g, '-'));
    if (f.persistent) {
      // It plays on and keeps what it plays.
      await earnCoin(page);
      await b.run(page, 'pause\nresume');
      assert.equal(await stored(page), true);
      if (f.after) await f.after(page);
      await page.reload({ waitUntil: 'load' });
      await b.started(page);
      assert.equal((await state(page)).notice, null, 'the next start is clean');
      assert.equal(await coins(page), f.coins + 1);
    }
  }));
}

test('a page hidden, frozen and thrown away has lost nothing since it was hidden', async () => {
  const server = await b.startServer();
  const profile = b.newProfile();
  let browser = await b.launch(profile);
  try {
    const page = await b.open(browser, server.url);
    await savedPlayer(page);
    await earnCoin(page);  // the second coin is in memory only
    assert.equal(await coins(page), 2);
    // Hidden, and frozen right behind it (the two commands sent together): from the end of
    // the event on, the page may run no callback of its own.
    const cdp = await page.createCDPSession();
    await Promise.all([
      page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      }),
      cdp.send('Page.setWebLifecycleState', { state: 'frozen' }),
    ]);
    // Another tab of the site finds the coin stored while the first is frozen.
    const other = await browser.newPage();
    await other.goto(server.url + 'version.txt');
    await b.until(other, 'the copy to land', async () => other.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.open('/data', 21);
      r.onsuccess = () => {
        const g = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/Saves.json');
        g.onsuccess = () => {
          r.result.close();
          resolve(!!g.result && JSON.parse(new TextDecoder().decode(g.result.contents)).Money === 2);
        };
      };
      r.onerror = () => resolve(false);
    })));
    // Discarded: the browser dies without another word to the page.
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r)).catch(() => {});
    browser = await b.launch(profile);
    const again = await b.open(browser, server.url);
    assert.equal(await coins(again), 2);
  } finally {
    await browser.close().catch(() => {});
    await server.close();
  }
});

test('a frozen tab is taken over after a few seconds and, woken, finds it lost the game', () => b.withGame(async (browser, server) => {
  const first = await b.open(browser, server.url);
  await savedPlayer(first);
  const cdp = await first.createCDPSession();
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  const second = await browser.newPage();
  await second.setViewport(b.phone);
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForSelector('#elsewhere.shown');
  const box = await (await second.$('#play-here')).boundingBox();
  await second.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await b.started(second);
  await b.pastTutorial(second);
  assert.equal(await coins(second), 1, 'the second tab goes on from what the first stored');
  await earnCoin(second);
  await b.run(second, 'pause\nresume');
  assert.equal(await stored(second), true);
  // The first wakes, and its next save stops at the lost lock.
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  await first.bringToFront();
  await first.evaluate(() => { try { window.vzlom.run('pause\nresume'); } catch { /* stopped already */ } });
  await first.waitForSelector('#elsewhere.shown');
  assert.equal((await state(first)).stopped, true);
  await second.bringToFront();
  await second.reload({ waitUntil: 'load' });
  await b.started(second);
  assert.equal(await coins(second), 2, 'nothing of the first tab was written over the second\'s');
}));

test('a missing player record beside a shop record with items is told, and the items stay', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await savedPlayer(page);
  // One item bought, then both copies of the player record lost.
  await page.evaluate(() => new Promise((resolve, reject) => {
    Module._vzlom_web_stop();
    const shop = JSON.parse(FS.readFile('/data/AccessoriesSave.json', { encoding: 'utf8' }));
    shop.ButtonCorpus[0] = 1;
    const t = JSON.stringify(shop, null, 2) + '\n';
    FS.writeFile('/data/AccessoriesSave.json', t);
    FS.writeFile('/data/AccessoriesSave.json.bak', t);
    FS.unlink('/data/Saves.json');
    FS.unlink('/data/Saves.json.bak');
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal((await state(page)).notice, 'playerLost');
  assert.match(await page.$eval('#notice', (n) => n.textContent), /player record is missing/);
  assert.ok(page.consoleLines.some((l) => /player record is missing/.test(l)), 'and the log says it');
  await b.shot(page, 'player-record-lost');
  await page.evaluate(() => window.vzlom.stored());
  const shop = await page.evaluate(() => JSON.parse(FS.readFile('/data/AccessoriesSave.json', { encoding: 'utf8' })));
  assert.equal(shop.ButtonCorpus[0], 1, 'the item is kept');
}));

// The browser's answer to the request to keep storage, and what the settings say of it.
for (const granted of [false, true]) {
  test(`persistent storage ${granted ? 'granted' : 'refused'} at the first save`, () => b.withGame(async (browser, server) => {
    const page = await b.open(browser, server.url, {
      before: (p) => p.evaluateOnNewDocument((answer) => {
        window.persistAsked = 0;
        navigator.storage.persisted = () => Promise.resolve(false);
        navigator.storage.persist = () => { ++window.persistAsked; return Promise.resolve(answer); };
      }, granted),
    });
    await b.until(page, 'the answer', async () => (await state(page)).kept !== null);
    assert.equal((await state(page)).kept, granted);
    await savedPlayer(page);
    assert.equal(await page.evaluate(() => window.persistAsked), 1, 'asked once');
    await b.touchTap(page, 'Main/HUD/Settings');
    assert.equal(await b.shown(page, 'Settings/SettingsPanel/MayBeCleared'), !granted);
    if (!granted) {
      assert.match(await b.text(page, 'Settings/SettingsPanel/MayBeCleared/Text'), /may clear progress/);
      assert.equal(await b.shown(page, 'Settings/SettingsPanel/Box/Export'), true, 'the export is offered beside it');
      await b.shot(page, 'settings-storage-may-be-cleared');
    }
  }));
}

test('short of space, the picture cache is given up and the progress stored', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await savedPlayer(page);
  // The cache is stored a while after the start.
  await b.until(page, 'the picture cache', async () => (await state(page)).pictures &&
                (await storedKeys(page, '/cache')).length > 0, 20000);
  // The browser's quota is used up: the next write of the progress is refused once.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    let refused = false;
    IDBObjectStore.prototype.put = function (value, key) {
      if (!refused && String(key).startsWith('/data/')) {
        refused = true;
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      }
      return put.call(this, value, key);
    };
  });
  await earnCoin(page);
  await b.run(page, 'pause\nresume');
  assert.equal(await stored(page), true, 'the progress is stored after all');
  const s = await state(page);
  assert.equal(s.notice, null);
  assert.equal(s.pictures, false);
  assert.deepEqual(await storedKeys(page, '/cache'), [], 'the cache went to make room');
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal(await coins(page), 2);
}));
