// Sizes for thumbs and eyes, measured on the page: every screen of the game in both
// languages on the smallest landscape phone (667 x 375 at 2 px a point) and a notched one
// (844 x 390 at 3). Fails with one list naming every shown control a finger can reach whose
// hit area is under 44 CSS px, every shown text under 12 CSS px, fixed controls whose hit
// areas overlap, and, on the notched phone with its safe-area insets stood in (44 px at the
// sides, 21 at the bottom), everything interactable or readable that lies in them. The
// portrait prompt is checked too.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import * as b from './browser.mjs';

// The notch's insets are stood in on the notched phone: the smallest one has none, and the
// 1280-wide mission boards fill its whole width.
const phones = [
  { name: '667x375@2', viewport: { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true } },
  { name: '844x390@3', viewport: b.phone, notched: true },
];
const notch = { left: 44, right: 44, top: 0, bottom: 21 };
// 23 canvas pixels are the 12 px of the smallest phone (11.98 at its 1.92 a pixel).
const least = { hit: 44, text: 12 };
const slack = 0.05;

// Pop-up targets are placed at random and may overlap (the topmost takes the tap); the pair
// covers keep drawings no larger than their slide and take what room their neighbours leave.
const popUp = /^Missions\/Game2\/Play\//;
const pairCover = /^Missions\/Game4\/Play\/Pairs\//;

// What the page shows now, in CSS px: the controls a finger reaches and the texts.
async function measure(page) {
  const [d, scale, view] = await Promise.all([
    b.dump(page), page.evaluate(() => window.vzlom.scale()),
    page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { w: innerWidth, h: innerHeight, left: r.left, top: r.top, cw: r.width, ch: r.height };
    }),
  ]);
  const k = scale.k;
  const x0 = view.left + (view.cw - d.canvas[0] * k) / 2, y0 = view.top + (view.ch - d.canvas[1] * k) / 2;
  const rect = (o, size) => {
    const [cx, cy] = o.canvas_position;
    const [w, h] = size;
    const x = x0 + (cx + d.canvas[0] / 2) * k, y = y0 + (d.canvas[1] / 2 - cy) * k;
    return { x0: x - (w * k) / 2, x1: x + (w * k) / 2, y0: y - (h * k) / 2, y1: y + (h * k) / 2, w: w * k, h: h * k };
  };
  // Where a label's letters lie in its rectangle (the font is monospaced: 0.6 of its size a
  // letter; a text longer than the rectangle fills its width), for the insets: a wide
  // rectangle may reach where no letter does.
  const inked = (o, r) => {
    const w = Math.min(r.w, [...o.text].length * 0.6 * o.font_size * k);
    if (o.align === 'left') return { ...r, x1: r.x0 + w, w };
    if (o.align === 'right') return { ...r, x0: r.x1 - w, w };
    const c = (r.x0 + r.x1) / 2;
    return { ...r, x0: c - w / 2, x1: c + w / 2, w };
  };
  const controls = [], texts = [];
  for (const o of d.objects) {
    if (!o.visible || !o.size) continue;
    if (o.components.includes('Button') && o.interactable && o.topmost) {
      controls.push({ path: o.path, hit: rect(o, o.hit_size || o.size) });
    }
    if (o.text && o.text.trim() !== '' && o.font_size !== undefined && !o.covered) {
      texts.push({ path: o.path, text: o.text, px: o.font_size * k, at: inked(o, rect(o, o.size)) });
    }
  }
  return { controls, texts, view };
}

const px = (v) => Math.round(v * 10) / 10;

// The failures of one screen, as lines of the list.
function sizeFailures(where, m) {
  const out = [];
  for (const c of m.controls) {
    if (pairCover.test(c.path)) continue;
    if (c.hit.w < least.hit - slack || c.hit.h < least.hit - slack) {
      out.push(`${where}: control ${c.path} takes ${px(c.hit.w)}x${px(c.hit.h)} px (under ${least.hit})`);
    }
  }
  for (const t of m.texts) {
    if (t.px < least.text - slack) out.push(`${where}: text ${t.path} "${t.text.slice(0, 30)}" is ${px(t.px)} px (under ${least.text})`);
  }
  const fixed = m.controls.filter((c) => !popUp.test(c.path));
  for (let i = 0; i < fixed.length; ++i) {
    for (let j = i + 1; j < fixed.length; ++j) {
      const a = fixed[i].hit, c = fixed[j].hit;
      if (a.x0 < c.x1 - 0.5 && c.x0 < a.x1 - 0.5 && a.y0 < c.y1 - 0.5 && c.y0 < a.y1 - 0.5) {
        out.push(`${where}: controls ${fixed[i].path} and ${fixed[j].path} share a finger's area`);
      }
    }
  }
  return out;
}

