// SPDX-License-Identifier: GPL-2.0-or-later
// What the page's browser tests share: the project's server on a folder, the
// native driver's picture of the same moment, and a comparison of the page's
// canvas with it.
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// Serves a folder; resolves to { address, stop }.
export async function serve(source, folder) {
  const server = spawn(process.execPath, [join(source, 'tools/web_server.mjs'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((done, fail) => {
    server.stdout.on('data', (text) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text.toString());
      if (m) done(m[0]);
    });
    server.on('exit', () => fail(new Error('the server did not start')));
  });
  return { address, stop: () => server.kill() };
}

// The native driver after keys, in a fresh folder of the shipped files (and
// files of its own): its picture (base64 PNG), dump, trace, exit code and
// report, a reader of the folder's files, and the folder. args (or a function
// of the folder giving them) go to the driver besides.
export function native(source, headless, work, keys, files = {}, args = []) {
  const dir = mkdtempSync(join(work, 'game-'));
  copyFileSync(join(source, 'data/KVOL2.DAT'), join(dir, 'KVOL2.DAT'));
  copyFileSync(join(source, 'data/VANT02.TXT'), join(dir, 'VANT02.TXT'));
  for (const [name, content] of Object.entries(files)) writeFileSync(join(dir, name), content, 'latin1');
  writeFileSync(join(dir, 'keys.txt'), keys + '\n');
  const out = join(dir, 'out');
  const extra = typeof args === 'function' ? args(dir) : args;
  let code = 0, stderr = '';
  try {
    execFileSync(headless, ['--dir', dir, '--keys', join(dir, 'keys.txt'), '--shot', out + '.png',
                            '--dump', out + '.dump', '--trace', out + '.trace', ...extra],
                 { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {  // an ending by error still leaves its picture
    code = e.status;
    stderr = e.stderr.toString().trim();
  }
  const read = (name) => {
    try { return readFileSync(join(dir, name), 'latin1'); } catch { return null; }
  };
  return { png: readFileSync(out + '.png').toString('base64'), dump: read('out.dump'),
           trace: read('out.trace'), code, stderr, read, dir };
}

// Pixels of the canvas that differ from a PNG, or the two sizes when those differ.
export function differences(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const c = scratch.getContext('2d');
    c.drawImage(image, 0, 0);
    const want = c.getImageData(0, 0, image.width, image.height).data;
    const screen = document.getElementById('screen');
    if (screen.width !== image.width || screen.height !== image.height) {
      return `canvas ${screen.width}x${screen.height}, shot ${image.width}x${image.height}`;
    }
    const got = screen.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let n = 0;
    for (let i = 0; i < got.length; i += 4) {
      if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) n++;
    }
    return n === 0 ? '' : `${n} pixels differ`;
  }, png);
}

// Waits until the canvas shows the PNG; the last difference if it never does.
export async function showsShot(page, png, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let why = '';
  do {
    why = await differences(page, png);
    if (!why) return '';
    await page.waitForTimeout(100);
  } while (Date.now() < until);
  return why;
}

export async function waitForPicture(page, timeout = 15000) {
  await page.waitForFunction(() => window.Module && Module.vant && Module.vant.stats.presents > 0,
                             null, { timeout });
}

// Writes files into the page's game folder and waits until the storage holds them.
export async function putGameFiles(page, files) {
  await page.evaluate(async (list) => {
    for (const [name, text] of Object.entries(list)) FS.writeFile('/game/' + name, text);
    Module.vant.flushStart();
    while (Module.vant.flushState() === 0) await new Promise((r) => setTimeout(r, 10));
  }, files);
}

export const gameFile = (page, name) => page.evaluate((n) => {
  const found = FS.readdir('/game').find((f) => f.toLowerCase() === n);
  return found ? new TextDecoder('latin1').decode(FS.readFile('/game/' + found)) : null;
}, name);

export const visible = (page, id) => page.evaluate((i) => {
  const e = document.getElementById(i);
  return !!e && !e.hidden && getComputedStyle(e).display !== 'none';
}, id);
export const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
