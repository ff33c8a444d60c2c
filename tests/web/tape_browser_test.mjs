// SPDX-License-Identifier: GPL-2.0-or-later
// The page's tape in headless Chromium: a game played with keys at uneven
// times, its tape downloaded by "download tape", replays natively to the
// picture the canvas shows; the tape lasts in the page's storage across a
// browser restart. Prints "PASS name" or "FAIL name: why" per case.
//   node tests/web/tape_browser_test.mjs WEB_FOLDER NATIVE_HEADLESS
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as kit from './web_kit.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const { chromium } = await import(join(source, 'build/npm/node_modules/playwright-core/index.mjs'));
const { chromiumOptions } = await import(join(here, 'chromium.mjs'));
const [webFolder, headless] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), 'vant02-web-tape-'));
const profile = join(work, 'profile');

// The native replay of a tape: its exit code, report and last picture.
function replay(tape) {
  const dir = mkdtempSync(join(work, 'replay-'));
  copyFileSync(join(source, 'data/KVOL2.DAT'), join(dir, 'KVOL2.DAT'));
  copyFileSync(join(source, 'data/VANT02.TXT'), join(dir, 'VANT02.TXT'));
  const shot = join(dir, 'shot.png');
  let code = 0, stderr = '';
  try {
    execFileSync(headless, ['--replay', tape, '--dir', dir, '--shot', shot],
                 { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    code = e.status;
    stderr = e.stderr.toString();
  }
  let png = '';
  try {
    png = readFileSync(shot).toString('base64');
  } catch {
    // no picture
  }
  return { code, stderr: stderr.trim(), png };
}

const server = await kit.serve(source, webFolder);
const address = server.address;

let passed = 0, failed = 0;
async function check(name, body) {
  let why;
  try {
    why = await body();
  } catch (e) {
    why = e.message.split('\n')[0];
  }
  if (why) {
    failed++;
    console.log(`FAIL browser ${name}: ${why}`);
  } else {
    passed++;
    console.log(`PASS browser ${name}`);
  }
}

// A Czech browser, as the page follows the browser's language.
const openBrowser = () => chromium.launchPersistentContext(profile, chromiumOptions({
  viewport: { width: 1280, height: 960 }, acceptDownloads: true, locale: 'cs-CZ' }));
async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.vant && Module.vant.stats.presents > 0,
                             null, { timeout: 15000 });
  return page;
}


async function downloadTape(page, name) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#tape')]);
  const path = join(work, name);
  await download.saveAs(path);
  return path;
}

let context = await openBrowser();
try {
  const page = await openPage(context);
  await check('the page\'s tape replays natively to the picture the canvas shows', async () => {
    const gaps = [[['ArrowDown'], 170], [['ArrowUp'], 90], [['Enter'], 3200], [['ArrowRight'], 230],
                  [['ArrowRight'], 140], [['ArrowDown'], 310], [['ArrowDown'], 180],
                  [['ArrowLeft'], 2500]];
    for (const [keys, gap] of gaps) {
      for (const key of keys) await page.keyboard.press(key);
      await page.waitForTimeout(gap);
    }
    const tape = await downloadTape(page, 'page.tape');
    const text = readFileSync(tape, 'latin1');
    if (!text.startsWith('VANT02 TAPE 1\n')) return 'the download is no tape';
    const r = replay(tape);
    if (r.code !== 65 || !r.stderr.includes('without its end')) {
      return `the replay ended with ${r.code}: ${r.stderr}`;
    }
    return kit.differences(page, r.png);
  });

  await check('the tape lasts in the page\'s storage across a browser restart', async () => {
    await page.waitForTimeout(3500);  // the storage has it
    const read = (p, name) => p.evaluate((n) => {
      try {
        return new TextDecoder('latin1').decode(FS.readFile('/tapes/' + n));
      } catch {
        return '';
      }
    }, name);
    const before = await read(page, 'last.tape');
    await context.close();
    context = await openBrowser();
    const again = await openPage(context);
    // The run before has moved aside: what the storage had of it, at most a
    // few seconds short of what the page had written.
    const kept = await read(again, 'last-1.tape');
    if (!kept.includes('\nreadings\n') || !before.startsWith(kept)) {
      return `the tape had ${before.length} bytes, the storage kept ${kept.length} of them`;
    }
    return (await read(again, 'last.tape')).startsWith('VANT02 TAPE 1\n') ? '' : 'no new tape';
  });
} catch (e) {
  failed++;
  console.log(`FAIL browser tapes: ${e.message.split('\n')[0]}`);
} finally {
  await context.close().catch(() => {});
  server.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(`browser tapes: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
