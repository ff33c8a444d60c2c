// SPDX-License-Identifier: GPL-2.0-or-later
// The page's levels of one's own in headless Chromium, against the native
// driver: a link plays the level it holds, a broken one is named in one line
// and changes nothing, ?edit draws by mouse and by touch, and the editor's
// link opens in a new page on the level drawn.
//   node tests/web/editor_browser_test.mjs WEB_FOLDER NATIVE_HEADLESS
// Prints "PASS name" or "FAIL name: why" per case.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const { chromium } = await import(join(source, 'build/npm/node_modules/playwright-core/index.mjs'));
const { chromiumOptions } = await import(join(here, 'chromium.mjs'));
const kit = await import(join(here, 'web_kit.mjs'));
const [webFolder, headless] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), 'vant02-editor-web-'));

// ---- the native driver in a folder of the shipped files (and files of its own)
function native(keys, files = {}, extra = (dir) => []) {
  const run = kit.native(source, headless, work, keys, files, extra);
  if (run.code !== 0) throw new Error(`native run failed (${run.code}): ${run.stderr}`);
  return run;
}
const sharedLink = (trace) => (/ share (\S+)/.exec(trace) || [])[1];

// ---- the server, started and stopped here
const server = await kit.serve(source, webFolder);
const address = server.address;

let passed = 0, failed = 0;
async function check(name, body) {
  let why = '';
  try {
    why = await body();
  } catch (e) {
    why = e.message.split('\n')[0];
  }
  if (why) failed++;
  else passed++;
  console.log(why ? `FAIL browser editor ${name}: ${why}` : `PASS browser editor ${name}`);
}

async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  page.on('dialog', (d) => d.accept());
  await page.goto(url);
  await kit.waitForPicture(page);
  return page;
}

const showsShot = (page, png) => kit.showsShot(page, png, 15000);
const { gameFile } = kit;
const gameNames = (page) => page.evaluate(() => FS.readdir('/game').filter((f) => f[0] !== '.').sort());
// Where picture pixel (x, y) stands on the page, in CSS pixels.
const onPage = (page, x, y) => page.evaluate(([px, py]) => {
  const shown = ['screen', 'view'].map((id) => document.getElementById(id))
    .find((c) => !c.hidden && c.style.visibility !== 'hidden');
  const r = shown.getBoundingClientRect();
  return { x: r.left + (px + 0.5) * r.width / 640, y: r.top + (py + 0.5) * r.height / 480 };
}, [x, y]);

// The first level's block of the shipped file: its first 57 CR LF lines.
const shipped = readFileSync(join(source, 'data/KVOL2.DAT'), 'latin1');
const firstLevel = shipped.split('\r\n').slice(0, 57).join('\r\n') + '\r\n';
const levelOneLink = sharedLink(native('"l" Esc', {}, () => ['--edit', 'KVOL2.DAT']).trace);
// The editor's pointer strokes: a click, a drag along a row.
const clickAt = [205, 205], dragFrom = [305, 305], dragTo = [355, 305];
const tapAt = [405, 155];

