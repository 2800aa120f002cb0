// The page around the game: loading bar, pointer, touch and back-key events into the program,
// the data folder saved when the tab goes away, and what a test reads (window.salon).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');

  // A script is named relative to the assets folder ("demo/visit.script"); nothing else is read.
  // A script is one of the game's ("demo/visit.script", inside its assets) or, starting with "/",
  // a file of this page's own server, fetched before the start. Nothing else is read.
  const script = params.get('script');
  const args = [];
  let fetchScript = null;
  if (script !== null) {
    if (!/^\/?[A-Za-z0-9_\-\/.]+\.script$/.test(script) || script.split('/').includes('..')) {
      statusLine.textContent = 'Not a script of this game: ' + script;
      throw new Error('bad script parameter');
    }
    fetchScript = script.startsWith('/') ? script : null;
    args.push('--headless', '--script', fetchScript ? '/tmp/page.script' : '/assets/' + script, '--shots', '/out');
  }
  for (const name of ['seed', 'date']) {
    const v = params.get(name);
    if (v !== null && /^[0-9: \-]+$/.test(v)) args.push('--' + name, v);
  }

  const salon = (window.salon = {
    started: false,
    finished: false,
    status: null,
    message: '',
    // The bytes of a file the game wrote (shots, dumps, saved pictures), base64; null if missing.
    readFile(path) {
      try {
        const bytes = Module.FS.readFile(path);
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(s);
      } catch (e) {
        return null;
      }
    },
    readText(path) {
      try { return Module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
    },
    list(dir) {
      try { return Module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..'); } catch (e) { return []; }
    },
    synced() { return Module.wsSynced || 0; },
    scene() { return salon.started ? Module.ccall('ws_scene', 'string', [], []) : null; },
    dump() { return salon.started ? JSON.parse(Module.ccall('ws_dump', 'string', [], [])) : null; },
    // Canvas pixels of a script target ("#MainObj.PlayClick", "Path/To/Object"); null when absent.
    locate(target) {
      if (!salon.started) return null;
      const xy = Module._malloc(8);
      try {
        if (!Module.ccall('ws_locate', 'number', ['string', 'number'], [target, xy])) return null;
        return [Module.HEAPF32[xy >> 2], Module.HEAPF32[(xy >> 2) + 1]];
      } finally {
        Module._free(xy);
      }
    },
    // Page pixels of a canvas point (where a finger has to go).
    toPage(x, y) {
      const r = canvas.getBoundingClientRect();
      return [r.left + x * r.width / canvas.width, r.top + y * r.height / canvas.height];
    },
  });

  window.Module = {
    canvas,
    arguments: args,
    print: (t) => console.log(t),
    preRun: [() => {
      if (!fetchScript) return;
      Module.addRunDependency('script');
      fetch(fetchScript).then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.status + ' ' + fetchScript))))
        .then((text) => { Module.FS.writeFile('/tmp/page.script', text); Module.removeRunDependency('script'); })
        .catch((e) => { statusLine.textContent = 'No script: ' + e.message; });
    }],
    printErr: (t) => console.warn(t),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onGameStarted() {
      salon.started = true;
      loading.classList.add('hidden');
    },
    onGameFinished(status, message) {
      salon.finished = true;
      salon.status = status;
      salon.message = message;
      statusLine.textContent = status === 0 ? 'Script finished' : 'Script failed: ' + message;
    },
  };
  if (script !== null) statusLine.textContent = 'Playing ' + script + '…';

  // Canvas pixels from a page position.
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  // The mouse is finger 0; each touch keeps one number from 1 while it lasts.
  const touches = new Map();
  let nextTouch = 1;
  function finger(e, begin) {
    if (e.pointerType === 'mouse') return 0;
    if (begin && !touches.has(e.pointerId)) touches.set(e.pointerId, nextTouch++);
    return touches.get(e.pointerId);
  }
  function send(kind, e) {
    if (!salon.started) return;
    const f = finger(e, kind === 0);
    if (f === undefined) return;
    const [x, y] = at(e);
    Module.ccall('ws_pointer', null, ['number', 'number', 'number', 'number'], [kind, f, x, y]);
    if (kind === 2) touches.delete(e.pointerId);
  }
  // Browsers let sound start only from a touch or a click.
  function unlockAudio() {
    Module.wsAudioUnlocked = true;
    const a = Module.wsAudio;
    if (a && !a.paused && a.ctx.state !== 'running') a.ctx.resume();
  }
  canvas.addEventListener('pointerdown', (e) => {
    unlockAudio();
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    canvas.setPointerCapture(e.pointerId);
    canvas.focus();
    send(0, e);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => send(1, e));
  canvas.addEventListener('pointerup', (e) => send(2, e));
  canvas.addEventListener('pointercancel', (e) => send(2, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Escape and the browser's back button are the back key; the page keeps one history entry of
  // its own so that back stays in the game.
  function back() { if (salon.started) Module.ccall('ws_back', null, [], []); }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.repeat) { back(); e.preventDefault(); }
  });
  history.pushState({ salon: true }, '');
  window.addEventListener('popstate', () => { back(); history.pushState({ salon: true }, ''); });

  // What is committed reaches IndexedDB after each commit; hiding the tab saves once more.
  function persist() { if (salon.started) Module.ccall('ws_persist', null, [], []); }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', persist);
})();
