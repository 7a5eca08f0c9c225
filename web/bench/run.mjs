#!/usr/bin/env node
// Figures of the browser build against a bare SDL page built by the same toolchain (the
// floor), in the same headless chromium (software WebGL, so CPU figures include the GPU's
// work). Prints a table with each goal and whether it is met; BENCH_IDLE_SECONDS (default
// 60) sets the CPU measurements, BENCH_QUIET_SECONDS (default 60) the quiet before the tap
// whose answer is timed.
//   node web/bench/run.mjs [BUILD_DIR]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import * as b from '../tests/browser.mjs';
import { serve } from '../serve.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
// The kernel counts CPU time in hundredths of a second, and the idle figures are a few
// tenths of a percent of a core: over 20 s one tick is a quarter of either figure, so the
// idle periods last a minute by default.
const idleSeconds = Number(process.env.BENCH_IDLE_SECONDS || 60);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function gzipped(dir, names) {
  return names.reduce((sum, n) => sum + zlib.gzipSync(fs.readFileSync(path.join(dir, n)), { level: 9 }).length, 0);
}
function brotli(dir, names) {
  const best = { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } };
  return names.reduce((sum, n) => sum + zlib.brotliCompressSync(fs.readFileSync(path.join(dir, n)), best).length, 0);
}

// CPU seconds used so far by the browser and every process under it.
function treeCpu(rootPid) {
  const hz = 100;
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map(), cpu = new Map();
  for (const pid of all) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(pid, f[1]);
      cpu.set(pid, (Number(f[11]) + Number(f[12])) / hz);
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, c] of cpu) {
    for (let p = pid; p; p = parent.get(p)) {
      if (p === String(rootPid)) { total += c; break; }
    }
  }
  return total;
}

// `slowdown`: DevTools' CPU throttling (4: a mid-range phone's CPU against this machine's).
async function firstFrame(url, variable, prepare, slowdown = 1) {
  const cold = [], warm = [];
  for (let i = 0; i < 3; ++i) {
    const browser = await b.launch();
    try {
      const page = await browser.newPage();
      await page.setViewport(b.phone);
      if (slowdown !== 1) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction((v) => window[v], { timeout: 30000 }, variable);
      cold.push(await page.evaluate((v) => window[v], variable));
      // A returning player's start: the first visit lasted a few seconds (the page keeps
      // what it rasterised once the first screens are drawn).
      await sleep(6000);
      if (prepare) await prepare(page);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction((v) => window[v], { timeout: 30000 }, variable);
      warm.push(await page.evaluate((v) => window[v], variable));
    } finally { await browser.close(); }
  }
  const median = (a) => a.sort((x, y) => x - y)[Math.floor(a.length / 2)];
  return { cold: median(cold), warm: median(warm) };
}

// The latency of a trusted tap on the terminal after `quietSeconds` of nothing: from the
// touch being sent to the first animation frame after the step that handled its release
// (the frame the answer is painted in has then been presented).
async function tapAfterQuiet(url, settle, quietSeconds) {
  const browser = await b.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(b.phone);
    await page.goto(url, { waitUntil: 'load' });
    await settle(page);
    await page.evaluate(() => {
      const seen = window.vzlomTap = { released: false, handled: null, painted: null };
      window.addEventListener('touchend', () => { seen.released = true; }, { capture: true });
      const tick = Module._vzlom_web_tick;
      Module._vzlom_web_tick = () => {
        const next = tick();
        if (seen.released && seen.handled === null) {
          seen.handled = performance.now();
          requestAnimationFrame(() => { seen.painted = performance.now(); });
        }
        return next;
      };
    });
    const taps = () => page.evaluate(() => Number(window.vzlom.dump().objects.find((o) => o.path === 'Main/TapCounter').text));
    const before = await taps();
    const w = await b.where(page, 'Main/Terminal');
    const cdp = await page.createCDPSession();
    await sleep(quietSeconds * 1000);
    const sent = performance.timeOrigin + performance.now();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: w.x, y: w.y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction(() => window.vzlomTap.painted !== null, { timeout: 10000 });
    const painted = await page.evaluate(() => performance.timeOrigin + window.vzlomTap.painted);
    if ((await taps()) !== before + 1) throw new Error('the tap after the quiet minute was not counted');
    return painted - sent;
  } finally { await browser.close(); }
}

// CPU while a mission plays: the catcher, whose items fall every frame.
// The catcher's clock runs 60 s, so at most 40 s of it are counted, from 7 s in.
async function missionCpu(url) {
  return idleCpu(url, async (page) => {
    await page.waitForFunction(() => window.vzlom && window.vzlom.state().started, { timeout: 30000 });
    await b.returningPlayer(page);
    await page.evaluate(() => window.vzlom.run('tap Main/Missions\nwait 1\ntap MissionMenu/Mission3\nwait 1.1\n' +
                                               'tap Missions/Game3/StartPanel/Box/Start\nwait 4.05'));
  }, Math.min(idleSeconds, 40), 3000);
}

