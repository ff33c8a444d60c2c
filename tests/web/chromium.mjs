// SPDX-License-Identifier: GPL-2.0-or-later
// How the browser tests and measurements start Chromium: the one on PATH (or
// $CHROMIUM), headless, with none of its background traffic to the network,
// and without its sandbox only when run as root, where it will not start.
import { execFileSync } from 'node:child_process';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

export function chromiumOptions(extra = {}) {
  return {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--mute-audio',
           ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    ...extra,
  };
}
