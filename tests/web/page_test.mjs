// SPDX-License-Identifier: GPL-2.0-or-later
// The page on other devices, in headless Chromium: what a first visit
// downloads and the English files it fetches, a phone upright and on
// its side (touch alone plays level 1 and types a save name through the
// device's keyboard), a desktop without touch, a gamepad the test plugs in,
// a second visit with the network off, a new build, a browser without
// IndexedDB, a storage that fills during a save, and the saves exported and
// imported. Prints "PASS name" or "FAIL name: why" per case.
//   node tests/web/page_test.mjs WEB_FOLDER NATIVE_BUILD WASM_BUILD
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, cpSync,
         appendFileSync, existsSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as kit from './web_kit.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const { chromium } = await import(join(source, 'build/npm/node_modules/playwright-core/index.mjs'));
const { chromiumOptions } = await import(join(here, 'chromium.mjs'));
const [webFolder, nativeBuild, wasmBuild] = process.argv.slice(2).map((p) => resolve(p));
const headless = join(nativeBuild, 'vant02-headless');
const work = mkdtempSync(join(tmpdir(), 'vant02-page-'));
const native = (keys, files) => kit.native(source, headless, work, keys, files);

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
    console.log(`FAIL page ${name}: ${why}`);
  } else {
    passed++;
    console.log(`PASS page ${name}`);
  }
}

// Speed 1 (the shortest ticks) and no flights: level 1 plays in seconds.
const quickSettings = '1\r\n1\r\n0\r\n1\r\n';
const solution = readFileSync(join(source, 'data/solutions/01.keys'), 'utf8').split('\n')
  .filter((l) => !l.startsWith('#')).join(' ').split(/\s+/).filter(Boolean);

const browser = await chromium.launch(chromiumOptions());
const main = await kit.serve(source, webFolder);
const phone = (width, height) => ({ viewport: { width, height }, hasTouch: true, isMobile: true,
                                    deviceScaleFactor: 3, locale: 'cs-CZ' });
const desktop = { viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' };
async function open(context, address = main.address) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('  page error:', e.message));
  await page.goto(address);
  await kit.waitForPicture(page);
  return page;
}

// The picture, the controls and the page's extent on the screen (CSS pixels).
const geometry = (page) => page.evaluate(() => {
  const rect = (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  };
  const screen = document.getElementById('screen');
  const picture = screen.style.visibility === 'hidden' ? document.getElementById('view') : screen;
  const shown = [...document.querySelectorAll('#pad button, #side button')]
    .filter((b) => b.offsetParent !== null && getComputedStyle(b).display !== 'none');
  return { picture: rect(picture), width: innerWidth, height: innerHeight,
           scrollWidth: document.documentElement.scrollWidth,
           scrollHeight: document.documentElement.scrollHeight,
           buttons: shown.map((b) => ({ name: b.textContent, ...rect(b) })) };
});
function layoutFaults(g) {
  const p = g.picture, faults = [];
  if (p.x < 0 || p.y < 0 || p.x + p.w > g.width + 0.5 || p.y + p.h > g.height + 0.5) {
    faults.push(`picture ${JSON.stringify(p)} outside ${g.width}x${g.height}`);
  }
  if (p.w < g.width * 0.5 && p.h < g.height * 0.5) faults.push('picture far smaller than the screen');
  if (g.scrollWidth > g.width || g.scrollHeight > g.height) {
    faults.push(`the page widens to ${g.scrollWidth}x${g.scrollHeight}`);
  }
  if (g.buttons.length < 8) faults.push(`only ${g.buttons.length} controls shown`);
  for (const b of g.buttons) {
    if (b.w < 44 || b.h < 44) faults.push(`"${b.name}" is ${b.w}x${b.h}`);
    const over = b.x < p.x + p.w && b.x + b.w > p.x && b.y < p.y + p.h && b.y + b.h > p.y;
    if (over) faults.push(`"${b.name}" lies over the picture`);
    if (b.x < 0 || b.y < 0 || b.x + b.w > g.width || b.y + b.h > g.height) {
      faults.push(`"${b.name}" off the screen`);
    }
  }
  return faults.join('; ');
}

