// SPDX-License-Identifier: GPL-2.0-or-later
// The page in headless Chromium, served from 127.0.0.1 by the project's own
// server: its canvas shows exactly what vant02-headless --shot shows at the
// same moment, keys play, saves last across a browser restart, the logo's
// 1000 Hz tone sounds, and the page handles the end of the program, a corrupt
// saved game and a second tab. Prints "PASS name" or "FAIL name: why" per case.
//   node tests/web/browser_test.mjs WEB_FOLDER NATIVE_HEADLESS
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const { chromium } = await import(join(source, 'build/npm/node_modules/playwright-core/index.mjs'));
const { chromiumOptions } = await import(join(here, 'chromium.mjs'));
const kit = await import(join(here, 'web_kit.mjs'));
const [webFolder, headless] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), 'vant02-web-'));
const profile = join(work, 'profile');

// ---- the native driver: the same moment as a PNG, or its dump and report
const native = (keys, files = {}, extra = []) => kit.native(source, headless, work, keys, files, extra);

// ---- the server, started and stopped here
const server = await kit.serve(source, webFolder);
const address = server.address;

let passed = 0, failed = 0;
function report(name, why) {
  if (why) {
    failed++;
    console.log(`FAIL browser ${name}: ${why}`);
  } else {
    passed++;
    console.log(`PASS browser ${name}`);
  }
}
async function check(name, body) {
  try {
    report(name, await body());
  } catch (e) {
    report(name, e.message.split('\n')[0]);
  }
}

async function openBrowser() {
  // A Czech browser: the page follows the browser's language, and the game
  // it is held against is the Czech one.
  return chromium.launchPersistentContext(
    profile, chromiumOptions({ viewport: { width: 1280, height: 960 }, locale: 'cs-CZ' }));
}
async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  page.on('dialog', (d) => d.accept());
  await page.goto(address);
  return page;
}
const presents = (page) => page.evaluate(() => (window.Module && Module.vant ?
                                                Module.vant.stats.presents : 0));
const { waitForPicture, differences, showsShot } = kit;

async function press(page, keys, gapMs = 120) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.waitForTimeout(gapMs);
  }
}
const visible = (page, id) => page.evaluate((i) => !document.getElementById(i).hidden, id);
const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
const { gameFile } = kit;

// The farewell listing as the terminal shows it, from the native dump's text screen.
function terminalText(dump) {
  const rows = dump.split('\ntext:\n')[1].split('\n').slice(0, 25);
  const lines = rows.map((r) => [...r].map((c) => {
    const code = c.charCodeAt(0);
    return code >= 32 && code < 127 ? c : (code === 0 ? ' ' : '?');
  }).join('').replace(/ +$/, ''));
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  return lines.join('\n') + '\n';
}

const saveKeys = ['F2', '3', 's', 'p', 'i', 's', 'Enter'];
const walkKeys = 'Enter wait:9000 Right wait:250 Right wait:250 Right wait:250 Down wait:250 Down ' +
                 'wait:1500';