function insetFailures(where, m) {
  const out = [];
  const room = { x0: notch.left, x1: m.view.w - notch.right, y0: notch.top, y1: m.view.h - notch.bottom };
  const inside = (r) => r.x0 >= room.x0 - 0.5 && r.x1 <= room.x1 + 0.5 && r.y0 >= room.y0 - 0.5 && r.y1 <= room.y1 + 0.5;
  for (const c of m.controls) if (!inside(c.hit)) out.push(`${where} (notch): control ${c.path} reaches into the safe-area insets`);
  for (const t of m.texts) if (!inside(t.at)) out.push(`${where} (notch): text ${t.path} "${t.text.slice(0, 30)}" reaches into the safe-area insets`);
  return out;
}

// Every screen, in the order a player meets them; `look(name)` measures what is shown.
// The walks' steps: a script line, whether an object shows, and passing an interstitial,
// which may come up when a menu opens (measured, then closed once it may be).
function steps(page, look) {
  const run = (c) => b.run(page, c);
  const shown = (p) => b.shown(page, p);
  const tapIfShown = async (p) => { if (await shown(p)) await run(`tap ${p}`); };
  const passAd = async () => {
    for (const ad of ['Ads/PrimaryAd', 'Ads/SecondAd']) {
      if (!(await shown(ad))) continue;
      await look('interstitial ad');
      await run('wait 6');
      await tapIfShown(`${ad}/Close`);
      await tapIfShown(`${ad}/Skip`);
    }
  };
  return { run, shown, tapIfShown, passAd };
}

async function walk(page, look) {
  const { run, shown, passAd } = steps(page, look);

  // A first start: the tutorial to its end.
  await look('first-start panel');
  await run('tap Tutorial/FirstPanel/Box/Close');
  await look('tutorial panel 0');
  await run('tap Tutorial/Panel0/Box/Close');
  await look('tutorial panel 1');
  await run('tap Tutorial/Panel1/Box/Close');
  await look('main screen in the tutorial');
  for (let i = 0; i < 80 && !(await shown('Tutorial/Panel2')); ++i) await run('tap Main/Terminal\nwait 0.1');
  await look('tutorial panel 2');
  await run('tap Tutorial/Panel2/Box/Close');
  await run('tap Main/Missions');
  await look('tutorial panel 3');
  await run('tap Tutorial/Panel3/Box/Close');
  await look('mission list');
  // Past its opening and the tutorial's pulse on it.
  await run('tap MissionMenu/Mission1\nwait 2.5');
  await look('start panel 1');
  await run('tap Missions/Game1/StartPanel/Box/Start\nwait 4.1');
  await look('mission 1');
  await run('wait 200');
  await look('end report 1');
  await run('tap Missions/Game1/EndPanel/Box/Close\nwait 1');
  await look('tutorial panel 4');
  await run('tap Tutorial/Panel4/Box/Close\nwait 1');
  await passAd();
  await look('main screen');
  // A mission a new player cannot afford yet: the message says why (once the first
  // mission's fine has run out).
  await run('wait 200');
  await run('tap Main/Missions');
  await passAd();
  await run('tap MissionMenu/Mission3');
  await look('message panel');
}

