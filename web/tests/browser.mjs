// Headless chromium for the browser tests, driven through the DevTools protocol: input is
// trusted (Input.dispatchTouchEvent / dispatchMouseEvent), as a player's would be.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = path.resolve(process.env.VZLOM_WEB_SITE || path.join(repo, 'build-web', 'site'));
export const shots = path.resolve(process.env.VZLOM_WEB_SHOTS || path.join(site, '..', 'web-test-shots'));
fs.mkdirSync(shots, { recursive: true });

// The phone the game is made for, held sideways.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

export function newProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), 'vzlom-web-profile-')); }

// A browser with its own profile folder (reuse the folder to "restart" the same browser).
export async function launch(profile = newProfile()) {
  const args = [
    '--headless=new', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader', '--disable-features=Translate,MediaRouter', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), userDataDir: profile, args,
                                           defaultViewport: null, protocolTimeout: 120000 });
  browser.profile = profile;
  return browser;
}

export async function startServer() { return serve(site, 0); }

// A server of the built site and a browser for one test, both closed after it whatever happens.
export async function withGame(fn) {
  const server = await startServer();
  const browser = await launch();
  try {
    return await fn(browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
}

// Opens the game in a new tab and waits until it has started.
export async function open(browser, url, { viewport = phone, before } = {}) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('page error: ' + e.message));
  await page.setViewport(viewport);
  if (before) await before(page);
  await page.goto(url, { waitUntil: 'load' });
  try {
    await started(page);
  } catch (e) {
    await shot(page, 'failed-start');
    throw new Error('the game did not start: ' + e.message + '\n' + page.consoleLines.join('\n'));
  }
  return page;
}

export async function started(page) {
  await page.waitForFunction(() => window.vzlom && window.vzlom.state().started, { timeout: 30000 });
}

export async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name + '.png') });
}

// ---- the game's state --------------------------------------------------------------------
export const dump = (page) => page.evaluate(() => window.vzlom.dump());
export async function object(page, p) {
  const d = await dump(page);
  return d.objects.find((o) => o.path === p);
}
export async function shown(page, p) { const o = await object(page, p); return !!(o && o.visible); }
export async function text(page, p) { const o = await object(page, p); return o ? o.text : undefined; }
export const run = (page, commands) => page.evaluate((c) => window.vzlom.run(c), commands);
export const where = (page, p) => page.evaluate((q) => window.vzlom.where(q), p);

// Waits (real time, briefly) until the page's frames have caught up with a condition.
export async function until(page, what, check, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A returning player who can launch any mission: past the tutorial, rich, a strong computer
// and a full energy bar, written into storage as a save of the game would be (file and
// mirror), then loaded by a reload. `fine`, when given, sets whether a fine is running (the
// 3 minutes of a failed mission) or none.
export async function returningPlayer(page, { fine } = {}) {
  await page.evaluate((fine) => new Promise((resolve, reject) => {
    Module._vzlom_web_stop();  // saves; nothing writes after this
    const edit = (name, change) => {
      const record = JSON.parse(FS.readFile('/data/' + name, { encoding: 'utf8' }));
      change(record);
      const t = JSON.stringify(record, null, 2) + '\n';
      FS.writeFile('/data/' + name, t);
      FS.writeFile('/data/' + name + '.bak', t);
    };
    edit('Saves.json', (r) => {
      Object.assign(r, { TurorialEnd: 1, FirstPanel: 1, Money: 100000, energy: 1 });
      if (fine !== undefined) Object.assign(r, { FineIsActive: fine ? 1 : 0, FineCounter: fine ? 180 : 0 });
    });
    edit('AccessoriesSave.json', (r) => { r.VideocardsPower = 5000; });
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), fine);
  await page.reload({ waitUntil: 'load' });
  await started(page);
}

// ---- touch, as a finger does it ----------------------------------------------------------
async function placeOf(page, p) {
  const w = await where(page, p);
  if (!w) throw new Error('no object ' + p);
  if (!w.shown) throw new Error(p + ' is hidden');
  return w;
}
export async function touchTap(page, p) {
  const w = await placeOf(page, p);
  await page.touchscreen.tap(w.x, w.y);
  await settle(page);
}
// A returning player's first moves: the opening tutorial panels closed by touch, each one
// as it comes up a moment after the one before (one that does not come is passed over).
export async function pastTutorial(page) {
  for (const p of ['Tutorial/FirstPanel/Box/Close', 'Tutorial/Panel0/Box/Close', 'Tutorial/Panel1/Box/Close']) {
    try {
      await until(page, p, () => shown(page, p), 3000);
    } catch { continue; }
    await touchTap(page, p);
  }
}
// `n` taps on the terminal by touch (20 bring a coin).
export async function tapTerminal(page, n) {
  for (let i = 0; i < n; ++i) await touchTap(page, 'Main/Terminal');
}
export async function touchHold(page, p, ms, during) {
  const w = await placeOf(page, p);
  await page.touchscreen.touchStart(w.x, w.y);
  await new Promise((r) => setTimeout(r, ms));
  if (during) await during();
  await page.touchscreen.touchEnd();
  await settle(page);
}
export async function touchSwipe(page, from, dx, dy, steps = 6) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + (dx * i) / steps, from.y + (dy * i) / steps);
    await new Promise((r) => setTimeout(r, 16));
  }
  await page.touchscreen.touchEnd();
  await settle(page);
}
// Two animation frames: the game has handled the input and drawn.
export async function settle(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r()))));
}