let context = await openBrowser();
try {
  const page = await openPage(context);
  await waitForPicture(page);

  await check('the first menu is the native picture', async () => {
    // The hint stands exactly while the browser holds sound back for a key (a
    // busy browser may have let it start, and a paused page hides it).
    const waiting = await page.evaluate(() => !Module.vant.audioRunning() && !Module.vant.paused() &&
                                              !!Module.vant.audio());
    if (waiting !== (await visible(page, 'sound-hint'))) {
      return waiting ? 'no hint that sound starts with a key' : 'a sound hint while sound plays';
    }
    return showsShot(page, native('').png);
  });

  await check('a second tab says the game is open elsewhere', async () => {
    const second = await openPage(context);
    await second.waitForTimeout(1500);
    const refused = (await visible(second, 'lock-note')) && (await presents(second)) === 0;
    const said = await text(second, 'lock-note');
    await second.close();
    return refused ? '' : `the second tab ran (note: "${said}")`;
  });

  await check('Enter starts a new game: the first picture of level 1', async () => {
    await press(page, ['Enter']);
    const why = await showsShot(page, native('Enter wait:9000').png, 15000);
    if (why) return why;
    if (await visible(page, 'sound-hint')) return 'the sound hint stays after a key';
    return '';
  });

  await check('typed keys walk the player', async () => {
    await press(page, ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown'], 250);
    return showsShot(page, native(walkKeys).png);
  });

  await check('the Pause key and a hidden page hold the game', async () => {
    const waits = () => page.evaluate(() => Module.vant.stats.waits.length &&
                                      Module.vant.stats.waits[Module.vant.stats.waits.length - 1][0]);
    const ticking = async () => {
      const before = await waits();
      await page.waitForTimeout(400);
      return (await waits()) !== before;
    };
    if (!(await ticking())) return 'the game does not tick to begin with';
    await press(page, ['Pause']);
    if (!(await visible(page, 'banner'))) return 'no "PAUZA" shown';
    if (await ticking()) return 'the game ticks on while paused';
    await press(page, ['Pause']);
    if (!(await ticking())) return 'the game stays paused after a second Pause';
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    const heldWhileHidden = !(await ticking());
    await hide(false);
    if (!heldWhileHidden) return 'the game ticks on while the page is hidden';
    // As a minimised window, the page stays paused until a key, which the game never sees.
    if (await ticking()) return 'the game goes on by itself once the page is back';
    const shown = await differences(page, native(walkKeys).png);
    await press(page, ['ArrowLeft']);
    if (!(await ticking())) return 'a key does not end the pause';
    if (await visible(page, 'banner')) return '"PAUZA" stays';
    return (await showsShot(page, native(walkKeys).png, 2000)) ||
           (shown ? 'the picture changed while paused' : '');
  });

  await check('F2 saves the game under a typed name', async () => {
    await press(page, saveKeys, 200);
    await page.waitForTimeout(1000);
    const saved = await gameFile(page, 'kvol2.sav');
    return saved && saved.includes('spis') ? '' : 'no KVOL2.SAV holding "spis"';
  });

  await check('the logo sounds its 1000 Hz step', async () => {
    await press(page, ['q']);
    await page.waitForTimeout(3500);
    await page.evaluate(() => {
      const a = Module.vant.analyser();
      a.fftSize = 8192;
      a.smoothingTimeConstant = 0;
      window.peaks = [];
      window.loudest = 0;
      const bins = new Float32Array(a.frequencyBinCount);
      const wave = new Float32Array(a.fftSize);
      const started = performance.now();
      const look = () => {
        a.getFloatFrequencyData(bins);
        a.getFloatTimeDomainData(wave);
        let loudest = 0;
        for (const s of wave) loudest = Math.max(loudest, Math.abs(s));
        let best = 1;
        for (let i = 2; i < bins.length - 1; i++) if (bins[i] > bins[best]) best = i;
        // A parabola through the peak and its neighbours finds it between bins.
        const [l, m, r] = [bins[best - 1], bins[best], bins[best + 1]];
        const shift = 0.5 * (l - r) / (l - 2 * m + r || 1);
        const hz = (best + shift) * Module.vant.audio().sampleRate / a.fftSize;
        window.peaks.push({ at: performance.now() - started, hz, level: m, loudest });
        if (performance.now() - started < 2500) setTimeout(look, 10);
      };
      look();
    });
    const gapsBefore = await page.evaluate(() => Module.vant.stats.soundRestarts);
    const lastTone = await page.evaluate(() => Module.vant.stats.tones.at(-1) ?? -1);
    await press(page, ['o']);
    // The page is busy elsewhere now and then: here for 30 ms from just before
    // the end of a wait, three times once the tones sound. The sound queued
    // ahead carries the speaker over until the program is back.
    await page.waitForFunction((last) => (Module.vant.stats.tones.at(-1) ?? -1) !== last, lastTone);
    for (let n = 0; n < 3; n++) {
      await page.evaluate(async () => {
        const waits = Module.vant.stats.waits, last = waits[waits.length - 1];
        await new Promise(function poll(done) {
          if (waits[waits.length - 1] !== last) done(); else setTimeout(() => poll(done), 1);
        });
        const [start, ms] = waits[waits.length - 1];
        const end = start + ms;
        await new Promise((done) => setTimeout(done, Math.max(0, end - 20 - performance.now())));
        while (performance.now() < end - 5);
        while (performance.now() < end + 25);
      });
    }
    await page.waitForTimeout(1200);
    const gaps = (await page.evaluate(() => Module.vant.stats.soundRestarts)) - gapsBefore;
    const stalls = await page.evaluate((n) => JSON.stringify(Module.vant.stats.soundGaps.slice(-n)),
                                       Math.max(gaps, 1));
    // A loaded machine may stall once beyond the lead; the lead then grows.
    if (gaps > 1) return `${gaps} gaps in the sound ${stalls}`;
    if (gaps === 1) console.log(`  one gap in the sound ${stalls}`);
    // The speaker's wave is 0.25 of full scale: more means sound queued twice.
    // The speaker's wave peaks near 0.3 of full scale; sound queued twice
    // (a held tone left uncut under the change) would reach twice that.
    const peaks = await page.evaluate(() => window.peaks);
    const loudest = Math.max(...peaks.filter((p) => p.hz > 500).map((p) => p.loudest));
    if (loudest > 0.45) return `the tones peak at ${loudest.toFixed(2)}: sound queued twice`;
    const near = peaks.filter((p) => p.level > -60 && Math.abs(p.hz - 1000) < 100);
    if (near.length === 0) {
      const loud = peaks.filter((p) => p.level > -60).map((p) => Math.round(p.hz));
      return `no tone near 1000 Hz (heard ${loud.slice(0, 8).join(', ') || 'nothing'})`;
    }
    const best = near.reduce((a, b) => (Math.abs(a.hz - 1000) < Math.abs(b.hz - 1000) ? a : b));
    const error = Math.abs(best.hz - 1000) / 1000;
    console.log(`  measured ${best.hz.toFixed(1)} Hz, first heard ${Math.round(near[0].at)} ms ` +
                'after the key (the program sounds it 391 ms after)');
    return error <= 0.02 ? '' : `measured ${best.hz.toFixed(1)} Hz`;
  });

  await check('"Konec" shows the farewell listing, and play again starts anew', async () => {
    // The logo takes its key only at its end, then the menu is back (text mode).
    await press(page, ['Escape']);
    await page.waitForFunction(() => document.getElementById('screen').height === 400, null,
                               { timeout: 20000 });
    await press(page, ['k']);
    await page.waitForFunction(() => !document.getElementById('ending').hidden, null,
                               { timeout: 5000 });
    const listing = await text(page, 'listing');
    const expected = terminalText(native('"k"').dump);
    if (listing !== expected) return `the listing differs:\n${listing}\n---\n${expected}`;
    await page.click('#again');
    const why = await showsShot(page, native('').png);
    return why || ((await visible(page, 'ending')) ? 'the ending stays' : '');
  });
  await page.close();
  await context.close();

  // The saves are in the browser's storage: they are there after a restart.
  context = await openBrowser();
  const again = await openPage(context);
  await waitForPicture(again);
  let saved = null;
  await check('after a browser restart the load screen lists the saved name', async () => {
    saved = await gameFile(again, 'kvol2.sav');
    if (!saved) return 'no KVOL2.SAV after the restart';
    await press(again, ['n']);
    return showsShot(again, native('"n" wait:1000', { 'KVOL2.SAV': Buffer.from(saved, 'latin1') }).png);
  });

  await check('a corrupt saved game gives the one-line report, and reset clears it', async () => {
    await press(again, ['Escape']);
    await again.evaluate(async () => {
      const name = FS.readdir('/game').find((f) => f.toLowerCase() === 'kvol2.sav') || 'kvol2.sav';
      FS.writeFile('/game/' + name, 'spis\r\nnot a number\r\n');
      Module.vant.flushStart();
      while (Module.vant.flushState() === 0) await new Promise((r) => setTimeout(r, 10));
    });
    await again.reload();
    await waitForPicture(again);
    await press(again, ['n', '0']);
    await again.waitForFunction(() => !document.getElementById('ending').hidden, null,
                                { timeout: 5000 });
    const expected = native('"n" wait:1000 "0" wait:1000',
                            { 'kvol2.sav': 'spis\r\nnot a number\r\n' });
    const said = await text(again, 'report');
    const want = `${expected.stderr} (exit code ${expected.code})`;
    if (expected.code === 0 || said !== want) return `the page says "${said}", not "${want}"`;
    if (!(await visible(again, 'reset'))) return 'no reset control';
    await again.click('#reset');
    await again.waitForFunction(() => document.getElementById('ending').hidden, null,
                                { timeout: 5000 });
    const left = [await gameFile(again, 'kvol2.sav'), await gameFile(again, 'nas.dat')];
    if (left.some((f) => f !== null)) return 'the saved files are still there';
    return showsShot(again, native('').png);
  });
  await again.close();

  await check('without storage the game runs and says saves will not last; its keys stay off the browser', async () => {
    const bare = await context.newPage();
    await bare.addInitScript(() => {
      indexedDB.open = () => { throw new DOMException('no storage here', 'SecurityError'); };
    });
    await bare.goto(address);
    await waitForPicture(bare);
    const said = (await visible(bare, 'storage-note')) ? await text(bare, 'storage-note') : '';
    const why = said.includes('Ulozene hry nevydrzi') ? await showsShot(bare, native('').png) :
                `the page says "${said}"`;
    if (why) {
      await bare.close();
      return why;
    }
    // The game's keys stay off the browser; the browser's own stay its own.
    await bare.evaluate(() => {
      window.prevented = {};
      window.addEventListener('keydown', (e) => { window.prevented[e.key] = e.defaultPrevented; });
    });
    await press(bare, ['ArrowDown', 'ArrowUp', 'Space', 'Tab', 'F1', 'F5', 'Backspace', 'F12',
                       'Control+d']);
    const prevented = await bare.evaluate(() => window.prevented);
    await bare.close();
    const wrong = Object.entries(prevented)
      .filter(([key, on]) => on !== !['F12', 'd', 'Control'].includes(key)).map(([key]) => key);
    return wrong.length ? `the page handles these wrongly: ${wrong.join(', ')}` : '';
  });
} catch (e) {
  report('the page runs', e.message.split('\n')[0]);
} finally {
  await context.close().catch(() => {});
  server.stop();
  rmSync(work, { recursive: true, force: true });
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
