#!/usr/bin/env node
// How the browser build reaches a phone, against the site as `make web` serves it:
// Lighthouse's four scores (mobile: its phone, slow 4G and 4x CPU, simulated) with the
// performance metrics, and a start from the offline copy on a link that connects but never
// answers. web/bench/run.mjs ends with this; alone:
//   node web/bench/delivery.mjs [BUILD_DIR]
// Lighthouse comes from web/bench/node_modules (make web-bench installs it); the browser is
// Debian's chromium, headless.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import * as b from '../tests/browser.mjs';
import { serve } from '../serve.mjs';

const goals = { accessibility: 95, 'best-practices': 100, seo: 95 };

async function lighthouseScores(url) {
  const { default: lighthouse } = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const chromeFlags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid?.() === 0) chromeFlags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: b.chromiumPath(), chromeFlags, logLevel: 'silent' });
  try {
    const result = await lighthouse(url, {
      port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    });
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

// Milliseconds from the navigation to the first frame, on a reload with a full offline
// copy while the server takes every connection and answers none.
async function hungStart(site) {
  const server = await serve(site, 0);
  const browser = await b.launch();
  try {
    const page = await b.open(browser, server.url);
    await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      for (;;) {
        const names = await caches.keys();
        if (navigator.serviceWorker.controller && r.active && names.length === 1 &&
            (await (await caches.open(names[0])).keys()).length >= 7) return;
        await new Promise((done) => setTimeout(done, 100));
      }
    });
    server.hang(true);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.vzlomFirstFrameAt, { timeout: 60000 });
    return await page.evaluate(() => window.vzlomFirstFrameAt);
  } finally {
    await browser.close();
    await server.close();
  }
}

export async function report(build) {
  const site = path.join(path.resolve(build), 'site');
  const server = await serve(site, 0);
  let lhr;
  try {
    lhr = await lighthouseScores(server.url);
  } finally {
    await server.close();
  }
  console.log('Lighthouse ' + lhr.lighthouseVersion + ' (mobile), the page as make web serves it:');
  for (const [id, category] of Object.entries(lhr.categories)) {
    const score = Math.round(category.score * 100);
    const goal = goals[id] === undefined ? '(depends on the machine)' : `goal >= ${goals[id]}: ${score >= goals[id] ? 'met' : 'NOT met'}`;
    console.log(`  ${category.title.padEnd(16)} ${String(score).padStart(3)}  ${goal}`);
    // What cost the points, so a miss says where to look.
    if (id !== 'performance' && score < 100) {
      for (const ref of category.auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`      failed: ${a.id}: ${a.title}`);
      }
    }
  }
  for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index', 'interactive']) {
    const a = lhr.audits[id];
    if (a) console.log(`    ${a.title.padEnd(26)} ${a.displayValue}`);
  }
  const hung = await hungStart(site);
  console.log(`a start with a full offline copy on a link that never answers: first frame at ${hung.toFixed(0)} ms (goal: within 1000 ms)`);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await report(process.argv[2] || 'build-web');
