// Moving progress in the browser: the settings' export downloads the document, the import
// takes a picked file or a pasted code, asks first and offers the progress it replaces as a
// download, and the same document goes between the browser and the desktop program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';

import * as b from './browser.mjs';

const PLAYER = 'Saves.json', SHOP = 'AccessoriesSave.json';
// The desktop program of the build tree (`make web-test` names the one of $(BUILD)); without
// one, the round trip between the builds is skipped and says so.
const desktop = path.resolve(process.env.VZLOM_DESKTOP || path.join(b.site, '..', '..', 'build', 'vzlom'));

const coins = async (page) => Number(await b.text(page, 'Main/HUD/Coins'));
const record = (page, name) => page.evaluate((n) => FS.readFile('/data/' + n, { encoding: 'utf8' }), name);

const earnCoin = (page) => b.tapTerminal(page, 20);

// Downloads of the browser land in a folder of the test's own.
async function downloadsTo(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vzlom-web-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  return dir;
}
async function downloaded(page, dir, prefix) {
  let found;
  await b.until(page, 'a download ' + prefix, async () => {
    found = fs.readdirSync(dir).find((n) => n.startsWith(prefix) && n.endsWith('.json'));
    return !!found && fs.statSync(path.join(dir, found)).size > 0;
  });
  const file = path.join(dir, found);
  fs.renameSync(file, file + '.taken');  // so that the next download is told apart
  return file + '.taken';
}
const envelope = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));

async function openSettings(page) {
  if (!(await b.shown(page, 'Settings/SettingsPanel/Box/Export'))) await b.touchTap(page, 'Main/HUD/Settings');
  if (!(await b.shown(page, 'Settings/SettingsPanel/Box/Export'))) {
    await b.shot(page, 'transfer-no-settings');
    throw new Error('the settings did not open');
  }
}
// The settings' export, tapped as a player taps it: the downloaded document.
async function exportByButton(page, dir) {
  await openSettings(page);
  await b.touchTap(page, 'Settings/SettingsPanel/Box/Export');
  const file = await downloaded(page, dir, 'vzlom-progress-');
  assert.equal(await b.shown(page, 'Settings/TransferPanel/Box/CopyCode'), true);
  assert.match(await b.text(page, 'Settings/TransferPanel/Box/Text'), /vzlom-progress-\d{8}-\d{6}\.json/);
  return file;
}
// The settings' import with a picked file, up to the confirmation.
async function importByButton(page, file) {
  await openSettings(page);
  if (await b.shown(page, 'Settings/TransferPanel/Box/Close')) await b.touchTap(page, 'Settings/TransferPanel/Box/Close');
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                       b.touchTap(page, 'Settings/SettingsPanel/Box/Import')]);
  await chooser.accept([file]);
  await b.until(page, 'the confirmation', () => b.shown(page, 'Settings/TransferPanel/Box/Confirm'));
}
// Confirmed: the game starts again on the imported progress.
async function confirmImport(page) {
  await b.touchTap(page, 'Settings/TransferPanel/Box/Confirm');
  await b.until(page, 'the cold start', async () => !(await b.shown(page, 'Settings/TransferPanel')));
  await page.evaluate(() => window.vzlom.stored());
}
// Both records, field by field, and their exact texts.
function sameRecords(actual, expected, what) {
  for (const name of [PLAYER, SHOP]) {
    assert.deepEqual(JSON.parse(actual[name]), JSON.parse(expected[name]), `${what}: ${name} field by field`);
    assert.equal(actual[name], expected[name], `${what}: ${name} as text`);
  }
}
const onPage = async (page) => ({ [PLAYER]: await record(page, PLAYER), [SHOP]: await record(page, SHOP) });

