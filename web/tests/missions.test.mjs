// Mini-games played with real fingers in the phone-sized browser: the puzzle's swipes and
// the catcher's move buttons, each mission then ended and closed by touch.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

async function launch(page, n) {
  await b.touchTap(page, 'Main/Missions');
  await b.touchTap(page, `MissionMenu/Mission${n}`);
  await b.until(page, `mission ${n}'s start panel`, () => b.shown(page, `Missions/Game${n}/StartPanel`));
  await b.touchTap(page, `Missions/Game${n}/StartPanel/Box/Start`);
}

async function closeEndPanel(page, n) {
  const panel = `Missions/Game${n}/EndPanel`;
  await b.until(page, `mission ${n}'s end panel`, () => b.shown(page, panel));
  await b.shot(page, `mission${n}-end`);
  await b.touchTap(page, `${panel}/Box/Close`);
  await b.until(page, 'the main screen', async () => !(await b.shown(page, panel)) && b.shown(page, 'Main/Terminal'));
}

// The puzzle's squares ("0_1" ...) and the number each shows ("" when empty).
async function board(page) {
  const d = await b.dump(page);
  const cells = {};
  for (const o of d.objects) {
    const m = /^Missions\/Game6\/Play\/Puzzle\/Board\/(\d_\d)\/Number$/.exec(o.path);
    if (m) cells[m[1]] = o.text;
  }
  return cells;
}
const tiles = (cells) => Object.values(cells).filter((t) => t !== '').length;
const total = (cells) => Object.values(cells).reduce((sum, t) => sum + (t === '' ? 0 : Number(t)), 0);

test('missions by touch: swipes move the puzzle\'s tiles, the catcher runs while a button is held, both end on their panels', () => b.withGame(async (browser, server) => {
  const page = await b.open(browser, server.url);
  await b.returningPlayer(page);

  // ---- the tile puzzle ----
  await launch(page, 6);
  await b.run(page, 'wait 4.05');  // the countdown, as game time
  await b.until(page, 'the board', async () => tiles(await board(page)) === 2);
  const start = await board(page);
  assert.equal(Object.keys(start).length, 16);
  await b.shot(page, 'mission6-start');
  // A finger dragged across the screen, 100 CSS pixels (about 185 canvas pixels, past the
  // swipe's dead zone). Two tiles on an empty board: a swipe one way or the other moves
  // at least one, and every move brings a new tile.
  const centre = await b.where(page, 'Missions/Game6/Play/Puzzle/Board');
  let moved = null;
  for (const [dx, dy] of [[100, 0], [-100, 0], [0, 100], [0, -100]]) {
    const before = await board(page);
    await b.touchSwipe(page, centre, dx, dy);
    const after = await board(page);
    if (JSON.stringify(after) !== JSON.stringify(before)) { moved = { before, after }; break; }
  }
  assert.ok(moved, 'a real swipe changed the board');
  // Merges keep the board's sum, so the sum grows by exactly the new tile (a 2 or a 4),
  // whether or not the two tiles met.
  const added = total(moved.after) - total(moved.before);
  assert.ok(added === 2 || added === 4, 'a move brings one new tile: ' + JSON.stringify(moved));
  await b.shot(page, 'mission6-swiped');
  // A tap is no swipe: the board stays as it is.
  const resting = await board(page);
  await page.touchscreen.tap(centre.x, centre.y);
  await b.settle(page);
  assert.deepEqual(await board(page), resting);
  // The rest of the game by the automation's swipes (each one frame), until the board
  // fills and the puzzle ends.
  const round = 'swipe down\nswipe left\nswipe down\nswipe right\nswipe up\n'.repeat(10);
  for (let i = 0; i < 60 && !(await b.shown(page, 'Missions/Game6/EndPanel')); ++i) await b.run(page, round + 'wait 0.5');
  await closeEndPanel(page, 6);
  // A poor result brings a fine (three minutes without missions): it runs out as game time.
  await b.run(page, 'wait 200');

  // ---- the catcher ----
  await launch(page, 3);
  await b.run(page, 'wait 4.05');  // the countdown, as game time
  const figure = 'Missions/Game3/Play/Catcher/0';
  const x = async () => (await b.object(page, figure)).position[0];
  const x0 = await x();
  // Held: the figure runs left while the finger stays on the button.
  let held = null;
  await b.touchHold(page, 'Missions/Game3/Play/Catcher/Left', 400, async () => {
    await b.until(page, 'the figure running left', async () => (await x()) < x0 - 20);
    held = await x();
    await b.shot(page, 'mission3-held');
  });
  assert.ok(held < x0, 'the figure ran left');
  const released = await x();
  await b.run(page, 'wait 0.5');
  assert.ok(Math.abs((await x()) - released) < 15, 'let go: it stops');
  // A finger that lands on the right button and slides a little on it keeps it held.
  const right = await b.where(page, 'Missions/Game3/Play/Catcher/Right');
  await page.touchscreen.touchStart(right.x, right.y);
  await page.touchscreen.touchMove(right.x + 8, right.y - 6);
  await b.until(page, 'the figure running right', async () => (await x()) > released + 20);
  await page.touchscreen.touchEnd();
  await b.settle(page);
  const stopped = await x();
  await b.run(page, 'wait 0.5');
  assert.ok(Math.abs((await x()) - stopped) < 15, 'let go after the slide: it stops');
  // The rest of the attempt as game time.
  await b.run(page, 'wait 70');
  await closeEndPanel(page, 3);
}));
