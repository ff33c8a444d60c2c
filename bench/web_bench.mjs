// SPDX-License-Identifier: GPL-2.0-or-later
// The page's figures in headless Chromium, each against its target: load to
// the first menu picture, what the page downloads (gzip, part by part, and
// the wasm's sections), the loading bar and the first menu on "fast 3G", the tick pace on
// level 1 (tickDelay 100), main-thread busy time in play and in the menu, key
// to picture in play, and Tone to sound.
//   node bench/web_bench.mjs WEB_FOLDER
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = await import(join(source, 'build/npm/node_modules/playwright-core/index.mjs'));
const { chromiumOptions } = await import(join(source, 'tests/web/chromium.mjs'));
const webFolder = resolve(process.argv[2] || 'build/web');
const work = mkdtempSync(join(tmpdir(), 'vant02-bench-'));

const server = spawn(process.execPath, [join(source, 'tools/web_server.mjs'), webFolder, '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((done) => server.stdout.on('data', (t) => {
  const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(t.toString());
  if (m) done(m[0]);
}));
const browser = await chromium.launch(chromiumOptions());

// The sizes of a wasm file's sections, as "code 123 KB, data 45 KB, ...".
function wasmSections(bytes) {
  const names = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export',
                 'start', 'element', 'code', 'data', 'datacount'];
  const sizes = new Map();
  let at = 8;
  const leb = () => {
    let value = 0, shift = 0, byte;
    do {
      byte = bytes[at++];
      value += (byte & 127) * 2 ** shift;
      shift += 7;
    } while (byte & 128);
    return value;
  };
  while (at < bytes.length) {
    const name = names[bytes[at++]] || 'other';
    const size = leb();
    sizes.set(name, (sizes.get(name) || 0) + size);
    at += size;
  }
  return [...sizes].sort((a, b) => b[1] - a[1]).map(([n, s]) => `${n} ${(s / 1024).toFixed(1)} KB`)
    .join(', ');
}

let met = true;
function figure(name, value, unit, target, ok) {
  met &&= ok;
  console.log(`${ok ? 'met   ' : 'MISSED'} ${name}: ${value} ${unit} (target ${target})`);
}
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function freshPage() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' });
  const page = await context.newPage();
  const files = new Set();
  // What came from the server; the page's own blob: and data: addresses are no download.
  page.on('response', (r) => {
    const url = new URL(r.url());
    if (url.protocol === 'http:') files.add(basename(url.pathname) || 'index.html');
  });
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.vant && Module.vant.stats.presents > 0);
  return { context, page, files };
}
async function busyRatio(page, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await wait(ms);
  return ((await task()) - before) / (ms / 1000);
}

