// What a browser allows only inside the player's own touch or click: full screen and sound
// are asked for right in that handler; the page's own texts follow the in-game language.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

// Notes every full-screen request and every audio context made or resumed, with the DOM
// event being handled at that moment (none outside a handler).
function watchGestures(page) {
  return page.evaluateOnNewDocument(() => {
    window.gestureLog = [];
    const note = (what) => window.gestureLog.push({ what, during: window.event ? window.event.type : null });
    const enter = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...a) { note('fullscreen'); return enter.apply(this, a); };
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...a) { super(...a); note('audio'); }
      resume() { note('resume'); return super.resume(); }
    };
  });
}
const log = (page) => page.evaluate(() => window.gestureLog);

async function pastTutorial(page, tap) {
  for (const p of ['Tutorial/FirstPanel/Box/Close', 'Tutorial/Panel0/Box/Close', 'Tutorial/Panel1/Box/Close']) {
    await b.until(page, p, () => b.shown(page, p), 5000);
    await tap(p);
  }
}

const inputs = [
  { name: 'touch', viewport: b.phone, event: 'touchend', tap: (page) => (p) => b.touchTap(page, p) },
  { name: 'mouse', viewport: { width: 1280, height: 720 }, event: 'click',
    tap: (page) => async (p) => { const w = await b.where(page, p); await page.mouse.click(w.x, w.y); await b.settle(page); } },
];

for (const input of inputs) {
  test(`by ${input.name}: sound starts and full screen is asked for inside the ${input.event} handler`, () => b.withGame(async (browser, server) => {
    const page = await b.open(browser, server.url, { viewport: input.viewport, before: watchGestures });
    const tap = input.tap(page);
    await pastTutorial(page, tap);
    // The first button's click sounds through a context made inside that tap.
    const made = (await log(page)).filter((e) => e.what === 'audio');
    assert.ok(made.length >= 1, 'a context was made');
    assert.deepEqual(made.map((e) => e.during), made.map(() => input.event), JSON.stringify(made));
    await b.until(page, 'the sound device', () => page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audio)));
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');

    const state = 'Settings/SettingsPanel/Box/Fullscreen/State';
    await tap('Main/HUD/Settings');
    await b.until(page, 'the settings', () => b.shown(page, 'Settings/SettingsPanel/Box/Fullscreen'));
    assert.equal(await b.text(page, state), 'OFF');
    await tap('Settings/SettingsPanel/Box/Fullscreen');
    const asked = (await log(page)).filter((e) => e.what === 'fullscreen');
    assert.deepEqual(asked, [{ what: 'fullscreen', during: input.event }]);
    await b.until(page, 'full screen', () => page.evaluate(() => !!document.fullscreenElement));
    await b.until(page, 'the switch to show it', async () => (await b.text(page, state)) === 'ON');
    await b.shot(page, `fullscreen-${input.name}`);
    await tap('Settings/SettingsPanel/Box/Fullscreen');
    await b.until(page, 'full screen to end', () => page.evaluate(() => !document.fullscreenElement));
    await b.until(page, 'the switch to show it', async () => (await b.text(page, state)) === 'OFF');
    // Taps beside the buttons ask for nothing.
    const before = (await log(page)).length;
    const box = await b.where(page, 'Settings/SettingsPanel/Box/Title');
    if (input.name === 'touch') await page.touchscreen.tap(box.x, box.y); else await page.mouse.click(box.x, box.y);
    await b.settle(page);
    assert.deepEqual((await log(page)).slice(before).filter((e) => e.what !== 'resume'), []);
    assert.ok((await log(page)).every((e) => e.during === input.event), JSON.stringify(await log(page)));
  }));
}

test('the page\'s language and its own texts follow the in-game switch', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  const tap = (p) => b.touchTap(page, p);
  await pastTutorial(page, tap);
  const pageTexts = () => page.evaluate(() => [document.documentElement.lang, document.getElementById('play-here').textContent,
                                               document.getElementById('retry').textContent]);
  assert.deepEqual(await pageTexts(), ['en', 'Play here', 'Retry']);
  await tap('Main/HUD/Settings');
  await b.until(page, 'the settings', () => b.shown(page, 'Settings/SettingsPanel/Box/Language'));
  await tap('Settings/SettingsPanel/Box/Language');
  await b.until(page, 'Russian', async () => (await b.text(page, 'Settings/SettingsPanel/Box/Language/State')) === 'Русский');
  assert.deepEqual(await pageTexts(), ['ru', 'Играть здесь', 'Повторить']);
  await tap('Settings/SettingsPanel/Box/Language');
  await b.until(page, 'English', async () => (await b.text(page, 'Settings/SettingsPanel/Box/Language/State')) === 'English');
  assert.deepEqual(await pageTexts(), ['en', 'Play here', 'Retry']);
  // The next start opens in the language chosen last.
  await tap('Settings/SettingsPanel/Box/Language');
  await b.run(page, 'pause\nresume');
  await page.evaluate(() => window.vzlom.stored());
  await page.reload({ waitUntil: 'load' });
  await b.started(page);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ru');
}));
