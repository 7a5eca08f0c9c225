// The page around the game: storage, the frame loop, the application pause, one tab at a
// time, and the automation commands for scripts and tests (window.vzlom).
'use strict';
(function () {
  const LOCK = 'vzlom-progress';   // held by the one tab whose game keeps the progress
  const IDLE_POLL_MS = 1000;       // the slow timer while nothing is due; input wakes sooner
  const FRAME_MS = 20;             // due sooner than this: the next animation frame

  const texts = {
    noStorage: {
      en: 'This browser does not let the game keep progress (storage is off, blocked or full). Play on: progress will be lost when the page closes.',
      ru: 'Браузер не даёт игре сохранять прогресс (хранилище отключено, заблокировано или заполнено). Играть можно, но прогресс пропадёт, когда страница закроется.',
    },
    noStorageShort: { en: '⚠ progress is not kept', ru: '⚠ прогресс не сохраняется' },
    elsewhere: {
      en: 'Vzlom is already open in another tab, and progress is kept there.',
      ru: 'Взлом уже открыт в другой вкладке, и прогресс сохраняется там.',
    },
    takenOver: {
      en: 'The game went on in another tab. Your progress was saved and is kept there.',
      ru: 'Игра продолжилась в другой вкладке. Прогресс сохранён и хранится там.',
    },
    failed: {
      en: 'This browser cannot run the game: it needs WebAssembly and WebGL.',
      ru: 'Этот браузер не может запустить игру: нужны WebAssembly и WebGL.',
    },
  };

  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');
  let language = (navigator.language || 'en').slice(0, 2).toLowerCase() === 'ru' ? 'ru' : 'en';
  const text = (key) => texts[key][language];

  function translatePage() {
    for (const node of document.querySelectorAll('[data-en]')) node.textContent = node.dataset[language];
    document.documentElement.lang = language;
  }
  function layer(id, shown) { el(id).classList.toggle('shown', shown); }
  let noticeKey = null, noticeTimer = null;
  function notice(key) {
    if (key === noticeKey) return;
    noticeKey = key;
    const n = el('notice');
    n.textContent = key ? text(key) : '';
    n.classList.toggle('shown', !!key);
    n.classList.remove('small');
    clearTimeout(noticeTimer);
    if (key) {
      noticeTimer = setTimeout(() => {
        n.classList.add('small');
        n.textContent = text(key + 'Short');
      }, 6000);
    }
  }

  // ---- storage: /data in memory, copied to IndexedDB after every write ---------------------
  // Each mount is copied on its own: the progress never waits for, or fails with, the cache.
  const syncMount = (dir, populate, done) => IDBFS.syncfs(FS.lookupPath(dir).node.mount, populate, done);
  const storage = {
    persistent: false,  // IndexedDB holds /data
    busy: false,        // a copy is under way
    again: false,       // another write came during it
    failing: false,     // the last copy failed (quota, blocked): the notice is up
    waiters: [],

    // Loads what the browser kept into /data. False when the browser refuses storage.
    async mount() {
      FS.mkdir('/data');
      let usable = false;
      try { usable = !!window.indexedDB; } catch (e) { usable = false; }
      if (usable) {
        FS.mount(IDBFS, {}, '/data');
        usable = await new Promise((resolve) => {
          try { syncMount('/data', true, (err) => resolve(!err)); } catch (e) { resolve(false); }
        });
        if (!usable) {
          FS.unmount('/data');
          FS.mkdir('/data');
        }
      }
      this.persistent = usable;
      return usable;
    },

    // After each write of the game: one copy at a time, coalesced, so the records of one save
    // (a file and then its mirror) usually land in one IndexedDB transaction. A copy that
    // fails keeps what IndexedDB had: the previous good save.
    store() {
      if (!this.persistent || stopped) return;
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      queueMicrotask(() => {
        syncMount('/data', false, (err) => {
          this.busy = false;
          if (err) {
            if (!this.failing) console.warn('vzlom: progress could not be stored:', err);
            this.failing = true;
            notice('noStorage');
          } else if (this.failing) {
            this.failing = false;
            if (noticeKey === 'noStorage') notice(null);
          }
          if (this.again) { this.again = false; this.store(); return; }
          const w = this.waiters; this.waiters = [];
          for (const resolve of w) resolve(!this.failing);
        });
      });
    },

    // Resolves (true when stored) once every write so far is in IndexedDB.
    flushed() {
      if (!this.persistent) return Promise.resolve(false);
      if (!this.busy) return Promise.resolve(!this.failing);
      return new Promise((resolve) => this.waiters.push(resolve));
    },
  };

  // ---- the picture cache: /cache, in IndexedDB when it can be ------------------------------
  // What the game rasterised, kept so that a reload draws at once. Loaded with the progress,
  // stored a while after the start (when the first screens have been drawn) and when the
  // page goes away; a cache that cannot be kept only costs the next start its rasterising.
  const CACHE_STORE_MS = 5000;
  const pictures = {
    persistent: false,
    async mount() {
      FS.mkdir('/cache');
      try {
        if (!window.indexedDB) return;
        FS.mount(IDBFS, {}, '/cache');
      } catch (e) { return; }
      this.persistent = await new Promise((resolve) => {
        try { syncMount('/cache', true, (err) => resolve(!err)); } catch (e) { resolve(false); }
      });
      if (!this.persistent) {
        FS.unmount('/cache');
        FS.mkdir('/cache');
      }
    },
    store() {
      if (!this.persistent) return;
      try {
        syncMount('/cache', false, (err) => { if (err) console.warn('vzlom: the picture cache was not kept:', err); });
      } catch (e) { console.warn('vzlom: the picture cache was not kept:', e); }
    },
  };

  // ---- the loop: one step per animation frame or timer, as each step asks -----------------
  let started = false, stopped = false, raf = null, timer = null;
  function clearSchedule() {
    if (raf !== null) cancelAnimationFrame(raf);
    if (timer !== null) clearTimeout(timer);
    raf = timer = null;
  }
  function tick() {
    raf = timer = null;
    if (stopped) return;
    schedule(Module._vzlom_web_tick());
  }
  function schedule(ms) {
    clearSchedule();
    if (stopped) return;
    if (ms < 0 || ms > IDLE_POLL_MS) ms = IDLE_POLL_MS;
    if (ms <= FRAME_MS) raf = requestAnimationFrame(tick);
    else timer = setTimeout(tick, ms);
  }
  // Input wakes the loop at the next animation frame, whatever timer it sleeps on.
  function wake() {
    if (started && !stopped && raf === null) { clearSchedule(); raf = requestAnimationFrame(tick); }
  }
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'touchstart', 'touchmove', 'touchend',
                      'touchcancel', 'keydown', 'keyup', 'wheel', 'resize', 'focus']) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }

  // ---- the application pause: hidden, frozen or closing pauses (and saves) at once ----------
  function setPaused(paused) {
    if (!started || stopped) return;
    Module._vzlom_web_pause(paused ? 1 : 0);
    wake();
  }
  document.addEventListener('visibilitychange', () => setPaused(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => { setPaused(true); if (started) pictures.store(); });
  document.addEventListener('freeze', () => setPaused(true));
  document.addEventListener('resume', () => setPaused(document.visibilityState === 'hidden'));
  window.addEventListener('pageshow', (e) => { if (e.persisted) setPaused(document.visibilityState === 'hidden'); });

  // ---- one tab at a time ----------------------------------------------------------------
  // The tab that holds the lock plays and saves. Another tab says so and offers to take
  // over: the holder then saves, stops writing and lets go, and the new tab loads from
  // storage what the holder saved. Two tabs never both write.
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('vzlom') : null;
  let releaseLock = null;
  function holdLock(options) {
    return new Promise((resolve) => {
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) { resolve(false); return undefined; }
        resolve(true);
        return new Promise((release) => { releaseLock = release; });
      }).catch(() => resolve(false));
    });
  }
  async function takeOver() {
    el('play-here').disabled = true;
    if (channel) channel.postMessage('take-over');
    await holdLock({});
  }
  if (channel) {
    channel.onmessage = async (e) => {
      if (e.data !== 'take-over' || !started || stopped) return;
      Module._vzlom_web_stop();  // the pause: stamp and save
      await storage.flushed();
      stopped = true;
      clearSchedule();
      if (releaseLock) { releaseLock(); releaseLock = null; }
      el('elsewhere-text').textContent = text('takenOver');
      el('play-here').disabled = false;
      el('play-here').onclick = async () => { await takeOver(); if (releaseLock) releaseLock(); location.reload(); };
      layer('elsewhere', true);
    };
  }

  // ---- start -------------------------------------------------------------------------------
  async function start() {
    const [kept] = await Promise.all([storage.mount(), pictures.mount()]);
    const touch = window.matchMedia('(pointer: coarse)').matches;
    const ok = Module.ccall('vzlom_web_start', 'number', ['string', 'number'],
                            [(navigator.language || 'en').slice(0, 2).toLowerCase(), touch ? 1 : 0]);
    layer('loading', false);
    if (!ok) { el('failed-text').textContent = text('failed'); layer('failed', true); return; }
    const chosen = Module.UTF8ToString(Module._vzlom_web_language());
    if (chosen) { language = chosen.startsWith('ru') ? 'ru' : 'en'; translatePage(); }
    if (noticeKey) { const k = noticeKey; noticeKey = null; notice(k); }
    if (!kept) notice('noStorage');
    started = true;
    screenLayout.pass();
    if (document.visibilityState === 'hidden') Module._vzlom_web_pause(1);
    schedule(0);
    setTimeout(() => { if (!stopped) pictures.store(); }, CACHE_STORE_MS);
    resolveReady();
  }

  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  async function boot() {
    translatePage();
    if (!window.WebAssembly) { layer('loading', false); el('failed-text').textContent = text('failed'); layer('failed', true); return; }
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('vzlom: no offline copy:', e));
    }
    if (navigator.locks && !(await holdLock({ ifAvailable: true }))) {
      layer('loading', false);
      el('elsewhere-text').textContent = text('elsewhere');
      el('play-here').onclick = async () => { await takeOver(); layer('elsewhere', false); layer('loading', true); load(); };
      layer('elsewhere', true);
      return;
    }
    load();
  }

  function logLine(t) {
    // The benchmarks time the first frame from here (performance.now: since navigation).
    if (t.includes('first frame shown') && !window.vzlomFirstFrameAt) window.vzlomFirstFrameAt = performance.now();
    console.log(t);
  }

  function load() {
    window.Module = {
      canvas,
      print: logLine,
      printErr: logLine,
      onRuntimeInitialized: () => { start().catch((e) => console.error('vzlom:', e)); },
      vzlomStore: () => storage.store(),
    };
    const script = document.createElement('script');
    script.src = 'vzlom.js';
    script.onerror = () => { layer('loading', false); el('failed-text').textContent = text('failed'); layer('failed', true); };
    document.body.appendChild(script);
  }

  // ---- the screen's shape and its safe areas ------------------------------------------------
  // The game draws a canvas 720 units high and as wide as the page's shape asks (960 to 1680
  // units, 4:3 to 21:9; SDL letterboxes only beyond). The page tells it which strips a notch,
  // rounded corners or a home indicator hide (env(safe-area-inset-*), in canvas units), so its
  // edge controls keep clear of them.
  const screenLayout = {
    override: null,  // insets in CSS px set by automation (tests stand in for a notched phone)
    probe: null,
    // Where the canvas's units land on the page: its width in units, CSS px per unit, and the
    // page position of the canvas's top-left corner.
    place(unitsWide) {
      const box = canvas.getBoundingClientRect();
      const w = unitsWide || Math.min(1680, Math.max(960, Math.floor(720 * box.width / Math.max(1, box.height))));
      const k = Math.min(box.width / w, box.height / 720);
      return { width: w, k, left: box.left + (box.width - w * k) / 2, top: box.top + (box.height - 720 * k) / 2 };
    },
    // The page's safe-area insets in CSS px.
    insets() {
      if (this.override) return this.override;
      if (!this.probe) {
        this.probe = document.createElement('div');
        this.probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
          'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(this.probe);
      }
      const s = getComputedStyle(this.probe);
      return { left: parseFloat(s.paddingLeft) || 0, right: parseFloat(s.paddingRight) || 0,
               top: parseFloat(s.paddingTop) || 0, bottom: parseFloat(s.paddingBottom) || 0 };
    },
    // Hands the insets to the game, in canvas units of the drawn area.
    pass() {
      if (!started || stopped) return;
      const p = this.place(), box = canvas.getBoundingClientRect(), i = this.insets();
      const units = (px, margin) => Math.max(0, (px - margin) / p.k);
      Module._vzlom_web_set_insets(units(i.left, p.left - box.left), units(i.right, box.right - (p.left + p.width * p.k)),
                                   units(i.top, p.top - box.top), units(i.bottom, box.bottom - (p.top + 720 * p.k)));
      wake();
    },
  };
  for (const type of ['resize', 'orientationchange']) window.addEventListener(type, () => screenLayout.pass());

  // ---- automation: the desktop program's script commands, from the page's JavaScript -------
  function run(commands) {
    if (!started) throw new Error('the game has not started');
    const error = Module.ccall('vzlom_web_run', 'string', ['string'], [commands]);
    wake();
    if (error) throw new Error(error);
  }
  function readTemp(command, name, encoding) {
    const path = '/tmp/vzlom-' + name;
    run(command + ' ' + path);
    const out = FS.readFile(path, encoding ? { encoding } : {});
    FS.unlink(path);
    return out;
  }
  window.vzlom = {
    ready,                               // resolves once the game has started
    run,                                 // "tap Main/Terminal\nwait 2": throws on a failing line
    dumpText: () => readTemp('dump', 'dump.json', 'utf8'),   // the same JSON as the desktop's dump
    dump: () => JSON.parse(readTemp('dump', 'dump.json', 'utf8')),
    screenshot: () => readTemp('screenshot', 'shot.png'),     // PNG bytes, drawn as the desktop's
    // Where an object is on the page, in CSS pixels: {x, y, w, h, shown} (its centre and its
    // rectangle's size as drawn), or null.
    where(path) {
      const r = Module.ccall('vzlom_web_where', 'string', ['string'], [path]);
      if (!r) return null;
      const [cx, cy, shown, w, h, unitsWide] = r.split(' ').map(Number);
      const p = screenLayout.place(unitsWide);
      return { x: p.left + (cx + p.width / 2) * p.k, y: p.top + (360 - cy) * p.k, w: w * p.k, h: h * p.k,
               shown: shown === 1 };
    },
    // CSS px per canvas unit and the canvas's width in units, as drawn now.
    scale: () => { const p = screenLayout.place(); return { k: p.k, width: p.width }; },
    // Stands in for a notched phone's safe-area insets ({left, right, top, bottom} in CSS px;
    // null: the page's own again).
    setInsets(insets) { screenLayout.override = insets; screenLayout.pass(); },
    stored: () => storage.flushed(),     // true once every write so far is in IndexedDB
    state: () => ({ started, stopped, persistent: storage.persistent, storageFailing: storage.failing, notice: noticeKey }),
  };

  boot();
})();
