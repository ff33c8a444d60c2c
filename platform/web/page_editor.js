// SPDX-License-Identifier: GPL-2.0-or-later
// The page's levels of one's own: an address ending in "#L1..." plays the
// level it holds (with a control that opens it in the editor), "?edit" runs
// the editor. The editor's pointer (mouse and touch) and its shared links
// pass through here; web_page.cpp calls in.
Module.vantEditor = (function () {
  const words = {
    openInEditor: ['otevrit v editoru', 'open in the editor'],
    shareTitle: ['Odkaz na uroven', 'Link to the level'],
    copy: ['zkopirovat', 'copy'],
    copied: ['zkopirovano', 'copied'],
    close: ['zavrit', 'close'],
  };
  const language = Module.vantText.language();
  const say = (key) => words[key][language === 'en' ? 1 : 0];
  const el = (id) => document.getElementById(id);

  const hash = location.hash.startsWith('#L') ? location.hash.slice(1) : '';
  const params = new URLSearchParams(location.search);
  const editing = params.has('edit');
  Module.arguments = Module.arguments || [];
  if (hash) Module.arguments.push('--link', hash);
  if (editing) Module.arguments.push('--edit');
  // Another link typed over this one is another program's start.
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#L') || hash) location.reload();
  });

  const style = document.createElement('style');
  style.textContent =
    '#share { position: fixed; left: 50%; top: 40%; transform: translate(-50%, -50%);' +
    ' background: #111; border: 1px solid #aaa; color: #ddd; padding: 10px 14px; z-index: 4;' +
    ' width: min(560px, 90%); font: 14px sans-serif; }' +
    '#share textarea { width: 100%; box-sizing: border-box; height: 6em; background: #000;' +
    ' color: #ff5; border: 1px solid #555; font: 12px monospace; word-break: break-all; }' +
    '#share p { margin: 0 0 6px; color: #5f5; }';
  document.head.appendChild(style);

  // The address of this page in its language, with "?edit" when asked;
  // the link goes after '#'.
  function pageAddress(edit) {
    const kept = new URLSearchParams(location.search);
    kept.delete('edit');
    let search = kept.toString();
    if (edit) search = search ? 'edit&' + search : 'edit';
    return location.href.split(/[?#]/)[0] + (search ? '?' + search : '');
  }

  // ---- the control that opens the link's level in the editor
  function offerEditor() {
    if (!hash || editing) return;
    const button = document.createElement('button');
    button.id = 'open-editor';
    button.textContent = say('openInEditor');
    button.addEventListener('click', () => { location.href = pageAddress(true) + '#' + hash; });
    // Beside the page's notes, where a visitor who came by the link sees it.
    const line = document.createElement('div');
    line.appendChild(button);
    el('notes').appendChild(line);
  }

  // ---- a link that holds no level: the reason, one line
  function linkRefused(report) {
    const line = document.createElement('div');
    line.id = 'link-note';
    line.textContent = report;
    el('notes').appendChild(line);
    const button = el('open-editor');
    if (button) button.parentElement.remove();
  }

  // ---- sharing: the whole address in a box, with a copy button
  let shared = '';
  function share(link) {
    shared = pageAddress(false) + '#' + link;
    let box = el('share');
    if (!box) {
      box = document.createElement('div');
      box.id = 'share';
      const title = document.createElement('p');
      title.textContent = say('shareTitle');
      const text = document.createElement('textarea');
      text.readOnly = true;
      const copy = document.createElement('button');
      copy.id = 'share-copy';
      const close = document.createElement('button');
      close.textContent = say('close');
      close.addEventListener('click', () => { box.hidden = true; close.blur(); });
      copy.addEventListener('click', () => {
        const done = () => { copy.textContent = say('copied'); };
        text.select();
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(text.value).then(done, () => {
            if (document.execCommand('copy')) done();
          });
        } else if (document.execCommand('copy')) {
          done();
        }
        copy.blur();
      });
      box.append(title, text, copy, document.createTextNode(' '), close);
      document.body.appendChild(box);
    }
    box.querySelector('textarea').value = shared;
    el('share-copy').textContent = say('copy');
    box.hidden = false;
  }

  // ---- the pointer over the picture, in device pixels of the picture's
  // area, once the program asks for it (the game never does)
  const kinds = { down: 0, move: 1, up: 2 };
  let device = 0, held = null;
  function pass(kind, e) {
    const area = Module.vantControls.area(), ratio = window.devicePixelRatio || 1;
    Module._vant_pointer(device, kind, Math.round((e.clientX - area.x) * ratio),
                         Math.round((e.clientY - area.y) * ratio));
  }
  function onDown(e) {
    if (!device || held !== null) return;
    held = e.pointerId;
    try { e.target.setPointerCapture(e.pointerId); } catch (err) { /* kept without capture */ }
    e.preventDefault();
    pass(kinds.down, e);
  }
  function onMove(e) {
    if (device && e.pointerId === held) pass(kinds.move, e);
  }
  function onUp(e) {
    if (e.pointerId !== held) return;
    held = null;
    if (device) pass(kinds.up, e);
  }
  let listening = false;
  function wantPointer(to) {
    device = to;
    if (listening || !to) return;
    listening = true;
    for (const canvas of [el('screen'), el('view')]) {
      canvas.addEventListener('pointerdown', onDown);
      canvas.addEventListener('pointermove', onMove);
      canvas.addEventListener('pointerup', onUp);
      canvas.addEventListener('pointercancel', onUp);
    }
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', offerEditor);
  } else {
    offerEditor();
  }
  return { wantPointer, share, linkRefused, shared: () => shared, link: () => hash, editing };
})();