// `quietMs`: how long the page is left before counting. The game's page keeps the pictures it
// rasterised 5 s after its start (a write of a few megabytes, and the browser's storage
// compacting after it), which is the start's work, not the idle screen's: idle figures are
// counted from 10 s on, for the floor too.
async function idleCpu(url, settle, seconds = idleSeconds, quietMs = 10000) {
  const browser = await b.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(b.phone);
    await page.goto(url, { waitUntil: 'load' });
    if (settle) await settle(page);
    await sleep(quietMs);
    const pid = browser.process().pid;
    const t0 = treeCpu(pid);
    await sleep(seconds * 1000);
    return (treeCpu(pid) - t0) / seconds * 100;
  } finally { await browser.close(); }
}

const site = path.join(build, 'site'), floor = path.join(build, 'site-floor');
const game = await serve(site, 0), bare = await serve(floor, 0);
try {
  const gameFiles = ['index.html', 'vzlom-page.js', 'vzlom.js', 'vzlom.wasm', 'vzlom.data', 'manifest.webmanifest', 'icon.svg', 'sw.js'];
  const floorFiles = ['index.html', 'floor.js', 'floor.wasm', 'floor.data'];
  const size = { game: gzipped(site, gameFiles), floor: gzipped(floor, floorFiles) };
  const sizeBr = { game: brotli(site, gameFiles), floor: brotli(floor, floorFiles) };
  const pastTutorial = async (page) => {
    await page.waitForFunction(() => window.vzlom && window.vzlom.state().started, { timeout: 30000 });
    await page.evaluate(() => window.vzlom.run('tap Tutorial/FirstPanel/Box/Close\nwait 1\ntap Tutorial/Panel0/Box/Close\nwait 1\ntap Tutorial/Panel1/Box/Close\nwait 1'));
  };
  const ff = { game: await firstFrame(game.url, 'vzlomFirstFrameAt'), floor: await firstFrame(bare.url + '?idle', 'firstFrameAt') };
  const slow = { game: await firstFrame(game.url, 'vzlomFirstFrameAt', null, 4),
                 floor: await firstFrame(bare.url + '?idle', 'firstFrameAt', null, 4) };
  // BENCH_ONLY=start: the download and the first frames alone (a minute instead of five).
  const all = process.env.BENCH_ONLY !== 'start';
  const idle = all ? { game: await idleCpu(game.url, pastTutorial), floor: await idleCpu(bare.url + '?idle') } : null;
  const redraw = all ? await idleCpu(bare.url + '?redraw', null, Math.min(idleSeconds, 40), 3000) : 0;
  const mission = all ? await missionCpu(game.url) : 0;
  const quietSeconds = Number(process.env.BENCH_QUIET_SECONDS || 60);
  const tap = all ? await tapAfterQuiet(game.url, pastTutorial, quietSeconds) : 0;
  // `met`: whether the goal holds (null: a figure reported without a goal).
  const row = (name, g, f, unit, goal, met) => {
    const ratio = f > 0 ? (g / f).toFixed(2) : '';
    const verdict = met === null ? '' : met ? 'yes' : 'NO';
    console.log(`| ${name.padEnd(44)} | ${g.toFixed(1).padStart(8)} | ${f.toFixed(1).padStart(8)} | ${ratio.padStart(5)} | ` +
                `${unit.padEnd(9)} | ${goal.padEnd(40)} | ${verdict.padEnd(3)} |`);
  };
  const within = (g, f, most) => g / f <= most;
  console.log(`| ${'figure'.padEnd(44)} |     game |    floor | ratio | unit      | ${'goal'.padEnd(40)} | met |`);
  console.log(`|${'-'.repeat(46)}|----------|----------|-------|-----------|${'-'.repeat(42)}|-----|`);
  row('first visit, gzipped', size.game / 1024, size.floor / 1024, 'KB', 'ratio <= 1.35, game < 3 MB',
      within(size.game, size.floor, 1.35) && size.game < 3 * 1024 * 1024);
  row('first visit, brotli (a server that offers it)', sizeBr.game / 1024, sizeBr.floor / 1024, 'KB', '(report)', null);
  row('first frame, cold', ff.game.cold, ff.floor.cold, 'ms', 'ratio <= 1.3', within(ff.game.cold, ff.floor.cold, 1.3));
  row('first frame, warm (reload)', ff.game.warm, ff.floor.warm, 'ms', 'ratio <= 1.3', within(ff.game.warm, ff.floor.warm, 1.3));
  row('first frame, cold, 4x CPU slowdown', slow.game.cold, slow.floor.cold, 'ms', 'game < 1000 ms (aim)', slow.game.cold < 1000);
  row('first frame, warm, 4x CPU slowdown', slow.game.warm, slow.floor.warm, 'ms', 'game < 600 ms (aim)', slow.game.warm < 600);
  if (all) {
    row('idle on the main screen, CPU', idle.game, idle.floor, '% of core', 'ratio <= 1.5, game < 2%',
        within(idle.game, idle.floor, 1.5) && idle.game < 2);
    row('a mission frame (catcher), CPU', mission, redraw, '% of core', 'ratio <= 3 (floor: one line every frame)',
        within(mission, redraw, 3));
    console.log(`a tap after ${quietSeconds} s of quiet, answered on screen in: ${tap.toFixed(1)} ms (goal: within 100 ms: ` +
                `${tap <= 100 ? 'met' : 'NOT met'})`);
  }
} finally {
  await game.close();
  await bare.close();
}
await (await import('./delivery.mjs')).report(build);  // Lighthouse and the hung-link start: web/bench/delivery.mjs