try {
  // Load: three fresh visits, the median.
  const loads = [];
  let downloaded = null;
  for (let i = 0; i < 3; i++) {
    const { context, page, files } = await freshPage();
    loads.push(await page.evaluate(() => Module.vant.stats.firstPictureMs));
    downloaded ??= [...files];
    await context.close();
  }
  loads.sort((a, b) => a - b);
  figure('page load to the first menu picture', loads[1].toFixed(0), 'ms', '<= 1000',
         loads[1] <= 1000);
  // What a first visit downloads, each part gzip (as the server sends it to a
  // browser without brotli), and brotli (what Chromium gets).
  const kb = (n) => (n / 1024).toFixed(1);
  const part = (f, pack) => pack(readFileSync(join(webFolder, f))).length;
  const gz = (b) => gzipSync(b, { level: 9 }), br = (b) => brotliCompressSync(b);
  const parts = downloaded.sort().map((f) => `${f.replace(/\.[0-9a-f]{12}\./, '.')} ${kb(part(f, gz))}`);
  const bytes = downloaded.reduce((sum, f) => sum + part(f, gz), 0);
  const brotli = downloaded.reduce((sum, f) => sum + part(f, br), 0);
  figure(`download, gzip (${parts.join(', ')} KB; brotli ${kb(brotli)} KB)`, kb(bytes), 'KB',
         '<= 200', bytes <= 200 * 1024);
  const program = downloaded.find((f) => f.endsWith('.wasm'));
  console.log(`       the wasm's sections: ${wasmSections(readFileSync(join(webFolder, program)))}`);

  // A first visit on "fast 3G": the loading bar at once, the menu soon; in
  // English too, whose page fetches its catalogue and description after the program.
  for (const locale of ['cs-CZ', 'en-GB']) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    await page.goto(address);
    await page.waitForFunction(() => window.Module && Module.vant && Module.vant.stats.presents > 0,
                               null, { timeout: 30000 });
    const t = await page.evaluate(() => ({
      paint: (performance.getEntriesByName('first-paint')[0] || { startTime: 0 }).startTime,
      bar: window.vantLoading.shownMs, bytes: window.vantLoading.firstBytesMs,
      menu: Module.vant.stats.firstPictureMs }));
    const where = locale === 'cs-CZ' ? 'fast 3G' : 'fast 3G in English';
    figure(`${where}: the loading bar after the first paint`, (t.bar - t.paint).toFixed(0),
           `ms (first bytes on it ${t.bytes.toFixed(0)} ms)`, '<= 100', t.bar - t.paint <= 100);
    figure(`${where}: the first menu picture`, t.menu.toFixed(0), 'ms', '<= 2500', t.menu <= 2500);
    await context.close();
  }

  const { context, page } = await freshPage();
  await wait(500);
  const menuBusy = await busyRatio(page, 5000);
  figure('main-thread busy time in the menu', (100 * menuBusy).toFixed(2), '%', '<= 2',
         menuBusy <= 0.02);

  // The menu answers a key at once: its bar moves with Down and Up.
  const menuLatencies = await page.evaluate(async () => {
    const vant = Module.vant, show = vant.present, took = [];
    let keyAt = null;
    const mark = () => { keyAt = performance.now(); };
    window.addEventListener('keydown', mark, true);
    vant.present = (...args) => {
      show(...args);
      if (keyAt !== null) took.push(performance.now() - keyAt);
      keyAt = null;
    };
    for (let i = 0; i < 10; i++) {
      const key = i % 2 ? 'ArrowUp' : 'ArrowDown';
      window.dispatchEvent(new KeyboardEvent('keydown', { key, code: key, bubbles: true }));
      await new Promise((r) => setTimeout(r, 60 + 7 * i));
    }
    window.removeEventListener('keydown', mark, true);
    vant.present = show;
    return took;
  });
  const menuWorst = Math.max(...menuLatencies);
  figure(`key to picture in the menu (${menuLatencies.length} keys)`, menuWorst.toFixed(0),
         'ms worst', '<= one frame, 17', menuWorst <= 17 && menuLatencies.length === 10);

  // Level 1 with its helicopter: the ticks once it has landed.
  await page.keyboard.press('Enter');
  await wait(9000);
  const playBusy = await busyRatio(page, 5000);
  figure('main-thread busy time in play on level 1', (100 * playBusy).toFixed(2), '%', '<= 5',
         playBusy <= 0.05);
  await page.evaluate(() => { Module.vant.stats.waits.length = 0; });
  await wait(10600);
  const ticks = (await page.evaluate(() => Module.vant.stats.waits))
    .filter(([, ms]) => ms === 100).map(([at]) => at).slice(0, 101);
  const gaps = ticks.slice(1).map((t, i) => t - ticks[i]);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const drift = ticks[ticks.length - 1] - ticks[0] - 100 * gaps.length;
  figure(`tick pace over ${gaps.length} ticks of 100 ms`, mean.toFixed(2), 'ms mean',
         'within 1%', Math.abs(mean - 100) <= 1 && gaps.length >= 100);
  figure('tick drift over those ticks', drift.toFixed(1), 'ms', 'none (within one tick)',
         Math.abs(drift) < 100);

  // Key to picture: from the key event to the first picture after it. "c"
  // opens the code box, a key of one character, which the tick reads after its
  // wait (an arrow is two characters, 0 and its scan code: one tick more).
  await page.evaluate(() => {
    const vant = Module.vant, show = vant.present;
    window.latencies = [];
    window.keyAt = null;
    window.addEventListener('keydown', (e) => {
      if (e.key === 'c') window.keyAt = performance.now();
    }, true);
    vant.present = (...args) => {
      show(...args);
      if (window.keyAt !== null) {
        window.latencies.push(performance.now() - window.keyAt);
        window.keyAt = null;
      }
    };
  });
  for (let i = 0; i < 8; i++) {
    await wait(37 * (i + 1));  // a different moment of the tick each time
    await page.keyboard.press('c');
    await wait(400);
    await page.keyboard.press('Enter');
    await wait(400);
  }
  const latencies = await page.evaluate(() => window.latencies);
  const worst = Math.max(...latencies);
  const meanLatency = latencies.reduce((a, b) => a + b, 0) / latencies.length;
  figure(`key to picture in play (${latencies.length} keys)`,
         `mean ${meanLatency.toFixed(0)}, worst ${worst.toFixed(0)}`, 'ms',
         '<= one tick and one frame, 117', worst <= 117);
  await context.close();

  // Tone to sound: the logo's first tone, from the program's Tone to the
  // first samples the page's audio graph carries, plus the output's latency.
  const logo = await freshPage();
  await logo.page.mouse.click(5, 5);  // sound starts with a click
  await wait(300);
  await logo.page.keyboard.press('o');
  const heard = await logo.page.evaluate(async () => {
    const vant = Module.vant, a = vant.analyser();
    a.fftSize = 256;
    const samples = new Float32Array(a.fftSize);
    const until = performance.now() + 3000;
    while (performance.now() < until) {
      a.getFloatTimeDomainData(samples);
      if (samples.some((s) => Math.abs(s) > 0.01) && vant.stats.tones.length) {
        // The analyser holds the last 256 samples: the sound began up to that long ago.
        const now = performance.now() - (a.fftSize / vant.audio().sampleRate) * 1000;
        return { latency: now - vant.stats.tones[0], output: (vant.audio().outputLatency || 0) * 1000 };
      }
      await new Promise((r) => setTimeout(r, 2));
    }
    return null;
  });
  await logo.context.close();
  if (!heard) {
    figure('Tone to sound', 'nothing heard', '', '<= 50 ms', false);
  } else {
    const total = heard.latency + heard.output;
    figure('Tone to sound', `${total.toFixed(0)} (of it ${heard.output.toFixed(0)} output)`,
           'ms', '<= 50', total <= 50);
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(work, { recursive: true, force: true });
}
process.exit(met ? 0 : 1);
