// SPDX-License-Identifier: GPL-2.0-or-later
// The page's side of the web device (run before the program): the canvas,
// the sound, the game folder, pause, and the controls around the game.
// index.html holds the elements; web_page.cpp calls in here. The page's
// words, its storage and its touch controls have files of their own.
Module.vant = (function () {
  const el = (id) => document.getElementById(id);
  const say = Module.vantText.text;
  const storage = Module.vantStorage, controls = Module.vantControls;
  const canvas = el('screen');
  const context = canvas.getContext('2d');
  // For measurements: pictures shown, and the last waits and tone starts.
  const stats = { presents: 0, firstPictureMs: 0, lastPictureMs: 0, waits: [], tones: [],
                  soundRestarts: 0, soundGaps: [] };
  const keep = (list, item) => {
    list.push(item);
    if (list.length > 512) list.shift();
  };

  function note(id, text) {
    const line = el(id);
    line.textContent = text;
    line.hidden = !text;
  }

  // ---- picture: at most one per animation frame (asked for only after a
  // picture, so a page that shows nothing new costs no frames)
  let frameDue = true;
  const frame = () => { frameDue = true; };

  // The canvas #screen holds the program's own pixels. Where the area is a
  // whole multiple of them the browser enlarges it, exact; otherwise #view
  // shows it as the window does: enlarged by whole pixels to the stage, then
  // smoothed to the area, or reduced by the browser's averaging.
  const view = el('view'), viewContext = view.getContext('2d');
  const stage = document.createElement('canvas'), stageContext = stage.getContext('2d');
  let exact = true, stageWidth = 0, stageHeight = 0;
  function drawView() {
    if (exact) return;
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    if (stageWidth < canvas.width || stageHeight < canvas.height) {
      viewContext.drawImage(canvas, 0, 0, view.width, view.height);
      return;
    }
    const sx = Math.max(1, Math.round(stageWidth / canvas.width));
    const sy = Math.max(1, Math.round(stageHeight / canvas.height));
    if (stage.width !== sx * canvas.width || stage.height !== sy * canvas.height) {
      stage.width = sx * canvas.width;
      stage.height = sy * canvas.height;
    }
    stageContext.imageSmoothingEnabled = false;
    stageContext.drawImage(canvas, 0, 0, stage.width, stage.height);
    viewContext.drawImage(stage, 0, 0, view.width, view.height);
  }

  function present(pointer, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    drawView();
    frameDue = false;
    requestAnimationFrame(frame);
    stats.lastPictureMs = performance.now();
    if (stats.presents++ === 0) {
      stats.firstPictureMs = stats.lastPictureMs;
      el('loading').hidden = true;
    }
  }

  // Positions in device pixels within the picture's area (the whole page,
  // or on a touch screen the part the controls leave).
  const ratio = () => window.devicePixelRatio || 1;
  function position(element, x, y, w, h) {
    const area = controls.area();
    element.style.left = area.x + x / ratio() + 'px';
    element.style.top = area.y + y / ratio() + 'px';
    element.style.width = w / ratio() + 'px';
    element.style.height = h / ratio() + 'px';
  }
  function place(x, y, w, h, stageW, stageH) {
    stageWidth = stageW;
    stageHeight = stageH;
    exact = stageW === w && stageH === h;
    position(exact ? canvas : view, x, y, w, h);
    canvas.style.visibility = exact ? 'visible' : 'hidden';
    // Hidden, it still takes room: none, so a phone's page never widens.
    if (!exact) canvas.style.width = canvas.style.height = '0px';
    view.hidden = exact;
    if (!exact) {
      view.width = w;
      view.height = h;
      drawView();
    }
  }

  // "PAUZA" over the picture, drawn by the device while the game is paused.
  const banner = el('banner');
  function showBanner(pointer, width, height, x, y) {
    banner.width = width;
    banner.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    banner.getContext('2d').putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
    position(banner, x, y, width, height);
    banner.hidden = false;
  }
  function hideBanner() { banner.hidden = true; }

  // ---- sound: browsers start it suspended until a key or a click
  let audio = null, gain = null, analyser = null, muted = false, paused = false;
  try {
    audio = new AudioContext({ latencyHint: 'interactive' });
    gain = audio.createGain();
    analyser = audio.createAnalyser();
    gain.connect(analyser);
    analyser.connect(audio.destination);
  } catch (e) {
    audio = null;
  }
  function soundHint() {
    note('sound-hint', audio && audio.state !== 'running' && !paused ? say('soundHint') : '');
  }
  function startSound() {
    if (audio && audio.state === 'suspended' && !paused) audio.resume().then(soundHint, soundHint);
  }
  if (audio) audio.onstatechange = soundHint;
  soundHint();

  // Sources of a held tone queued ahead, until they end or are cut.
  const ahead = new Set();
  function playSound(pointer, frames, at, isAhead) {
    if (!audio) return;
    const buffer = audio.createBuffer(1, frames, audio.sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + frames), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.start(at);
    if (isAhead) {
      ahead.add(source);
      source.onended = () => ahead.delete(source);
    }
  }
  function cutSound(at) {
    // A source stopped before its start never sounds.
    for (const source of ahead) source.stop(at);
    ahead.clear();
  }

  function setMuted(on) {
    muted = on;
    if (gain) gain.gain.value = on ? 0 : 1;
    el('mute').textContent = say(on ? 'unmute' : 'mute');
  }

  // ---- sleeping: the program's waits, woken early by a key when it asks for one
  let waker = null;
  function sleep(ms, wakeOnKey, wakeUp) {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      if (waker === finish) waker = null;
      wakeUp();
    };
    const timer = setTimeout(finish, ms);
    if (wakeOnKey) waker = finish;
  }
  function wakeForKey() {
    startSound();
    // After the whole key event, once the device has taken the key.
    if (waker) setTimeout(waker, 0);
  }
  window.addEventListener('keydown', wakeForKey);
  window.addEventListener('pointerdown', startSound);

  // ---- pause: the Pause key, or the page hidden (it stays paused until a
  // key, as the window does once minimised)
  let soundStarted = false;
  if (audio) audio.addEventListener('statechange', () => {
    if (audio.state === 'running') soundStarted = true;
  });
  function setPaused(on) {
    if (on === paused) return;
    paused = on;
    if (audio) {
      if (paused) audio.suspend();
      else if (audio.state === 'suspended' && soundStarted) audio.resume();
    }
    soundHint();
    // The device sleeps while paused; the change wakes it.
    if (waker) setTimeout(waker, 0);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      setPaused(true);
      storage.flush(null);
    }
  });
  window.addEventListener('pointerdown', () => setPaused(false));

  // ---- the game folder: the player's files last in the browser's storage
  let told = false;
  function storageFailed() {
    if (told) return;
    told = true;
    note('storage-note', say('noStorage'));
  }
  const flushStart = () => storage.flush(() => note('storage-note', say('mayClear')));
  // The English catalogue (app/web_catalogues.cpp reads it) and description
  // (among the shipped files), fetched by the page beside the program only
  // when it speaks English; a file that did not come (offline, say) is left
  // out: the game then speaks Czech, with no description.
  const englishFiles = { 'en.po': '/lang/en.po', 'VANT02.EN.TXT': '/shipped/VANT02.EN.TXT' };
  const english = Module.vantEnglish || Promise.resolve([]);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('vant-english');
    english.then((files) => {
      // (No destructuring here: the toolchain's script minifier cannot print it.)
      for (const file of files) {
        if (!file.bytes) continue;
        const path = englishFiles[file.name];
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(file.bytes));
      }
      removeRunDependency('vant-english');
    });
    addRunDependency('vant-storage');
    storage.load(storageFailed).then(() => removeRunDependency('vant-storage'));
    // One tab at a time plays on the same files.
    if (navigator.locks) {
      addRunDependency('vant-lock');
      navigator.locks.request('vant02-game', { ifAvailable: true }, (lock) => {
        if (!lock) {
          note('lock-note', say('otherTab'));
          return undefined;
        }
        removeRunDependency('vant-lock');
        return new Promise(() => {});  // held while the page lives
      });
    }
  });

  // ---- the end of the program
  let playAgain = false;
  function showEnding(listing, code, report) {
    el('listing').textContent = listing;
    el('listing').hidden = !listing;
    el('report').textContent = code === 0 ? '' :
        (report ? report + ' ' : '') + '(exit code ' + code + ')';
    el('report').hidden = code === 0;
    el('reset').hidden = code === 0;
    el('ending').hidden = false;
  }
  function gameStarted() {
    playAgain = false;
    el('ending').hidden = true;
  }
  el('again').addEventListener('click', () => { playAgain = true; });
  // After a failed save the folder is read back from storage before a new run.
  const playAgainAsked = () => playAgain && !storage.restoring();
  // The game takes Enter from the page, so the ending answers it itself.
  window.addEventListener('keydown', (e) => {
    if (!el('ending').hidden && e.key === 'Enter' && !e.repeat) playAgain = true;
  });
  // A control clicked gives the keyboard back to the game.
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', () => button.blur());
  }
  el('reset').addEventListener('click', () => {
    if (!confirm(say('resetAsk'))) return;
    for (const name of FS.readdir('/game')) {
      const lower = name.toLowerCase();
      if (lower === 'kvol2.sav' || lower === 'nas.dat') FS.unlink('/game/' + name);
    }
    flushStart();
    const started = () => { if (storage.state() === 0) setTimeout(started, 10); else playAgain = true; };
    started();
  });
  el('mute').addEventListener('click', () => setMuted(!muted));
  el('full').textContent = say('full');
  el('again').textContent = say('again');
  el('reset').textContent = say('reset');
  el('language').textContent = say('language');
  el('language').addEventListener('click', () => Module.vantText.switchLanguage());
  document.documentElement.lang = Module.vantText.language();

  // ---- the saved games as one file, out and in
  el('export').textContent = say('exportSaves');
  el('export').addEventListener('click', () => {
    const bytes = storage.exportBytes();
    if (!bytes) {
      alert(say('nothingSaved'));
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'vant02-saves.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  el('import').textContent = say('importSaves');
  el('import').addEventListener('click', () => el('import-file').click());
  el('import-file').addEventListener('change', async () => {
    const file = el('import-file').files[0];
    el('import-file').value = '';
    if (!file) return;
    const found = storage.readParts(new Uint8Array(await file.arrayBuffer()));
    if (!found) {
      alert(say('notSaves'));
      return;
    }
    const report = storage.check(found);
    if (report) {
      alert(say('importFailed') + report);
      return;
    }
    if (!confirm(say('importAsk').replace('%s', storage.partNames(found)))) return;
    storage.replace(found);
    storage.flush(null);
    // The game reads its files anew from the start.
    const reload = () => {
      if (storage.state() === 0) setTimeout(reload, 10);
      else if (storage.lasting()) location.reload();
      else alert(say('imported'));
    };
    reload();
  });
  el('full').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });

  setMuted(false);
  return {
    stats, analyser: () => analyser, audio: () => audio,
    frameDue: () => frameDue, present, place,
    audioRate: () => (audio ? audio.sampleRate : 48000),
    audioRunning: () => !!audio && audio.state === 'running',
    audioTime: () => (audio ? audio.currentTime : 0),
    playSound, cutSound, sleep, wake: wakeForKey,
    noteWait: (ms) => keep(stats.waits, [performance.now(), ms]),
    noteTone: (at) => keep(stats.tones, at),
    noteSoundRestart: (stallMs, leadMs) => {
      stats.soundRestarts++;
      keep(stats.soundGaps, { stallMs, leadMs });
    },
    paused: () => paused,
    togglePause: () => setPaused(!paused),
    showBanner, hideBanner,
    flushStart, flushState: storage.state, textWanted: controls.textWanted,
    showEnding, playAgainAsked, gameStarted,
  };
})();