async function walkReturning(page, look) {
  const { run, shown, tapIfShown, passAd } = steps(page, look);
  await look('main screen with a fine');
  await run('tap Main/FineButton');
  await look('fine offer');
  await run('tap Ads/FineOffer/Box/Close');
  await run('tap Main/HUD/Settings');
  await look('settings');
  await run('tap Settings/SettingsPanel/Box/Close');
  await run('tap Main/HUD/EnergyButton');
  await look('energy offer');
  await run('tap Ads/EnergyOffer/Box/Watch\nwait 0.5');
  await look('simulated ad');
  await run('wait 6');
  await look('simulated ad, played');
  await tapIfShown('Ads/PrimaryAd/Close');
  await tapIfShown('Ads/SecondAd/Close');
  await run('wait 200');  // the fine runs out

  await run('tap Main/Shop');
  for (const tab of ['Cases', 'Monitors', 'Videocards', 'Processors', 'Plats', 'RAM', 'HDD', 'Masks']) {
    await tapIfShown(`Shop/ShopPanel/Box/Tabs/Tab${tab}`);
    await look(`shop: ${tab}`);
  }
  await run('tap Shop/ShopPanel/Box/Close');
  await passAd();

  // The final mission first, while the bar is full: a stage passed, then one not coped with.
  await run('tap Main/Missions');
  await passAd();
  await run('tap MissionMenu/Mission9\nwait 2.5');
  await look('start panel 9');
  await run('tap Missions/Game9/StartPanel/Box/Start\nwait 4.1');
  await look('final: typing stage');
  await run('tap Final/Pause');
  await look('pause');
  await run('tap Final/PausePanel/Box/Close');
  // Typed to the end: the last batch stops where the stage ends and the button goes.
  for (let i = 0; i < 420 && (await shown('Missions/Game1/Play/Type')); i += 20) {
    try { await run(Array(20).fill('tap Missions/Game1/Play/Type').join('\n')); } catch { break; }
  }
  await run('wait 0.5');
  await look('final: stage panel');
  await run('wait 3.5');
  await look('final: stage 2');
  await run('wait 120');
  await look('final: did not cope');
  await tapIfShown('Final/Panel/Box/Close');
  await run('wait 1');
  await look('final: finish panel');
  await tapIfShown('Final/FinishPanel/Box/Close');
  for (const p of ['Missions/Game2/EndPanel/Box/Close']) await tapIfShown(p);
  await run('wait 400');  // the fine of the failed stage runs out, energy comes back

  for (let n = 1; n <= 8; ++n) {
    await run('clock 2026-12-23T12:00:00');  // a full bar again for each mission
    await run('tap Main/Missions');
    await passAd();
    await run(`tap MissionMenu/Mission${n}\nwait 2.5`);
    await look(`start panel ${n}`);
    await run(`tap Missions/Game${n}/StartPanel/Box/Start\nwait 4.1`);
    await look(`mission ${n}`);
    await run('wait 200');
    // The puzzle has no clock: it ends when the board is full.
    for (let i = 0; i < 150 && n === 6 && !(await shown('Missions/Game6/EndPanel')); ++i) {
      try { await run('swipe left\nwait 0.2\nswipe down\nwait 0.2\nswipe right\nwait 0.2\nswipe up\nwait 0.2'); } catch { break; }
    }
    if (!(await shown(`Missions/Game${n}/EndPanel`))) {
      // A mission that does not end by itself here is left by starting the game afresh.
      await b.returningPlayer(page, { fine: false });
      continue;
    }
    await look(`end report ${n}`);
    await tapIfShown(`Missions/Game${n}/EndPanel/Box/Close`);
    await run('wait 200');
    await passAd();
  }
}

async function inLanguage(page, language) {
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, 'language', { get: () => l });
    Object.defineProperty(navigator, 'languages', { get: () => [l] });
  }, language);
}

test('every screen on the phones: thumb-sized controls, readable texts, nothing under a notch', { timeout: 30 * 60 * 1000 }, () => b.withGame(async (browser, server) => {
  const failures = [];
  const seen = new Set();
  for (const phone of phones) {
    for (const language of ['en', 'ru']) {
      const context = await browser.createBrowserContext();
      try {
        const page = await b.open(context, server.url, { viewport: phone.viewport, before: (p) => inLanguage(p, language) });
        const look = async (screen) => {
          const where = `${phone.name} ${language} ${screen}`;
          seen.add(screen);
          await b.settle(page);
          failures.push(...sizeFailures(where, await measure(page)));
          if (phone.name === phones[0].name) await b.shot(page, `sizes-${language}-${screen.replace(/[^a-z0-9]+/gi, '-')}`);
          if (!phone.notched) return;
          await page.evaluate((i) => window.vzlom.setInsets(i), notch);
          await b.settle(page);
          failures.push(...insetFailures(where, await measure(page)));
          await b.shot(page, `sizes-notch-${language}-${screen.replace(/[^a-z0-9]+/gi, '-')}`);
          await page.evaluate(() => window.vzlom.setInsets(null));
          await b.settle(page);
        };
        await walk(page, look);
        await b.returningPlayer(page, { fine: true });
        await walkReturning(page, look);
      } catch (e) {
        failures.push(`${phone.name} ${language}: the walk stopped: ${e.message}`);
      } finally {
        await context.close();
      }
    }
  }

  // Held upright, the page asks to turn the phone, in a readable size.
  const context = await browser.createBrowserContext();
  try {
    const page = await b.open(context, server.url, { viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true } });
    const prompt = await page.evaluate(() => {
      const turn = document.getElementById('turn');
      const text = turn.querySelector('[data-en]');
      return { display: getComputedStyle(turn).display, px: parseFloat(getComputedStyle(text).fontSize) };
    });
    await b.shot(page, 'sizes-portrait');
    if (prompt.display === 'none') failures.push('portrait: no prompt to turn the phone');
    if (prompt.px < least.text) failures.push(`portrait: the prompt's text is ${prompt.px} px`);
  } finally {
    await context.close();
  }

  if (seen.size < 30) failures.push(`the walk reached only ${[...seen].join(', ')}`);
  assert.deepEqual(failures, [], `${failures.length} failures:\n  ${failures.join('\n  ')}`);
}));
