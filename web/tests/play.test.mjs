// The game in a phone-sized headless browser, played with real touch input.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

const coins = async (page) => Number(await b.text(page, 'Main/HUD/Coins'));
const taps = async (page) => Number(await b.text(page, 'Main/TapCounter'));
const saved = (page, name) => page.evaluate(async (n) => {
  await window.vzlom.stored();
  return JSON.parse(FS.readFile('/data/' + n, { encoding: 'utf8' }));
}, name);

test('a first start on a phone: the tutorial by touch, a coin after 20 taps, code typing to its end panel; kept across a reload and a browser restart', async () => {
  const server = await b.startServer();
  let browser = await b.launch();
  const profile = browser.profile;
  try {
    let page = await b.open(browser, server.url);
    // Drawn at the device's pixel density, not upscaled.
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]),
                     [2532, 1170, 844, 390]);
    await b.shot(page, 'phone-first-start');
    await b.touchTap(page, 'Tutorial/FirstPanel/Box/Close');
    await b.touchTap(page, 'Tutorial/Panel0/Box/Close');
    await b.touchTap(page, 'Tutorial/Panel1/Box/Close');
    assert.equal(await coins(page), 0);
    // Two fingers at once on the terminal are two taps, one a finger (players drum), and
    // never more: the browser's compatibility mouse events count nothing.
    const t = await b.where(page, 'Main/Terminal');
    const cdp = await page.createCDPSession();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: t.x, y: t.y, id: 1 }, { x: t.x + 30, y: t.y + 10, id: 2 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await b.settle(page);
    assert.equal(await taps(page), 2);
    for (let i = 0; i < 17; ++i) await b.touchTap(page, 'Main/Terminal');
    assert.equal(await taps(page), 19);
    assert.equal(await coins(page), 0);
    await b.touchTap(page, 'Main/Terminal');
    assert.equal(await coins(page), 1, 'the 20th tap brings the first coin');
    await b.shot(page, 'phone-first-coin');

    // Earn the tutorial's three coins; the terminal is then handed over to the missions.
    for (let i = 0; i < 61 && !(await b.shown(page, 'Tutorial/Panel2')); ++i) await b.touchTap(page, 'Main/Terminal');
    assert.ok(await b.shown(page, 'Tutorial/Panel2'));
    await b.touchTap(page, 'Tutorial/Panel2/Box/Close');
    await b.touchTap(page, 'Main/Missions');
    await b.touchTap(page, 'Tutorial/Panel3/Box/Close');
    await b.shot(page, 'phone-missions');
    await b.touchTap(page, 'MissionMenu/Mission1');
    await b.until(page, 'the start panel', () => b.shown(page, 'Missions/Game1/StartPanel'));
    await b.touchTap(page, 'Missions/Game1/StartPanel/Box/Start');
    await b.until(page, 'the typing button', () => b.shown(page, 'Missions/Game1/Play/Type'), 15000);
    for (let i = 0; i < 30; ++i) await b.touchTap(page, 'Missions/Game1/Play/Type');
    await b.shot(page, 'phone-typing');
    // The rest of the mission's time passes as game time, not waited for.
    await b.run(page, 'wait 200');
    await b.until(page, 'the end panel', () => b.shown(page, 'Missions/Game1/EndPanel'));
    await b.shot(page, 'phone-mission-end');
    await b.touchTap(page, 'Missions/Game1/EndPanel/Box/Close');
    await b.until(page, 'the last tutorial panel', () => b.shown(page, 'Tutorial/Panel4'));
    await b.touchTap(page, 'Tutorial/Panel4/Box/Close');
    assert.equal((await b.object(page, 'Main/Shop')).interactable, true);
    await b.run(page, 'pause\nresume');
    assert.equal((await saved(page, 'Saves.json')).TurorialEnd, 1);
    const kept = await coins(page);

    // Holding the power icon shows the total power while the finger stays down.
    await b.touchHold(page, 'Main/HUD/Power', 300, async () => {
      assert.ok(await b.shown(page, 'Main/HUD/PowerPanel'), 'the readout shows while held');
      await b.shot(page, 'phone-hold-power');
    });
    assert.equal(await b.shown(page, 'Main/HUD/PowerPanel'), false);

    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    assert.equal(await coins(page), kept, 'a reload keeps the coins');
    assert.equal(await b.shown(page, 'Tutorial/Panel0'), false, 'and the finished tutorial');
    // The pictures the first visit rasterised come back from storage (written before this
    // page opened), not rasterised again.
    const fromStorage = await page.evaluate(() => FS.readdir('/cache/raster')
      .filter((n) => n.endsWith('.px') && FS.stat('/cache/raster/' + n).mtime.getTime() < performance.timeOrigin).length);
    assert.ok(fromStorage > 0, 'a reload draws the kept pictures');

    await browser.close();
    browser = await b.launch(profile);
    page = await b.open(browser, server.url);
    assert.equal(await coins(page), kept, 'a browser restart keeps the coins');
    assert.equal((await b.object(page, 'Main/Shop')).interactable, true);
    await b.shot(page, 'phone-after-restart');
  } finally {
    await browser.close();
    await server.close();
  }
});

test('a phone held upright is asked to turn; the automation dump has the desktop fields', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url, { viewport: { ...b.phone, width: 390, height: 844, isLandscape: false } });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
  await b.shot(page, 'phone-portrait');
  const d = await b.dump(page);
  assert.equal(typeof d.time, 'number');
  const terminal = d.objects.find((o) => o.path === 'Main/Terminal');
  assert.deepEqual(Object.keys(terminal).slice(0, 5), ['path', 'active', 'visible', 'position', 'components']);
  assert.ok(terminal.components.includes('Button'));
  assert.match(await page.evaluate(() => window.vzlom.dumpText()), /^\{\n  "time": /);
  await assert.rejects(() => b.run(page, 'tap No/Such/Object'), /page:1: no object/);
}));

test('a Russian browser gets the Russian game at a first start', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url, {
    before: (p) => p.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', { get: () => 'ru-RU' });
    }),
  });
  assert.match(await b.text(page, 'Main/TapHint'), /[А-Яа-я]/);
  await b.shot(page, 'phone-russian');
}));