const browser = await chromium.launch(chromiumOptions());
try {
  await check('a link of level 1 plays that level, offers the editor and stores nothing', async () => {
    if (!levelOneLink) return 'the native editor shared no link';
    const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' });
    const page = await openPage(context, address + '#' + levelOneLink);
    const before = await gameNames(page);
    const offered = await page.evaluate(() => !!document.getElementById('open-editor'));
    await page.keyboard.press('Enter');
    const want = native('Enter wait:9000', { 'one.dat': firstLevel },
                        (dir) => ['--levels', join(dir, 'one.dat')]).png;
    const why = await showsShot(page, want);
    const after = await gameNames(page);
    await context.close();
    if (!offered) return 'no control opens the link in the editor';
    if (why) return why;
    return JSON.stringify(before) === JSON.stringify(after) ? '' :
      `the game folder changed: ${before} -> ${after}`;
  });

  await check('"otevrit v editoru" opens the link\'s level in the editor, and F2 keeps it', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' });
    const page = await openPage(context, address + '#' + levelOneLink);
    const label = await page.evaluate(() => document.getElementById('open-editor').textContent);
    await Promise.all([page.waitForNavigation(), page.click('#open-editor')]);
    await kit.waitForPicture(page);
    const url = page.url();
    await page.waitForTimeout(500);
    await page.keyboard.press('F2');
    await page.waitForTimeout(800);
    const saved = await gameFile(page, 'odkaz.dat');
    await context.close();
    if (label !== 'otevrit v editoru') return `the control says "${label}"`;
    if (url !== address + '?edit#' + levelOneLink) return `it opened ${url}`;
    return saved === firstLevel ? '' : 'the editor did not save the link\'s level as ODKAZ.DAT';
  });

  await check('a broken link is named in one line and the game is the game', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' });
    const broken = levelOneLink.slice(0, 40) + 'x' + levelOneLink.slice(41);
    const page = await openPage(context, address + '#' + broken);
    const said = await page.evaluate(() => {
      const note = document.getElementById('link-note');
      return note ? note.textContent : '';
    });
    const why = await showsShot(page, native('').png);
    const offered = await page.evaluate(() => !!document.getElementById('open-editor'));
    const names = await gameNames(page);
    await context.close();
    if (!said.startsWith('Odkaz na uroven nelze precist: ') || said.includes('\n') ||
        said.length < 36) return `the page says "${said}"`;
    if (offered) return 'the editor is offered for a link that holds no level';
    if (names.some((n) => n.toLowerCase() === 'odkaz.dat')) return 'the broken link was stored';
    return why;
  });

  // Mouse and touch alike paint what the native editor paints from the same strokes.
  for (const touch of [false, true]) {
    const kind = touch ? 'touch' : 'mouse';
    await check(`?edit paints by ${kind}, saves the set, and its link plays it in a new page`, async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ',
                                                 hasTouch: touch });
      // A touch screen's first visit opens with the help, which the first tap closes.
      await context.addInitScript(() => localStorage.setItem('vant02-help-seen', '1'));
      const page = await openPage(context, address + '?edit');
      // The brush starts on the palette's empty tile: the next one paints.
      await page.keyboard.press(']');
      if (touch) {
        const at = await onPage(page, ...tapAt);
        await page.touchscreen.tap(at.x, at.y);
      } else {
        let at = await onPage(page, ...clickAt);
        await page.mouse.click(at.x, at.y);
        at = await onPage(page, ...dragFrom);
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        for (let x = dragFrom[0]; x <= dragTo[0]; x += 10) {
          at = await onPage(page, x, dragTo[1]);
          await page.mouse.move(at.x, at.y);
          await page.waitForTimeout(30);
        }
        await page.mouse.up();
      }
      await page.waitForTimeout(300);
      await page.keyboard.press('F2');
      await page.waitForTimeout(500);
      await page.keyboard.press('l');
      await page.waitForTimeout(500);
      const saved = await gameFile(page, 'vlastni.dat');
      const shared = await page.evaluate(() => {
        const box = document.getElementById('share');
        return box && !box.hidden ? box.querySelector('textarea').value : '';
      });
      await page.close();
      const strokes = touch ? `click:${tapAt}` :
        `click:${clickAt} drag:${dragFrom},${dragTo}`;
      const drawn = (keys) => native(keys, {}, () => ['--edit', 'VLASTNI.DAT']).read('VLASTNI.DAT');
      const want = drawn(`"]" ${strokes} F2 Esc`);
      if (want === drawn('"]" F2 Esc')) return 'the native strokes paint nothing';
      if (saved === null) return 'nothing saved';
      if (saved !== want) return 'the saved set is not the one the native editor draws';
      if (!shared.startsWith(address + '#L1')) return `the share box holds "${shared}"`;
      const played = await openPage(context, shared);
      await played.keyboard.press('Enter');
      const why = await showsShot(played, native('Enter wait:9000', { 'own.dat': want },
                                                (dir) => ['--levels', join(dir, 'own.dat')]).png);
      await context.close();
      return why;
    });
  }
} catch (e) {
  failed++;
  console.log(`FAIL browser editor the page runs: ${e.message.split('\n')[0]}`);
} finally {
  await browser.close().catch(() => {});
  server.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(`browser editor: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
