// SPDX-License-Identifier: GPL-2.0-or-later
// Serves a folder on 127.0.0.1 as a static web host would, with the types a
// browser insists on (application/wasm for .wasm), each file as its brotli or
// gzip copy beside it when the browser takes that (Content-Encoding), and the
// files named by their content as never changing:
//   node tools/web_server.mjs FOLDER [PORT]
// Prints the address once it listens; PORT 0 (the default 8602 taken) picks a free one.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';

const root = resolve(process.argv[2] || 'build/web');
const wanted = process.argv[3] === undefined ? 8602 : Number(process.argv[3]);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.css': 'text/css', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain', '.po': 'text/plain',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];
// vant02.<content hash>.wasm and the like.
const contentNamed = /\.[0-9a-f]{12}\.[a-z]+$/;

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(root)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const accepted = String(request.headers['accept-encoding'] || '');
    const encoding = encodings.find(([name, suffix]) =>
      new RegExp(`\\b${name}\\b`).test(accepted) && existsSync(file + suffix));
    const body = await readFile(encoding ? file + encoding[1] : file);
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': contentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding[0];
    response.writeHead(200, headers);
    response.end(body);
  } catch {
    response.writeHead(404).end('not found');
  }
});

function listen(port) {
  server.once('error', (error) => {
    if (error.code === 'EADDRINUSE' && port !== 0) listen(0);
    else throw error;
  });
  server.listen(port, '127.0.0.1', () => {
    console.log(`VANT 02 is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  });
}
listen(wanted);
