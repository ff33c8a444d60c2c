// SPDX-License-Identifier: GPL-2.0-or-later
// Makes the page's folder from the browser build: the program's files, the
// English description and the catalogues, named by their content (so a cache
// never mixes two builds), index.html naming them with their sizes for the
// loading bar, the service worker that keeps this build's files, the
// manifest, the icons, and beside each file its gzip and brotli copies for
// the server.
//   node tools/web_pack.mjs WASM_BUILD ICON_TOOL OUT_FOLDER
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const [wasm, iconTool, out] = process.argv.slice(2).map((p) => resolve(p));
const web = join(source, 'platform/web');
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
// The program's script with its local names shortened and its code
// compressed by terser's safe rules (Debian's node-terser, found through
// NODE_PATH): a seventh less to download.
const { minify } = createRequire(import.meta.url)('terser');
const shortened = async (bytes) =>
  Buffer.from((await minify(bytes.toString('utf8'), { compress: true, mangle: true })).code);
const files = {};
// The game, and the editor's program where it was built.
const programs = ['vant02', 'vant02-edit'].filter((p) => existsSync(join(wasm, p + '.wasm')));
for (const name of programs.flatMap((p) => ['.js', '.wasm', '.data'].map((k) => p + k))) {
  const read = readFileSync(join(wasm, name));
  const bytes = name.endsWith('.js') ? await shortened(read) : read;
  const named = name.replace('.', '.' + hash(bytes) + '.');
  writeFileSync(join(out, named), bytes);
  files[name] = [named, bytes.length];
}
// The English description and the catalogues, fetched only by a page that
// speaks their language.
const languageFiles = [['VANT02.EN.TXT', 'VANT02.EN.TXT', 'vant02.en.txt'],
  ...readdirSync(join(wasm, 'lang')).filter((n) => n.endsWith('.po')).sort()
    .map((n) => [n, join('lang', n), 'vant02.' + n])];
for (const [name, path, plain] of languageFiles) {
  const bytes = readFileSync(join(wasm, path));
  const named = plain.replace(/\.([a-z]+)$/, `.${hash(bytes)}.$1`);
  writeFileSync(join(out, named), bytes);
  files[name] = [named, bytes.length];
}
for (const size of [192, 512]) {
  execFileSync(iconTool, ['--size', String(size), join(out, `vant02-${size}.png`)]);
}
writeFileSync(join(out, 'manifest.webmanifest'), JSON.stringify({
  name: 'VANT 02', short_name: 'VANT 02', start_url: './', scope: './', display: 'fullscreen',
  orientation: 'any', background_color: '#000000', theme_color: '#000000',
  icons: [192, 512].map((s) => ({ src: `vant02-${s}.png`, sizes: `${s}x${s}`, type: 'image/png' })),
}, null, 2) + '\n');

const page = readFileSync(join(wasm, 'index.html'), 'utf8')
  .replace(/\/\*FILES\*\/[\s\S]*?\/\*END\*\//, JSON.stringify(files));
writeFileSync(join(out, 'index.html'), page);

// The worker's cache is named by everything it holds: a new build, a new cache.
const pageFiles = ['./', 'manifest.webmanifest', 'vant02-192.png', 'vant02-512.png'];
const all = [...pageFiles, ...Object.values(files).map((f) => f[0])];
const build = hash(Buffer.concat([Buffer.from(page), ...all.slice(1).map((f) => readFileSync(join(out, f)))]));
// What the worker keeps as soon as it installs: what the game needs to start
// offline, and the files of the language the page was opened in. The editor's
// program comes too for a page opened with ?edit; every other file of the
// build is kept the first time the page fetches it.
const named = (names) => names.filter((n) => files[n]).map((n) => files[n][0]);
const languageOf = (name) => (/^VANT02\.([A-Z]+)\.TXT$/.exec(name) || /^([a-z]+)\.po$/.exec(name))[1]
  .toLowerCase();
const languages = {};
for (const [name] of languageFiles) (languages[languageOf(name)] ||= []).push(files[name][0]);
const kept = {
  game: [...pageFiles, ...named(['vant02.js', 'vant02.wasm', 'vant02.data'])],
  editor: named(['vant02-edit.js', 'vant02-edit.wasm', 'vant02-edit.data']),
  languages, all,
};
const worker = readFileSync(join(web, 'sw.js'), 'utf8');
if (!worker.includes("'BUILD'") || !worker.includes('{ FILES: 0 }')) {
  throw new Error('sw.js lacks the places for the build and its files');
}
writeFileSync(join(out, 'sw.js'), worker.replace("'BUILD'", JSON.stringify('vant02-' + build))
  .replace('{ FILES: 0 }', JSON.stringify(kept)));

for (const name of readdirSync(out)) {
  if (name.endsWith('.png')) continue;
  const bytes = readFileSync(join(out, name));
  writeFileSync(join(out, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(out, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(`the page is in ${out} (build ${build})`);
