// SPDX-License-Identifier: GPL-2.0-or-later
// Game controllers: while any is plugged in, the page reads them each
// animation frame and hands their buttons and left stick to the device, which
// gives their keys by the devices' shared table and repeats held directions.
// A controller unplugged lets go of all it held.
Module.vantGamepads = (function () {
  let device = 0, polling = false;
  const seen = new Set();
  const pads = () => (navigator.getGamepads ? Array.from(navigator.getGamepads() || []) : []);
  function hand(index, pressed, x, y) {
    if (device && Module._vant_pad_state(device, index, pressed, x, y)) Module.vant.wake();
  }
  function poll() {
    const now = new Set();
    for (const pad of pads()) {
      if (!pad || pad.connected === false) continue;
      now.add(pad.index);
      let pressed = 0;
      pad.buttons.forEach((b, i) => {
        if (i < 17 && (b.pressed || b.value > 0.5)) pressed |= 1 << i;
      });
      hand(pad.index, pressed, pad.axes[0] || 0, pad.axes[1] || 0);
    }
    for (const index of seen) if (!now.has(index)) hand(index, 0, 0, 0);
    seen.clear();
    now.forEach((i) => seen.add(i));
    polling = seen.size > 0;
    if (polling) requestAnimationFrame(poll);
  }
  function start() {
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  }
  window.addEventListener('gamepadconnected', start);
  window.addEventListener('gamepaddisconnected', start);
  return {
    listen(d) {
      device = d;
      // A controller plugged in before the page: its first button shows it.
      if (device && pads().some((p) => p)) start();
    },
  };
})();
