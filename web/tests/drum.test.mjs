// Drumming with several fingers in the phone-sized browser, real touches in real time: two
// thumbs at 16 taps a second type the final mission's first stage to "not bad" and pass it,
// and four fingers on the terminal count every tap and never zoom the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

// Fingers on the page through the DevTools protocol: a touchStart lands the points it
// names, a touchEnd lifts the points it names; the others stay down where they are.
function fingers(cdp) {
  let next = 1;
  return {
    land: async (x, y) => {
      const point = { x, y, id: next++ };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      return point;
    },
    lift: (point) => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] }),
  };
}

// `count` fingers in turn on the spots given, at `perSecond` taps a second by the wall
// clock: half of them are down at any time, and at each beat one more lands and the one
// down longest lifts, as a drummer's do. A beat that falls behind goes at once, so the
// rate holds on average. Stops after `taps` lifts or when `done` says so (checked each
// beat). Returns the number of lifts.
async function drum(cdp, spots, { perSecond, taps = Infinity, done = async () => false }) {
  const hand = fingers(cdp);
  const down = [];
  const half = Math.max(1, spots.length / 2);
  for (let i = 0; i < half; ++i) down.push(await hand.land(spots[i].x, spots[i].y));
  const start = Date.now();
  let lifts = 0;
  for (let beat = 0; lifts < taps; ++beat) {
    const wait = start + (beat * 1000) / perSecond - Date.now();
    if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    const spot = spots[(beat + half) % spots.length];
    down.push(await hand.land(spot.x, spot.y));
    await hand.lift(down.shift());
    ++lifts;
    if (await done()) break;
  }
  for (const point of down) await hand.lift(point);
  return lifts + down.length;
}

// Spots on an object a few CSS pixels apart, as fingers beside each other land.
async function spotsOn(page, path, n) {
  const w = await b.where(page, path);
  assert.ok(w && w.shown, path + ' is shown');
  return Array.from({ length: n }, (_, i) => ({ x: w.x + (i - (n - 1) / 2) * 14, y: w.y + (i % 2 ? 6 : -6) }));
}

test('two fingers drumming at 16 taps a second type the final mission\'s first stage to "not bad" and pass it', (t) => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await b.returningPlayer(page);
  await b.touchTap(page, 'Main/Missions');
  await b.touchTap(page, 'MissionMenu/Mission9');
  await b.until(page, 'the final mission\'s start panel', () => b.shown(page, 'Missions/Game9/StartPanel'));
  await b.touchTap(page, 'Missions/Game9/StartPanel/Box/Start');
  await b.until(page, 'the typing mission', () => b.shown(page, 'Missions/Game1'));
  await b.run(page, 'wait 4.05');  // the countdown, as game time; the typing then runs in real time
  assert.ok(await b.shown(page, 'Missions/Game1/Play/Type'));

  const cdp = await page.createCDPSession();
  const ended = async () => (await b.where(page, 'Missions/Game1/EndPanel')).shown;
  const lifts = await drum(cdp, await spotsOn(page, 'Missions/Game1/Play/Type', 2), { perSecond: 16, done: ended });
  await b.until(page, 'the end panel', ended);
  await b.shot(page, 'drum-two-fingers-end');

  // The clock label shows one second less than the graded count.
  const label = await b.text(page, 'Missions/Game1/CountPanel/Clock');
  const graded = Number.parseInt(label, 10) + 1;
  t.diagnostic(`graded ${graded} s after ${lifts} taps`);
  assert.ok(graded < 30, `graded ${graded} s (label "${label}") after ${lifts} taps`);
  assert.equal(await b.text(page, 'Missions/Game1/EndPanel/Box/Verdict'), ' - The result is not bad, but it can be better');
  await b.until(page, 'the stage panel', () => b.shown(page, 'Final/Panel'));
  assert.equal(await b.text(page, 'Final/Panel/Box/Text'), 'You have completed this stage. Wait for the next one');
  const errors = page.consoleLines.filter((l) => /warning|page error/.test(l));
  assert.deepEqual(errors, []);
}));

test('four fingers drumming on the terminal count every tap and leave the page unzoomed', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await b.touchTap(page, 'Tutorial/FirstPanel/Box/Close');
  await b.touchTap(page, 'Tutorial/Panel0/Box/Close');
  await b.touchTap(page, 'Tutorial/Panel1/Box/Close');
  const taps = async () => Number(await b.text(page, 'Main/TapCounter'));
  assert.equal(await taps(), 0);

  const cdp = await page.createCDPSession();
  const lifts = await drum(cdp, await spotsOn(page, 'Main/Terminal', 4), { perSecond: 16, taps: 14 });
  await b.settle(page);
  await b.shot(page, 'drum-four-fingers');
  assert.equal(lifts, 16);
  assert.equal(await taps(), 16, 'every finger\'s tap counted once');
  assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
}));
