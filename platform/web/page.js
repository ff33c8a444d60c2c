// The page's side of the web device (run before the program): the canvas,
// the sound, the game folder in the browser's storage, pause, and the controls
// around the game. index.html holds the elements; web_page.cpp calls in here.
Module.vant = (function () {
  const el = (id) => document.getElementById(id);
  const canvas = el('screen');
  const context = canvas.getContext('2d');
  // For measurements: pictures shown, and the last waits and tone starts.
  const stats = { presents: 0, firstPictureMs: 0, lastPictureMs: 0, waits: [], tones: [],
                  soundRestarts: 0 };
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

  // The canvas #screen holds the program's own pixels. At whole scales the
  // browser enlarges it, sharp; otherwise #view shows it as the window does:
  // first enlarged by whole pixels (stage), then smoothed to the area.
  const view = el('view'), viewContext = view.getContext('2d');
  const stage = document.createElement('canvas'), stageContext = stage.getContext('2d');
  let sharpArea = true;
  function drawView() {
    if (sharpArea) return;
    const sx = Math.max(1, Math.ceil(view.width / canvas.width));
    const sy = Math.max(1, Math.ceil(view.height / canvas.height));
    if (stage.width !== sx * canvas.width || stage.height !== sy * canvas.height) {
      stage.width = sx * canvas.width;
      stage.height = sy * canvas.height;
    }
    stageContext.imageSmoothingEnabled = false;
    stageContext.drawImage(canvas, 0, 0, stage.width, stage.height);
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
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
    if (stats.presents++ === 0) stats.firstPictureMs = stats.lastPictureMs;
  }

  function place(x, y, w, h, sharp) {
    const ratio = window.devicePixelRatio || 1;
    const shown = sharp ? canvas : view;
    shown.style.left = x / ratio + 'px';
    shown.style.top = y / ratio + 'px';
    shown.style.width = w / ratio + 'px';
    shown.style.height = h / ratio + 'px';
    canvas.style.visibility = sharp ? 'visible' : 'hidden';
    view.hidden = sharp;
    sharpArea = sharp;
    if (!sharp) {
      view.width = w;
      view.height = h;
      drawView();
    }
  }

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
    note('sound-hint', audio && audio.state !== 'running' && !paused ?
         'sound: click or press a key' : '');
  }
  function startSound() {
    if (audio && audio.state === 'suspended' && !paused) audio.resume().then(soundHint, soundHint);
  }
  if (audio) audio.onstatechange = soundHint;
  soundHint();

  function playSound(pointer, frames, at) {
    if (!audio) return;
    const buffer = audio.createBuffer(1, frames, audio.sampleRate);
    buffer.copyToChannel(HEAPF32.subarray(pointer >> 2, (pointer >> 2) + frames), 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.start(at);
  }

  function setMuted(on) {
    muted = on;
    if (gain) gain.gain.value = on ? 0 : 1;
    el('mute').textContent = on ? 'sound on' : 'mute';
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

  // ---- pause: the Pause key, or the page hidden
  let pausedByKey = false;
  function updatePause() {
    const now = pausedByKey || document.hidden;
    if (now === paused) return;
    paused = now;
    el('pause').hidden = !pausedByKey;
    if (audio) {
      if (paused) audio.suspend();
      else if (audio.state === 'suspended' && soundStarted) audio.resume();
    }
    soundHint();
  }
  let soundStarted = false;
  if (audio) audio.addEventListener('statechange', () => {
    if (audio.state === 'running') soundStarted = true;
  });
  document.addEventListener('visibilitychange', () => {
    updatePause();
    if (document.hidden) flushStart();
  });
  el('pause').addEventListener('click', () => { pausedByKey = false; updatePause(); });

  // ---- the game folder: the player's files last in the browser's storage
  let storageLasts = true, flushState = 1;
  function storageFailed() {
    storageLasts = false;
    note('storage-note', 'Saved games will not last: this browser gives the page no storage.');
  }
  function flushStart() {
    if (!storageLasts || typeof FS === 'undefined') {
      flushState = 1;
      return;
    }
    flushState = 0;
    FS.syncfs(false, (error) => {
      if (error) {
        storageFailed();
      }
      flushState = 1;
    });
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/game');
    FS.mount(IDBFS, {}, '/game');
    addRunDependency('vant-storage');
    try {
      FS.syncfs(true, (error) => {
        if (error) storageFailed();
        removeRunDependency('vant-storage');
      });
    } catch (e) {
      storageFailed();
      removeRunDependency('vant-storage');
    }
    // One tab at a time plays on the same files.
    if (navigator.locks) {
      addRunDependency('vant-lock');
      navigator.locks.request('vant02-game', { ifAvailable: true }, (lock) => {
        if (!lock) {
          note('lock-note', 'VANT 02 is already open in another tab of this browser.');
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
  // The game takes Enter from the page, so the ending answers it itself.
  window.addEventListener('keydown', (e) => {
    if (!el('ending').hidden && e.key === 'Enter' && !e.repeat) playAgain = true;
  });
  // A control clicked gives the keyboard back to the game.
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', () => button.blur());
  }
  el('reset').addEventListener('click', () => {
    if (!confirm('Delete the saved games and settings (KVOL2.SAV, NAS.DAT)?')) return;
    for (const name of FS.readdir('/game')) {
      const lower = name.toLowerCase();
      if (lower === 'kvol2.sav' || lower === 'nas.dat') FS.unlink('/game/' + name);
    }
    flushStart();
    const started = () => { if (flushState === 0) setTimeout(started, 10); else playAgain = true; };
    started();
  });
  el('mute').addEventListener('click', () => setMuted(!muted));
  el('full').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });

  return {
    stats, analyser: () => analyser, audio: () => audio,
    frameDue: () => frameDue, present, place,
    audioRate: () => (audio ? audio.sampleRate : 48000),
    audioRunning: () => !!audio && audio.state === 'running',
    audioTime: () => (audio ? audio.currentTime : 0),
    playSound, sleep,
    noteWait: (ms) => keep(stats.waits, [performance.now(), ms]),
    noteTone: (at) => keep(stats.tones, at),
    paused: () => paused,
    togglePause: () => { pausedByKey = !pausedByKey; updatePause(); },
    flushStart, flushState: () => flushState,
    showEnding, playAgainAsked: () => playAgain, gameStarted,
  };
})();