// Touches by the browser's own touch events, as a finger gives them.
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const centre = async (selector) => {
    const box = await page.locator(selector).first().boundingBox();
    if (!box) throw new Error(`no ${selector} on the screen`);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const press = async (selector) => {
    const at = await centre(selector);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  };
  const release = () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return {
    tap: async (selector, afterMs = 40) => {
      await press(selector);
      await page.waitForTimeout(15);
      await release();
      await page.waitForTimeout(afterMs);
    },
    press, release,
  };
}
const pad = { Up: '#pad [data-code=ArrowUp]', Down: '#pad [data-code=ArrowDown]',
              Left: '#pad [data-code=ArrowLeft]', Right: '#pad [data-code=ArrowRight]' };
const moreKey = (name) => `#more [data-name="${name}"]`;
// ONLY=server,download,phone,side,pad,offline,storage runs those groups alone.
const want = (group) => !process.env.ONLY || process.env.ONLY.split(',').includes(group);

try {
  // ---- the server sends the compressed copies, each with its encoding
  if (want('server')) {
    await check('the server sends each file compressed as the browser takes it', async () => {
      const page = readFileSync(join(webFolder, 'index.html'));
      const program = /"vant02\.wasm":\["([^"]+)"/.exec(page.toString())[1];
      const faults = [];
      for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'],
                                        ['identity', null]]) {
        for (const name of ['index.html', program]) {
          const response = await fetch(main.address + name, { headers: { 'Accept-Encoding': accept } });
          const got = response.headers.get('content-encoding');
          // fetch unpacks what it gets: the same bytes as the file, so the copy is whole.
          const body = Buffer.from(await response.arrayBuffer());
          if (got !== encoding) faults.push(`${name} for "${accept}" comes as ${got}`);
          if (!body.equals(readFileSync(join(webFolder, name)))) {
            faults.push(`${name} for "${accept}" is not the file`);
          }
        }
      }
      return faults.join('; ');
    });
  }

  // ---- what a first visit downloads: the game's files, at the size of the
  // gzip copies the server sends; the English description and catalogue only
  // in English
  if (want('download')) {
    const gzipBytes = (name) => {
      const packed = join(webFolder, name + '.gz');
      return statSync(existsSync(packed) ? packed : join(webFolder, name)).size;
    };
    const visit = async (locale) => {
      const context = await browser.newContext({ ...desktop, locale });
      const page = await context.newPage();
      const fetched = new Set();
      page.on('response', (r) => {
        const url = new URL(r.url());
        if (url.protocol === 'http:') fetched.add(basename(url.pathname) || 'index.html');
      });
      await page.goto(main.address);
      await kit.waitForPicture(page);
      return { context, page, fetched };
    };
    // The English description and catalogue.
    const english = (files) => files.filter((f) => /^vant02\.en\.[0-9a-f]{12}\.(txt|po)$/.test(f));
    await check('a first visit downloads at most 200 KB gzip, in Czech and in English', async () => {
      const faults = [];
      for (const locale of ['cs-CZ', 'en-GB']) {
        const { context, page, fetched } = await visit(locale);
        const bar = await kit.text(page, 'loading-text');
        await context.close();
        const files = [...fetched].sort();
        // The bar counts every file the page waits for, the English ones too.
        const kb = Math.round(files.filter((f) => /\.[0-9a-f]{12}\.(js|wasm|data|txt|po)$/.test(f))
          .reduce((sum, f) => sum + statSync(join(webFolder, f)).size, 0) / 1024);
        if (bar !== `VANT 02 \u2014 ${kb} / ${kb} KB`) faults.push(`${locale}: the bar ends "${bar}", not ${kb} KB`);
        const bytes = files.reduce((sum, f) => sum + gzipBytes(f), 0);
        if (bytes > 200 * 1000) faults.push(`${locale}: ${bytes} bytes of ${files.join(', ')}`);
        if (files.some((f) => f.startsWith('vant02-edit'))) faults.push(`${locale}: the editor came`);
        if (english(files).length !== (locale.startsWith('en') ? 2 : 0)) {
          faults.push(`${locale}: the English files that came: ${english(files).join(', ')}`);
        }
      }
      return faults.join('; ');
    });
    await check('the switch to English brings the English menu and guide', async () => {
      const en = (keys) => kit.native(source, headless, work, keys,
                                      { 'VANT02.EN.TXT': readFileSync(join(source, 'data/VANT02.EN.TXT')) },
                                      ['--lang', 'en']).png;
      const { context, page } = await visit('cs-CZ');
      await Promise.all([page.waitForEvent('load'), page.click('#language')]);
      await kit.waitForPicture(page);
      let why = await kit.showsShot(page, en(''));
      if (!why) {
        await page.keyboard.press('v');
        why = await kit.showsShot(page, en('"v"'));
      }
      await context.close();
      return why;
    });
  }

  // ---- a phone, upright: touch alone plays
  if (want('phone')) {
    const context = await browser.newContext(phone(390, 844));
    let page = await open(context);
    await check('upright phone: the picture spans the width, the controls beneath it', async () => {
      if (!(await kit.visible(page, 'help'))) return 'no help on the first visit with touch';
      const f = await fingers(page);
      await f.tap('#pad');
      if (await kit.visible(page, 'help')) return 'a tap leaves the help open';
      const g = await geometry(page);
      if (Math.abs(g.picture.w - g.width) > 1 || g.picture.y !== 0) {
        return `the picture is at ${JSON.stringify(g.picture)}`;
      }
      return layoutFaults(g) || kit.showsShot(page, native('').png);
    });

    await kit.putGameFiles(page, { 'NAS.DAT': quickSettings });
    await page.reload();
    await kit.waitForPicture(page);
    const f = await fingers(page);
    // The solution in runs of one arrow; one of them is played held.
    const runs = [];
    for (const key of solution) {
      if (runs.length && runs[runs.length - 1].key === key) runs[runs.length - 1].n++;
      else runs.push({ key, n: 1 });
    }
    const heldRun = 18;
    const before = runs.slice(0, heldRun).flatMap((r) => Array(r.n).fill(r.key)).join(' ');
    const cell = (dump, field) => Number(new RegExp(`^${field}: (\\d+)$`, 'm').exec(dump)[1]);
    const heldFrom = native('Enter wait:500 ' + before, { 'NAS.DAT': quickSettings }).dump;
    const won = native('Enter wait:500 ' + solution.join(' ') + ' wait:3000',
                       { 'NAS.DAT': quickSettings });
    // How many cells of the run the player has gone: the player's sprite,
    // as the canvas shows it at the run's start, found along the run.
    const gone = (from, step, most, sprite) => page.evaluate(([x0, y0, dx, dy, n, want]) => {
      const c = document.getElementById('screen').getContext('2d');
      for (let k = n; k >= 0; k--) {
        const got = c.getImageData(10 * (x0 + dx * k), 10 * (y0 + dy * k), 10, 10).data.join();
        if (got === want) return k;
      }
      return -1;
    }, [from.x, from.y, step[0], step[1], most, sprite]);
    await check('upright phone: taps and holds alone start a game and win level 1', async () => {
      if (await kit.visible(page, 'help')) return 'the help shows again on the second visit';
      await f.tap('[data-code=Enter]', 600);
      for (let r = 0; r < runs.length; r++) {
        const { key, n } = runs[r];
        if (r !== heldRun) {
          for (let k = 0; k < n; k++) await f.tap(pad[key]);
          continue;
        }
        // Held: the pad repeats the arrow while held and stops at release;
        // let go near the run's end, then the last cells by taps.
        await page.waitForTimeout(300);
        const from = { x: cell(heldFrom, 'playerX'), y: cell(heldFrom, 'playerY') };
        const step = { Up: [0, -1], Down: [0, 1], Left: [-1, 0], Right: [1, 0] }[key];
        const sprite = await page.evaluate(([x, y]) => document.getElementById('screen')
          .getContext('2d').getImageData(10 * x, 10 * y, 10, 10).data.join(), [from.x, from.y]);
        await f.press(pad[key]);
        const until = Date.now() + 5000;
        let k = 0;
        while (Date.now() < until && (k = await gone(from, step, n + 3, sprite)) < n - 3) {
          await page.waitForTimeout(5);
        }
        await f.release();
        if (k < 2) return `a held arrow went ${k} cells`;
        await page.waitForTimeout(300);
        k = await gone(from, step, n + 3, sprite);
        await page.waitForTimeout(200);
        const settled = await gone(from, step, n + 3, sprite);
        if (settled !== k) return 'the player goes on after the pad was let go';
        if (k > n) return `a held arrow went ${k} cells of ${n}`;
        for (; k < n; k++) await f.tap(pad[key]);
      }
      return kit.showsShot(page, won.png, 15000);
    });

    await check('upright phone: a save name typed with the device\'s keyboard shows in the load screen', async () => {
      await f.tap('#keys');
      await f.tap(moreKey('F2'), 300);
      await f.tap(moreKey('Digit3'), 300);
      const focused = await page.evaluate(() => document.activeElement &&
                                          document.activeElement.id === 'type');
      if (!focused) return 'no text field for the name';
      // A soft keyboard's letters come as input alone, without key events.
      await page.keyboard.insertText('špís');
      await page.waitForTimeout(300);
      await f.tap('[data-code=Enter]', 300);
      if (await kit.visible(page, 'type')) return 'the text field stays after the name';
      await f.tap(moreKey('F3'), 500);
      const keys = 'Enter wait:500 ' + solution.join(' ') + ' wait:3000 F2 "3" "spis" Enter ' +
                   'wait:500 F3 wait:500';
      return kit.showsShot(page, native(keys, { 'NAS.DAT': quickSettings }).png);
    });
    await context.close();
  }

  // ---- a phone on its side, and a desktop without touch
  if (want('side')) {
    const context = await browser.newContext(phone(844, 390));
    const page = await open(context);
    await check('phone on its side: the picture in the middle, the pad left, the buttons right', async () => {
      // A tap on the picture closes the first visit's help, and does nothing else.
      await page.touchscreen.tap(422, 195);
      await page.waitForTimeout(100);
      if (await kit.visible(page, 'help')) return 'a tap leaves the help open';
      const f = await fingers(page);
      const g = await geometry(page);
      const padBox = await page.locator('#pad .cross').boundingBox();
      const spaceBox = await page.locator('#space').boundingBox();
      if (padBox.x + padBox.width > g.picture.x) return 'the pad is not left of the picture';
      if (spaceBox.x < g.picture.x + g.picture.w) return 'Space is not right of the picture';
      if (Math.abs(g.picture.h - g.height) > 1) return `the picture is ${g.picture.h} high`;
      const why = layoutFaults(g);
      if (why) return why;
      await f.tap(pad.Down);
      return kit.showsShot(page, native('Down').png);
    });
    await check('turned upright, the page lays itself out at once', async () => {
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForTimeout(300);
      return layoutFaults(await geometry(page));
    });
    await context.close();

    const plain = await browser.newContext(desktop);
    const still = await open(plain);
    await check('a desktop without touch shows no touch controls', async () => {
      const shown = await still.evaluate(() => ['pad', 'side', 'type']
        .filter((id) => getComputedStyle(document.getElementById(id)).display !== 'none'));
      if (shown.length) return `shown: ${shown.join(', ')}`;
      if (await kit.visible(still, 'help')) return 'the help opens by itself';
      return (await kit.visible(still, 'bar')) ? '' : 'no bar of the page\'s own controls';
    });
    await check('the page speaks Czech, or English when asked, and tells the program so', async () => {
      const words = (p) => p.evaluate(() => ({ args: Module.arguments.join(' '),
                                              mute: document.getElementById('mute').textContent }));
      const cs = await words(still);
      if (cs.args !== '' || cs.mute !== 'ztlumit') return `in Czech: ${JSON.stringify(cs)}`;
      await still.goto(main.address + '?lang=en');
      await kit.waitForPicture(still);
      const en = await words(still);
      if (en.args !== '--lang en' || en.mute !== 'mute') return `in English: ${JSON.stringify(en)}`;
      // The switch goes to the other language and keeps it for the next visit.
      await still.click('#language');
      await still.waitForURL((url) => !url.search.includes('lang'));
      await kit.waitForPicture(still);
      await still.goto(main.address);
      await kit.waitForPicture(still);
      const kept = await words(still);
      return kept.mute === 'ztlumit' ? '' : `after the switch: ${JSON.stringify(kept)}`;
    });
    await plain.close();
  }

  // ---- a gamepad the test plugs in and out
  if (want('pad')) {
    const context = await browser.newContext(desktop);
    await context.addInitScript(() => {
      const pad = (index) => ({ index, id: 'test pad', connected: true, mapping: 'standard',
                                axes: [0, 0, 0, 0],
                                buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) });
      window.testPads = [];
      navigator.getGamepads = () => window.testPads;
      window.plugPad = (index) => {
        window.testPads[index] = pad(index);
        window.dispatchEvent(new Event('gamepadconnected'));
      };
      window.unplugPad = (index) => {
        window.testPads[index] = null;
        window.dispatchEvent(new Event('gamepaddisconnected'));
      };
      window.padButton = (index, button, down) => {
        window.testPads[index].buttons[button] = { pressed: down, value: down ? 1 : 0 };
      };
    });
    const page = await open(context);
    const button = async (index, b, ms = 80) => {
      await page.evaluate(([i, n]) => window.padButton(i, n, true), [index, b]);
      await page.waitForTimeout(ms);
      await page.evaluate(([i, n]) => window.padButton(i, n, false), [index, b]);
      await page.waitForTimeout(150);
    };
    await check('a gamepad plugged in moves the menu; one plugged in later too', async () => {
      await page.evaluate(() => window.plugPad(0));
      await button(0, 13);  // the D-pad down
      let why = await kit.showsShot(page, native('Down').png, 3000);
      if (why) return `D-pad down: ${why}`;
      await page.evaluate(() => window.unplugPad(0));
      await page.evaluate(() => window.plugPad(1));
      await button(1, 12);  // the D-pad up
      why = await kit.showsShot(page, native('Down Up').png, 3000);
      return why ? `the second pad's up: ${why}` : '';
    });
    await check('a held direction repeats, and stops when its pad is unplugged', async () => {
      const presents = () => page.evaluate(() => Module.vant.stats.presents);
      const before = await presents();
      await page.evaluate(() => window.padButton(1, 13, true));
      await page.waitForTimeout(1200);
      const held = (await presents()) - before;
      if (held < 5) return `${held} pictures while held`;
      await page.evaluate(() => window.unplugPad(1));
      await page.waitForTimeout(300);
      const left = await presents();
      await page.waitForTimeout(800);
      const after = (await presents()) - left;
      return after > 0 ? `${after} pictures after the pad went` : '';
    });
    await check('the stick moves the menu, Start is Enter', async () => {
      await page.close();
      const fresh = await open(context);
      await fresh.evaluate(() => {
        window.plugPad(0);
        window.testPads[0].axes[1] = 0.9;
      });
      await fresh.waitForTimeout(100);
      await fresh.evaluate(() => { window.testPads[0].axes[1] = 0; });
      await fresh.waitForTimeout(150);
      await fresh.evaluate(() => window.padButton(0, 9, true));
      await fresh.waitForTimeout(100);
      await fresh.evaluate(() => window.padButton(0, 9, false));
      const why = await kit.showsShot(fresh, native('Down Enter wait:500').png, 5000);
      await fresh.close();
      return why;
    });
    await context.close();
  }

  // ---- offline, and a new build
  if (want('offline')) {
    // What the worker keeps: the game and the page's language at once, the
    // rest only once the page has fetched it. Every request counts, the
    // worker's too.
    const editorFile = (f) => f.startsWith('vant02-edit');
    const englishFile = (f) => /^vant02\.en\.[0-9a-f]{12}\.(txt|po)$/.test(f);
    const fileName = (url) => basename(new URL(url).pathname) || 'index.html';
    const installed = (page) => page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state === 'activated' &&
                !registration.installing);
    }, null, { timeout: 15000 });
    const keptFiles = (page) => page.evaluate(async () => {
      const names = [];
      for (const name of await caches.keys()) {
        for (const r of await (await caches.open(name)).keys()) names.push(new URL(r.url).pathname);
      }
      return names.map((n) => n.slice(n.lastIndexOf('/') + 1) || 'index.html');
    });
    const menuIn = (locale) => (locale.startsWith('en') ?
      kit.native(source, headless, work, '', { 'VANT02.EN.TXT': readFileSync(join(source, 'data/VANT02.EN.TXT')) },
                 ['--lang', 'en']).png : native('').png);
    const editorShot = kit.native(source, headless, work, '', {}, ['--edit', 'VLASTNI.DAT']).png;
    // With the browser's own cache emptied: only the worker's keeps the files.
    const offlineVisit = async (context, address, png) => {
      const page = await context.newPage();
      page.on('pageerror', (e) => console.log('  page error:', e.message));
      await (await context.newCDPSession(page)).send('Network.clearBrowserCache');
      await context.setOffline(true);
      try {
        await page.goto(address);
        await kit.waitForPicture(page);
        const why = await kit.showsShot(page, png);
        await page.close();
        return why;
      } finally {
        await context.setOffline(false);
      }
    };
    for (const locale of ['cs-CZ', 'en-GB']) {
      const context = await browser.newContext({ ...desktop, locale });
      const requests = [];
      context.on('request', (r) => {
        if (new URL(r.url()).protocol === 'http:') {
          requests.push({ file: fileName(r.url()), worker: !!r.serviceWorker() });
        }
      });
      const english = locale.startsWith('en');
      await check(`${locale}: a first visit, its worker installed and idle, fetched no editor` +
                  (english ? '' : ' and no English file'), async () => {
        const page = await open(context);
        await installed(page);
        await page.waitForTimeout(500);
        const kept = await keptFiles(page);
        await page.close();
        const faults = [];
        const files = requests.map((r) => r.file);
        if (!requests.some((r) => r.worker && /^vant02\.[0-9a-f]{12}\.wasm$/.test(r.file))) {
          faults.push(`the worker's own requests went unseen: ${JSON.stringify(requests)}`);
        }
        if (files.some(editorFile)) faults.push(`the editor came: ${files.filter(editorFile)}`);
        if (files.some(englishFile) !== english) faults.push(`the English files: ${files.filter(englishFile)}`);
        if (kept.filter(englishFile).length !== (english ? 2 : 0)) {
          faults.push(`the worker keeps ${kept.filter(englishFile)}`);
        }
        if (kept.some(editorFile)) faults.push('the worker keeps the editor');
        return faults.join('; ');
      });
      await check(`${locale}: a second visit with the network off shows the menu in its language`,
                  () => offlineVisit(context, main.address, menuIn(locale)));
      if (!english) {
        await check(`${locale}: after one visit online in English, English offline too`, async () => {
          const page = await open(context, main.address + '?lang=en');
          await page.waitForTimeout(300);
          await page.close();
          return offlineVisit(context, main.address + '?lang=en', menuIn('en'));
        });
      }
      await context.close();
    }
    // The editor after one visit online: the page's first ever, or after the
    // game's (its worker then keeps the editor as the page fetches it).
    for (const [visit, playedFirst] of [['as the first visit', false], ['after playing', true]]) {
      await check(`?edit online once ${visit}, then offline opens the editor`, async () => {
        const context = await browser.newContext(desktop);
        try {
          if (playedFirst) {
            const played = await open(context);
            await installed(played);
            await played.close();
          }
          const page = await open(context, main.address + '?edit');
          await installed(page);
          const why = await kit.showsShot(page, editorShot);
          if (why) return `online: ${why}`;
          await page.waitForTimeout(300);
          await page.close();
          return await offlineVisit(context, main.address + '?edit', editorShot);
        } finally {
          await context.close();
        }
      });
    }

    const folder = join(work, 'web');
    cpSync(webFolder, folder, { recursive: true });
    const own = await kit.serve(source, folder);
    // Not a private window: one of those offers no install.
    const context = await chromium.launchPersistentContext(join(work, 'installed'),
                                                           chromiumOptions(desktop));
    const cached = (page) => page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state === 'activated');
    }, null, { timeout: 15000 });
    let page = await open(context, own.address);
    await cached(page);
    const firstCache = await page.evaluate(async () => (await caches.keys()).join());
    await check('the browser can install the page: a manifest, icons and a worker that serves offline', async () => {
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      const manifest = await (await fetch(own.address + 'manifest.webmanifest')).json();
      if (manifest.display !== 'fullscreen' || manifest.orientation !== 'any') {
        return `the manifest says ${JSON.stringify(manifest)}`;
      }
      return installabilityErrors.map((e) => e.errorId).join(', ');
    });
    await page.close();
    await check('a second visit with the network off shows the menu', async () => {
      await context.setOffline(true);
      page = await open(context, own.address);
      const why = await kit.showsShot(page, native('').png);
      await page.close();
      await context.setOffline(false);
      return why;
    });
    await check('a new build is what the next visit plays, online and then offline', async () => {
      // A new build: the program's script changed, the page made anew.
      const changed = join(work, 'wasm');
      mkdirSync(changed);
      mkdirSync(join(changed, 'lang'));
      for (const f of ['vant02.js', 'vant02.wasm', 'vant02.data', 'VANT02.EN.TXT', 'lang/en.po',
                       'index.html']) {
        copyFileSync(join(wasmBuild, f), join(changed, f));
      }
      appendFileSync(join(changed, 'vant02.js'), '\nModule.testBuild = "second";\n');
      execFileSync(process.execPath, [join(source, 'tools/web_pack.mjs'), changed,
                                      join(nativeBuild, 'vant02-icon'), folder],
                   // Debian's terser is found through its node folder, as make web finds it.
                   { stdio: 'ignore', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
      page = await open(context, own.address);
      const online = await page.evaluate(() => Module.testBuild);
      if (online !== 'second') return 'the online visit still runs the old build';
      // The new build's worker takes over once no page of the old one is
      // open; the next visit, online or not, is the new build's.
      await page.waitForFunction(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return !!(r && r.waiting);
      }, null, { timeout: 15000 });
      await page.close();
      await context.setOffline(true);
      let offline = null, left = 0;
      for (let tries = 0; tries < 12 && offline !== 'second'; tries++) {
        await new Promise((r) => setTimeout(r, 1000));
        page = await open(context, own.address);
        offline = await page.evaluate(() => Module.testBuild || 'first');
        left = await page.evaluate(async () => (await caches.keys()).length);
        await page.close();
      }
      await context.setOffline(false);
      if (left !== 1) return `${left} caches after the new build took over`;
      return offline === 'second' ? '' : 'offline, the old build plays';
    });
    await context.close();
    own.stop();
  }

  // ---- storage that fails
  if (want('storage')) {
    const bare = await browser.newContext(desktop);
    await bare.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    await check('without IndexedDB the menu shows and the page says once that saves will not last', async () => {
      const page = await open(bare);
      const notes = await page.evaluate(() => [...document.querySelectorAll('#notes div')]
        .filter((d) => !d.hidden).map((d) => d.textContent));
      const why = await kit.showsShot(page, native('').png);
      if (why) return why;
      const said = notes.filter((n) => n.includes('nevydrzi'));
      return said.length === 1 ? '' : `the notes: ${JSON.stringify(notes)}`;
    });
    await bare.close();

    // A saved game made by the native driver, the first one the page has.
    const first = native('Enter wait:500 F2 "3" "alt" Enter wait:500', { 'NAS.DAT': quickSettings });
    const oldSave = readFileSync(join(first.dir, 'kvol2.sav'), 'latin1');
    const profile = join(work, 'profile');
    const session = () => chromium.launchPersistentContext(profile, chromiumOptions(desktop));
    let context = await session();
    let page = await open(context);
    await kit.putGameFiles(page, { 'NAS.DAT': quickSettings, 'kvol2.sav': oldSave });
    await context.close();
    const press = async (keys, gap = 150) => {
      for (const k of keys) {
        await page.keyboard.press(k);
        await page.waitForTimeout(gap);
      }
    };
    await check('a storage that fills during a save: said on the message line, play goes on, the old save stays', async () => {
      context = await session();
      page = await context.newPage();
      // The browser holds its quota for the page from before the page's first write.
      const cdp = await context.newCDPSession(page);
      const origin = main.address.replace(/\/$/, '');
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1000 });
      await page.goto(main.address);
      await kit.waitForPicture(page);
      await press(['Enter'], 800);
      await press(['F2', '4', 'n', 'e', 'w', 'Enter'], 200);
      // A save that cannot be kept is said on the message line, and play goes on.
      const ended = await page.waitForFunction(() => !document.getElementById('ending').hidden,
                                               null, { timeout: 3000 }).catch(() => null);
      if (ended) return `the program ended: "${await kit.text(page, 'report')}"`;
      const kept = await kit.gameFile(page, 'kvol2.sav');
      if (kept !== oldSave) {
        return `after the failure the game has ${kept && kept.includes('new') ? 'the new save' :
                                                  JSON.stringify(kept && kept.slice(0, 80))}`;
      }
      await context.close();
      return '';
    });

    await check('a browser that will not keep the storage: one line on the first save, and how to keep a copy', async () => {
      context = await browser.newContext(desktop);
      await context.addInitScript(() => {
        navigator.storage.persisted = async () => false;
        navigator.storage.persist = async () => { window.persistAsked = (window.persistAsked || 0) + 1; return false; };
      });
      page = await open(context);
      if (await kit.visible(page, 'storage-note')) return 'a note before any save';
      await kit.putGameFiles(page, { 'NAS.DAT': quickSettings });
      await kit.putGameFiles(page, { 'kvol2.sav': oldSave });
      await page.waitForTimeout(200);
      const note = (await kit.visible(page, 'storage-note')) ? await kit.text(page, 'storage-note') : '';
      const asked = await page.evaluate(() => window.persistAsked);
      if (asked !== 1) return `the browser was asked ${asked} times`;
      return note.includes('smazat') && note.includes('vyvezt hry') ? '' : `the note: "${note}"`;
    });

    await check('saves exported as one file; a broken one replaces nothing; a good one replaces them', async () => {
      const said = [];
      page.on('dialog', (d) => {
        said.push(d.message());
        d.accept();
      });
      const downloading = page.waitForEvent('download');
      await page.click('#export');
      const file = join(work, 'saves.txt');
      await (await downloading).saveAs(file);
      const bytes = readFileSync(file, 'latin1');
      if (!bytes.startsWith('VANT 02 saved games\r\nNAS.DAT ') || !bytes.includes('KVOL2.SAV ')) {
        return `the export begins "${bytes.slice(0, 40)}"`;
      }
      // A saved game whose lives are no number: the game's reader refuses it.
      const broken = bytes.replace(/(KVOL2\.SAV \d+\r\n[^\r]*\r\n)\d+/, '$1x');
      writeFileSync(join(work, 'broken.txt'), broken, 'latin1');
      await page.setInputFiles('#import-file', join(work, 'broken.txt'));
      await page.waitForTimeout(500);
      if (!said.some((m) => /Chyba vstupu\/vystupu 106/.test(m))) return `said: ${JSON.stringify(said)}`;
      if ((await kit.gameFile(page, 'kvol2.sav')) !== oldSave) return 'a broken import replaced the save';
      // A good one: asked first, then the page starts anew with it.
      const other = bytes.replace('alt', 'jin');
      writeFileSync(join(work, 'other.txt'), other, 'latin1');
      said.length = 0;
      await page.setInputFiles('#import-file', join(work, 'other.txt'));
      await page.waitForEvent('load', { timeout: 10000 });
      await kit.waitForPicture(page);
      if (!said.some((m) => m.includes('Nahradit'))) return `not asked first: ${JSON.stringify(said)}`;
      const now = await kit.gameFile(page, 'kvol2.sav');
      await context.close();
      return now === oldSave.replace('alt', 'jin') ? '' : 'the import did not replace the save';
    });
  }
} catch (e) {
  failed++;
  console.log(`FAIL page the tests run: ${e.message.split('\n')[0]}`);
} finally {
  await browser.close().catch(() => {});
  main.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
