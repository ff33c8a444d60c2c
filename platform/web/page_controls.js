// SPDX-License-Identifier: GPL-2.0-or-later
// Playing without a keyboard: on a touch screen the page lays the picture out
// with controls beside or beneath it (never over it), gives them the keys of
// the PC's keyboard, brings up the device's own keyboard where the game reads
// a line, and shows the help. Each control acts as a key of the keyboard: it
// sends the key events a keyboard would, so a held control repeats under the
// keyboard's rule (at most one repeat waiting, dropped on release).
Module.vantControls = (function () {
  const el = (id) => document.getElementById(id);
  const say = Module.vantText.text;
  // A held control repeats after this, then at this pace, as a held key.
  const repeatDelayMs = 500, repeatIntervalMs = 40;
  // The least room the controls take beside (landscape) or beneath (portrait)
  // the picture, in CSS pixels.
  const sideRoom = 150, bottomRoom = 220;

  function send(type, code, key, repeat = false) {
    window.dispatchEvent(new KeyboardEvent(type, { code, key, repeat, bubbles: true,
                                                   cancelable: true }));
  }
  // Presses a key and keeps repeating it until the returned release is called.
  function hold(code, key) {
    send('keydown', code, key);
    let timer = setTimeout(function again() {
      send('keydown', code, key, true);
      timer = setTimeout(again, repeatIntervalMs);
    }, repeatDelayMs);
    return () => {
      clearTimeout(timer);
      send('keyup', code, key);
    };
  }
  const tap = (code, key) => hold(code, key)();

  // ---- layout: the picture's area in CSS pixels; the page puts the picture in it
  let touch = false;
  function area() {
    const w = window.innerWidth, h = window.innerHeight;
    if (!touch) return { x: 0, y: 0, w, h };
    if (h >= w) {
      const ph = Math.min(Math.floor(w * 3 / 4), Math.max(h - bottomRoom, Math.floor(h / 2)));
      return { x: 0, y: 0, w, h: ph };
    }
    const pw = Math.min(Math.floor(h * 4 / 3), w - 2 * sideRoom);
    return { x: Math.floor((w - pw) / 2), y: 0, w: pw, h };
  }
  function layout() {
    const a = area(), w = window.innerWidth, h = window.innerHeight;
    const portrait = h >= w;
    document.body.classList.toggle('touch', touch);
    document.body.classList.toggle('portrait', touch && portrait);
    const place = (id, x, y, width, height) => Object.assign(el(id).style, {
      left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px' });
    if (portrait) {
      // The pad at the left beneath the picture, the buttons at the right.
      place('pad', 0, a.h, w / 2, h - a.h);
      place('side', w / 2, a.h, w / 2, h - a.h);
    } else {
      place('pad', 0, 0, a.x, h);
      place('side', a.x + a.w, 0, w - a.x - a.w, h);
    }
    // The page's notes stay off the picture: beneath it, or left of it.
    el('notes').style.maxWidth = touch ? Math.max(0, (portrait ? w / 2 : a.x) - 16) + 'px' : '';
    // The pad's buttons as large as its room allows, never under 44 px.
    const room = portrait ? Math.min(w / 2, h - a.h) : a.x;
    el('pad').style.setProperty('--key', Math.max(44, Math.min(64, Math.floor((room - 40) / 3))) + 'px');
  }
  function relayout() {
    layout();
    // The program places the picture on the window's resize.
    window.dispatchEvent(new Event('resize'));
  }
  function becomeTouch() {
    if (touch) return;
    touch = true;
    el('side').appendChild(el('bar'));
    relayout();
    firstVisitHelp();
  }
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', relayout);
  window.addEventListener('touchstart', becomeTouch, { capture: true, passive: true });
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') becomeTouch(); },
                          true);

  // ---- the controls: each names the key it stands for
  function bind(button, code, key) {
    let release = null;
    const end = () => {
      if (release) release();
      release = null;
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      end();
      if (button.setPointerCapture) button.setPointerCapture(e.pointerId);
      release = hold(code, key);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, end);
    }
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  const more = [['F1', 'F1', 'F1'], ['F2', 'F2', 'F2'], ['F3', 'F3', 'F3'], ['C', 'KeyC', 'c'],
                ['Q', 'KeyQ', 'q'], ['Home', 'Home', 'Home'], ['End', 'End', 'End'],
                ['+', 'Equal', '+'], ['\u2212', 'Minus', '-'], ['PgUp', 'PageUp', 'PageUp'],
                ['PgDn', 'PageDown', 'PageDown'], ['Pause', 'Pause', 'Pause']];
  for (let d = 0; d <= 9; d++) more.push([String(d), 'Digit' + d, String(d)]);
  function build() {
    for (const button of document.querySelectorAll('[data-code]')) {
      bind(button, button.dataset.code, button.dataset.key || button.dataset.code);
    }
    const panel = el('more');
    for (const one of more) {
      const label = one[0], code = one[1], key = one[2];
      const button = document.createElement('button');
      button.textContent = label;
      button.dataset.name = code;
      bind(button, code, key);
      panel.appendChild(button);
    }
    el('keys').textContent = say('keys');
    // The rest of the keys take the pad's place while they are open.
    el('keys').addEventListener('click', () => {
      panel.hidden = !panel.hidden;
      el('pad').classList.toggle('more', !panel.hidden);
    });
    el('type-open').textContent = say('type');
    el('type-open').addEventListener('click', () => showField(true));
    layout();
  }

  // ---- typing: a text field brings up the device's keyboard; what it gets
  // goes to the game as keys, letters with diacritics as the keyboard's do
  const field = () => el('type');
  const mark = '\u00a0';  // kept in the field, so Backspace always has something to take
  let wanted = false;
  function showField(focus) {
    const f = field();
    f.hidden = false;
    f.value = mark;
    if (focus) f.focus({ preventScroll: true });
  }
  function textWanted(on) {
    wanted = on;
    const f = field();
    if (!touch) return;
    if (on) {
      showField(true);
    } else {
      f.blur();
      f.hidden = true;
    }
  }
  function typed() {
    const f = field(), value = f.value;
    if (!value.startsWith(mark)) {
      // The mark itself was taken: one Backspace.
      tap('Backspace', 'Backspace');
    } else {
      for (const c of value.slice(mark.length)) {
        if (c === '\n') tap('Enter', 'Enter');
        else tap('', c);
      }
    }
    f.value = mark;
  }
  function fieldKey(e) {
    // A soft keyboard's Enter, and a real keyboard's keys reach the game from
    // the window; the field only keeps what the game took from being typed twice.
    if (e.key === 'Enter' && !wanted) field().blur();
  }

  // ---- help over the dimmed picture
  function showHelp() {
    const list = el('help-list');
    list.textContent = '';
    for (const line of say(touch ? 'helpTouch' : 'helpKeys')) {
      const item = document.createElement('li');
      item.textContent = line;
      list.appendChild(item);
    }
    el('help-title').textContent = say('helpTitle');
    el('help-close').textContent = say('helpClose');
    el('help').hidden = false;
  }
  let swallowClickUntil = 0;
  function closeHelp(e) {
    if (el('help').hidden) return;
    el('help').hidden = true;
    e.preventDefault();
    e.stopImmediatePropagation();
    // The tap that closes the help presses nothing beneath it.
    if (e.type === 'pointerdown') swallowClickUntil = performance.now() + 500;
  }
  window.addEventListener('click', (e) => {
    if (performance.now() < swallowClickUntil) {
      swallowClickUntil = 0;
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  }, true);
  function firstVisitHelp() {
    let seen = false;
    try {
      seen = localStorage.getItem('vant02-help-seen') === '1';
      localStorage.setItem('vant02-help-seen', '1');
    } catch (e) { /* shown every visit then */ }
    if (!seen) showHelp();
  }
  // Before the program's own key listener, so the key that closes the help is its.
  window.addEventListener('keydown', closeHelp, true);
  window.addEventListener('pointerdown', closeHelp, true);

  function start() {
    build();
    const f = field();
    f.addEventListener('input', typed);
    f.addEventListener('keydown', fieldKey);
    f.placeholder = say('typeHere');
    el('help-open').addEventListener('click', showHelp);
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) becomeTouch();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  return {
    // The picture's area in CSS pixels.
    area, isTouch: () => touch, textWanted, hold, send, relayout, showHelp,
  };
})();