test('export through the settings, then import it back: both records as they were, the replaced progress offered', () => b.withGame(async (browser, server) => {
  const dir = await downloadsTo(browser);
  try {
    const page = await b.open(browser, server.url);
    await b.pastTutorial(page);
    await earnCoin(page);
    const file = await exportByButton(page, dir);
    await b.shot(page, 'transfer-exported');
    const exported = envelope(file);
    assert.equal(exported.format, 'vzlom-progress');
    sameRecords(exported.records, await onPage(page), 'the download');
    assert.equal(JSON.parse(exported.records[PLAYER]).Money, 1);

    // Play on, then bring the export back.
    await b.touchTap(page, 'Settings/TransferPanel/Box/Close');
    await b.touchTap(page, 'Settings/SettingsPanel/Box/Close');
    await earnCoin(page);
    await b.run(page, 'pause\nresume');
    await importByButton(page, file);
    // What it replaces: the progress as it stood when the import asked (saved just then).
    const before = await onPage(page);
    assert.equal(JSON.parse(before[PLAYER]).Money, 2);
    assert.match(await b.text(page, 'Settings/TransferPanel/Box/Text'), /Coins: 2 → 1/);
    assert.equal(await b.shown(page, 'Settings/TransferPanel/Box/Backup'), true);
    await b.shot(page, 'transfer-confirm');
    // The confirmation offers the progress it replaces as a download.
    await b.touchTap(page, 'Settings/TransferPanel/Box/Backup');
    sameRecords(envelope(await downloaded(page, dir, 'vzlom-backup-')).records, before, 'the offered backup');
    await confirmImport(page);
    sameRecords(await onPage(page), exported.records, 'after the import');
    await b.pastTutorial(page);
    assert.equal(await coins(page), 1);
    // The browser keeps the replaced progress in its own storage too.
    const kept = await page.evaluate(() => FS.readdir('/data/backups').filter((n) => n.startsWith('vzlom-backup-')));
    assert.equal(kept.length, 1);
    const backup = JSON.parse(await page.evaluate((n) => FS.readFile('/data/backups/' + n, { encoding: 'utf8' }), kept[0]));
    assert.equal(JSON.parse(backup.records[PLAYER]).Money, 2);
    assert.equal(backup.records[SHOP], before[SHOP]);
    // And it is what the next start finds (which stamps its own time).
    await page.reload({ waitUntil: 'load' });
    await b.started(page);
    const reloaded = await onPage(page);
    assert.equal(JSON.parse(reloaded[PLAYER]).Money, 1);
    assert.equal(reloaded[SHOP], exported.records[SHOP]);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}));

test('the text code: copied to the clipboard, pasted back, or through the text field when the clipboard is refused', () => b.withGame(async (browser, server) => {
  const dir = await downloadsTo(browser);
  try {
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write',
                                                                          'clipboard-sanitized-write']);
    const page = await b.open(browser, server.url);
    await b.pastTutorial(page);
    await earnCoin(page);
    const exported = envelope(await exportByButton(page, dir));
    await b.touchTap(page, 'Settings/TransferPanel/Box/CopyCode');
    await b.until(page, 'the copy', async () => (await page.evaluate(() => window.vzlom.state().notice)) === 'codeCopied');
    const code = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(code, /^VZLOM1:[A-Za-z0-9_-]+$/);
    assert.deepEqual(JSON.parse(Buffer.from(code.slice(7), 'base64url').toString('utf8')), exported);

    await b.touchTap(page, 'Settings/TransferPanel/Box/Close');
    await b.touchTap(page, 'Settings/SettingsPanel/Box/Close');
    await earnCoin(page);
    await openSettings(page);
    // The picker is left unanswered: the panel offers the paste instead.
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                         b.touchTap(page, 'Settings/SettingsPanel/Box/Import')]);
    await chooser.cancel();
    assert.equal(await b.shown(page, 'Settings/TransferPanel/Box/PasteCode'), true);
    await b.shot(page, 'transfer-choose');
    await b.touchTap(page, 'Settings/TransferPanel/Box/PasteCode');
    await b.until(page, 'the confirmation', () => b.shown(page, 'Settings/TransferPanel/Box/Confirm'));
    assert.match(await b.text(page, 'Settings/TransferPanel/Box/Text'), /Coins: 2 → 1/);
    await b.touchTap(page, 'Settings/TransferPanel/Box/Close');  // Cancel: nothing changes

    // A browser that keeps its clipboard to itself: the code goes through the text field.
    await page.evaluate(() => {
      navigator.clipboard.readText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));
    });
    await b.touchTap(page, 'Settings/TransferPanel/Box/Close').catch(() => {});
    const [again] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                       b.touchTap(page, 'Settings/SettingsPanel/Box/Import')]);
    await again.cancel();
    await b.touchTap(page, 'Settings/TransferPanel/Box/PasteCode');
    await page.waitForSelector('#code.shown');
    await page.type('#code-text', code);
    await b.shot(page, 'transfer-paste-field');
    await page.click('#code-import');
    await b.until(page, 'the confirmation', () => b.shown(page, 'Settings/TransferPanel/Box/Confirm'));
    await confirmImport(page);
    sameRecords(await onPage(page), exported.records, 'after the pasted import');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}));

