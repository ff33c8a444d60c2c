// SPDX-License-Identifier: GPL-2.0-or-later
// The page's tapes: the program writes the tape of each run to /tapes (its
// own part of the browser's storage, apart from the game folder); this keeps
// it there and offers "download tape" beside the page's controls and on its
// ending page. A pre-script of the module, like page.js.
(() => {
  const folder = '/tapes';
  let stored = false, syncing = false;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    try {
      FS.mkdir(folder);
    } catch (e) {
      // there already
    }
    if (typeof indexedDB === 'undefined') return;  // kept for this visit only
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      return;
    }
    addRunDependency('vant-tapes');
    FS.syncfs(true, () => {
      stored = true;
      removeRunDependency('vant-tapes');
    });
  });

  // The tape grows as the game goes: into the storage every few seconds and
  // when the page goes away.
  function keep() {
    if (!stored || syncing) return;
    let mount;
    try {
      mount = FS.lookupPath(folder).node.mount;
    } catch (e) {
      return;
    }
    syncing = true;
    IDBFS.syncfs(mount, false, () => {
      syncing = false;
    });
  }
  setInterval(keep, 3000);
  addEventListener('pagehide', keep);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
  });

  function download() {
    let bytes;
    try {
      bytes = FS.readFile(folder + '/last.tape');
    } catch (e) {
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = 'vant02-last.tape';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function addButton(parent, id) {
    if (!parent || document.getElementById(id)) return;
    const button = document.createElement('button');
    button.id = id;
    button.textContent = 'download tape';
    // A click on the control must not reach the game as a key.
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      keep();
      download();
      button.blur();
    });
    parent.append(' ', button);
  }
  function addControls() {
    // A phone's bar has no room to spare beside the touch controls: there the
    // ending page offers the tape.
    if (!matchMedia('(pointer: coarse)').matches) addButton(document.getElementById('bar'), 'tape');
    addButton(document.getElementById('ending'), 'ending-tape');
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', addControls);
  } else {
    addControls();
  }
})();