test('a desktop export imports in the browser, and the browser\'s export imports on the desktop', { skip: !fs.existsSync(desktop) && `no desktop program at ${desktop} (make build first)` }, () => b.withGame(async (browser, server) => {
  const dir = await downloadsTo(browser);
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vzlom-web-desktop-'));
  const env = { ...process.env, HOME: home, XDG_DATA_HOME: path.join(home, 'data'), XDG_CONFIG_HOME: path.join(home, 'config'),
                XDG_DOWNLOAD_DIR: path.join(home, 'Downloads'), SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
  const vzlom = (...args) => execFileSync(desktop, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  try {
    const page = await b.open(browser, server.url);
    await b.pastTutorial(page);
    await b.run(page, 'pause\nresume');
    // The desktop's progress: records of the game's own form, with coins, reputation and an item.
    const desk = path.join(home, 'desk');
    fs.mkdirSync(desk);
    const player = JSON.parse(await record(page, PLAYER));
    Object.assign(player, { Money: 4321, Autoritate: 12, TurorialEnd: 1, FirstPanel: 1 });
    const shop = JSON.parse(await record(page, SHOP));
    shop.ButtonCorpus[0] = 1;
    fs.writeFileSync(path.join(desk, PLAYER), JSON.stringify(player, null, 2) + '\n');
    fs.writeFileSync(path.join(desk, SHOP), JSON.stringify(shop, null, 2) + '\n');
    const fromDesk = path.join(home, 'from-desktop.json');
    vzlom('--data-dir', desk, '--export', fromDesk);
    const deskDoc = envelope(fromDesk);

    await importByButton(page, fromDesk);
    assert.match(await b.text(page, 'Settings/TransferPanel/Box/Text'), /→ 4321/);
    await confirmImport(page);
    sameRecords(await onPage(page), deskDoc.records, 'the desktop export in the browser');
    await b.pastTutorial(page);
    assert.equal(await coins(page), 4321);

    const fromBrowser = await exportByButton(page, dir);
    const browserDoc = envelope(fromBrowser);
    const other = path.join(home, 'other');
    fs.mkdirSync(other);
    const told = vzlom('--data-dir', other, '--import', fromBrowser, '--yes');
    assert.match(told, /4321/);
    const onDesk = { [PLAYER]: fs.readFileSync(path.join(other, PLAYER), 'utf8'),
                     [SHOP]: fs.readFileSync(path.join(other, SHOP), 'utf8') };
    sameRecords(onDesk, browserDoc.records, 'the browser export on the desktop');
    sameRecords(onDesk, await onPage(page), 'the desktop and the browser');
    assert.deepEqual(JSON.parse(onDesk[SHOP]), JSON.parse(deskDoc.records[SHOP]), 'the items made the whole trip');
    assert.equal(JSON.parse(onDesk[PLAYER]).Money, 4321);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    fs.rmSync(home, { recursive: true, force: true });
  }
}));

// What the file picker may bring besides a good export: each refused with its reason, the
// progress untouched.
test('files that are no good export are refused through the picker, and nothing changes', () => b.withGame(async (browser, server) => {
  const dir = await downloadsTo(browser);
  try {
    const page = await b.open(browser, server.url);
    await b.pastTutorial(page);
    await earnCoin(page);
    const good = fs.readFileSync(await exportByButton(page, dir), 'utf8');
    await b.touchTap(page, 'Settings/TransferPanel/Box/Close');
    const changed = JSON.parse(good);
    changed.records[PLAYER] = changed.records[PLAYER].replace('"Money": 1', '"Money": 99999');
    const cases = [
      { name: 'cut.json', text: good.slice(0, good.length >> 1), why: /not a progress export/ },
      { name: 'changed.json', text: JSON.stringify(changed), why: /checksum does not match/ },
      { name: 'newer.json', text: good.replace('"version": 1', '"version": 2'), why: /newer version/ },
      { name: 'huge.json', text: good + ' '.repeat(2 * 1024 * 1024), why: /larger than 64 KiB/ },
      { name: 'a save file.json', text: await record(page, PLAYER), why: /not a progress export/ },
    ];
    const before = await onPage(page);
    for (const c of cases) {
      const file = path.join(dir, c.name);
      fs.writeFileSync(file, c.text);
      await openSettings(page);
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                           b.touchTap(page, 'Settings/SettingsPanel/Box/Import')]);
      await chooser.accept([file]);
      await b.until(page, 'the refusal of ' + c.name,
                    async () => /cannot be imported/.test(await b.text(page, 'Settings/TransferPanel/Box/Text')));
      assert.match(await b.text(page, 'Settings/TransferPanel/Box/Text'), c.why, c.name);
      assert.equal(await b.shown(page, 'Settings/TransferPanel/Box/Confirm'), false, c.name);
      await b.touchTap(page, 'Settings/TransferPanel/Box/Close');
      sameRecords(await onPage(page), before, c.name);
    }
    await b.shot(page, 'transfer-refused');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}));
