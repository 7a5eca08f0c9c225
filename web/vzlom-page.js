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
    damagedAside: {
      en: 'Part of the stored progress was damaged: it is kept aside, and the game goes on from the rest.',
      ru: 'Часть сохранённого прогресса повреждена: она отложена, игра продолжается с остального.',
    },
    damagedAsideShort: { en: '⚠ a damaged save was kept aside', ru: '⚠ повреждённое сохранение отложено' },
    playerLost: {
      en: 'The stored player record is missing (coins, reputation, missions start again), though the shop record shows items owned: they are kept. Import an export to bring the rest back.',
      ru: 'Сохранённая запись игрока пропала (монеты, репутация и задания начинаются заново), хотя в записи магазина есть купленное: оно сохранено. Импортируйте экспорт, чтобы вернуть остальное.',
    },
    playerLostShort: { en: '⚠ the player record was lost', ru: '⚠ запись игрока пропала' },
    elsewhere: {
      en: 'Vzlom is already open in another tab, and progress is kept there.',
      ru: 'Взлом уже открыт в другой вкладке, и прогресс сохраняется там.',
    },
    codeCopied: { en: 'The code is on the clipboard.', ru: 'Код скопирован в буфер обмена.' },
    codeCopyByHand: {
      en: 'The browser did not let the game use the clipboard: copy this code by hand.',
      ru: 'Браузер не дал игре доступ к буферу обмена: скопируйте этот код вручную.',
    },
    codePasteHere: { en: 'Paste the progress code here:', ru: 'Вставьте код прогресса сюда:' },
    pastedCode: { en: 'a pasted code', ru: 'вставленный код' },
    takenOver: {
      en: 'The game went on in another tab. Your progress was saved and is kept there.',
      ru: 'Игра продолжилась в другой вкладке. Прогресс сохранён и хранится там.',
    },
    failed: {
      en: 'This browser cannot run the game: it needs WebAssembly and WebGL.',
      ru: 'Этот браузер не может запустить игру: нужны WebAssembly и WebGL.',
    },
    noExceptions: {
      en: 'This browser is too old for the game: it lacks WebAssembly exception handling. Update the browser and open the game again.',
      ru: 'Этот браузер слишком старый для игры: в нём нет обработки исключений WebAssembly. Обновите браузер и откройте игру снова.',
    },
    loading: { en: 'Loading', ru: 'Загрузка' },
    starting: { en: 'Starting…', ru: 'Запуск…' },
    megabytes: { en: 'MB', ru: 'МБ' },
    downloadFailed: {
      en: 'The game could not be downloaded. Check the connection and try again.',
      ru: 'Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.',
    },
    stalled: {
      en: 'The download has stopped: the connection carries nothing. Check it and try again.',
      ru: 'Загрузка остановилась: по соединению ничего не приходит. Проверьте его и попробуйте ещё раз.',
    },
  };

  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');
  // The page's own texts: in the browser's language until the game has started, then in the
  // game's, following the in-game switch (web_main.cpp tells Module.vzlomLanguageChanged).
  const pageLanguage = (code) => (/^(ru|uk|be)/i.test(code || '') ? 'ru' : 'en');
  let language = pageLanguage(navigator.language);
  const text = (key) => texts[key][language];

  // Texts of the page itself (data-en / data-ru) and those set by key (say()).
  function translatePage() {
    for (const node of document.querySelectorAll('[data-en]')) node.textContent = node.dataset[language];
    for (const node of document.querySelectorAll('[data-key]')) node.textContent = text(node.dataset.key);
    document.documentElement.lang = language;
  }
  function say(node, key) { node.dataset.key = key; node.textContent = text(key); }
  function setLanguage(code) {
    language = pageLanguage(code);
    translatePage();
    if (noticeKey) { const k = noticeKey; noticeKey = null; notice(k); }
    loadingScreen.show();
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
    n.classList.toggle('good', !!key && !texts[key + 'Short']);
    clearTimeout(noticeTimer);
    if (key) {
      // A lasting state shrinks to a badge; a passing word goes.
      noticeTimer = setTimeout(() => {
        if (!texts[key + 'Short']) { notice(null); return; }
        n.classList.add('small');
        n.textContent = text(key + 'Short');
      }, 6000);
    }
  }

  // ---- storage: /data in memory, copied to IndexedDB after every write ---------------------
  // Each mount is copied on its own: the progress never waits for, or fails with, the cache.
  const syncMount = (dir, populate, done) => IDBFS.syncfs(FS.lookupPath(dir).node.mount, populate, done);

  // What the browser kept is read here entry by entry rather than by IDBFS's own loading,
  // which stops at the first entry it cannot take (no contents, a folder with no entry, a
  // time stored as a number) with a callback that never comes, and may never hear back
  // from a database that does not answer. A folder that cannot be read by the deadline
  // starts empty; a late answer changes nothing. A bad entry is moved aside in the same
  // database (under "damaged:", with no time, so IDBFS never sees it) and the rest is
  // loaded; an entry that only lacks its folder or a proper time is mended.
  const LOAD_MS = 3000;
  const ASIDE = 'damaged:';
  const dbRequest = (req) => new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = (e) => { e.preventDefault(); reject(req.error || new Error('IndexedDB refused')); };
  });
  function openDatabase(dir) {
    return new Promise((resolve, reject) => {
      try {
        IDBFS.getDB(dir, (err, db) => (err || !db ? reject(err || new Error('IndexedDB did not open')) : resolve(db)));
      } catch (e) { reject(e); }
    });
  }
  function readEntries(db) {
    return new Promise((resolve, reject) => {
      const entries = [];
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      tx.onabort = () => reject(tx.error || new Error('reading was aborted'));
      const cursor = tx.objectStore(IDBFS.DB_STORE_NAME).openCursor();
      cursor.onerror = (e) => { e.preventDefault(); reject(cursor.error || new Error('reading failed')); };
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(entries); return; }
        entries.push([c.primaryKey, c.value]);
        c.continue();
      };
    });
  }
  function timeOf(t) {
    const ms = t instanceof Date ? t.getTime() : (typeof t === 'number' || typeof t === 'string') ? new Date(t).getTime() : NaN;
    return Number.isFinite(ms) ? { ms, proper: t instanceof Date } : { ms: Date.now(), proper: false };
  }
  function bytesOf(c) {
    if (c instanceof Uint8Array) return c;
    if (c instanceof ArrayBuffer || ArrayBuffer.isView(c)) return new Uint8Array(c.buffer || c, c.byteOffset || 0, c.byteLength);
    if (Array.isArray(c) && c.every((x) => Number.isInteger(x) && x >= 0 && x < 256)) return Uint8Array.from(c);
    return null;
  }
  // Writes the entries into the mounted folder (in one go, so nothing is half loaded).
  // `skipExisting`: what the game has written meanwhile wins. Returns the mends for storage.
  function restoreEntries(dir, entries, skipExisting) {
    const damaged = [], mended = [];
    const held = new Map();  // path -> the time storage holds for it, once loaded
    const usable = entries.filter(([key]) => !(typeof key === 'string' && key.startsWith(ASIDE)));
    usable.sort(([a], [b]) => (String(a) < String(b) ? -1 : String(a) > String(b) ? 1 : 0));
    for (const [key, value] of usable) {
      const bad = (why) => damaged.push({ key, value, why });
      if (typeof key !== 'string' || !key.startsWith(dir + '/')) { bad('not in ' + dir); continue; }
      if (!value || typeof value !== 'object' || typeof value.mode !== 'number') { bad('no kind of entry'); continue; }
      const time = timeOf(value.timestamp);
      try {
        if (FS.isDir(value.mode)) {
          FS.mkdirTree(key, value.mode);
        } else if (FS.isFile(value.mode)) {
          const bytes = bytesOf(value.contents);
          if (!bytes) { bad('no contents'); continue; }
          let exists = false;
          try { FS.stat(key); exists = true; } catch (e) { exists = false; }
          if (exists && skipExisting) continue;
          const parent = key.slice(0, key.lastIndexOf('/'));
          if (parent !== dir) FS.mkdirTree(parent);
          FS.writeFile(key, bytes);
        } else { bad('not a file or a folder'); continue; }
        FS.chmod(key, value.mode);
        FS.utime(key, time.ms, time.ms);
      } catch (e) { bad(e.message || String(e)); continue; }
      if (!time.proper) mended.push([key, Object.assign({}, value, { timestamp: new Date(time.ms) })]);
      held.set(key, time.ms);
    }
    return { damaged, mended, held };
  }
  function keepAside(db, damaged, mended) {
    if (!damaged.length && !mended.length) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(tx.error || new Error('the damaged entries could not be moved aside'));
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      const when = new Date().toISOString();
      for (const { key, value, why } of damaged) {
        store.put({ was: String(key), why, when, value }, `${ASIDE}${when} ${String(key)}`);
        store.delete(key);
      }
      for (const [key, value] of mended) store.put(value, key);
    });
  }
  // Loads a mounted folder from its database. Resolves with the damaged entries, or rejects
  // (the folder then stays as the game would find it on a first start) by the deadline.
  function loadFolder(dir, skipExisting) {
    let late = false;
    const work = (async () => {
      const db = await openDatabase(dir);
      const entries = await readEntries(db);
      if (late) throw new Error('too late');
      const { damaged, mended, held } = restoreEntries(dir, entries, skipExisting);
      for (const d of damaged) console.warn(`vzlom: a stored entry was damaged (${d.why}) and is kept aside: ${d.key}`);
      await keepAside(db, damaged, mended);
      return { damaged, held, db };
    })();
    const deadline = new Promise((resolve, reject) => setTimeout(() => {
      late = true;
      reject(new Error(`storage did not answer within ${LOAD_MS / 1000} s`));
    }, LOAD_MS));
    return Promise.race([work, deadline]);
  }
  function mountFolder(dir) {
    FS.mkdir(dir);
    try {
      if (!window.indexedDB) return false;
      FS.mount(IDBFS, {}, dir);
      return true;
    } catch (e) { return false; }
  }

  const storage = {
    persistent: false,  // IndexedDB holds /data
    damaged: 0,         // stored entries found damaged at the start, kept aside
    held: new Map(),    // path -> the time IndexedDB holds for it
    why: null,          // why storage is not used, when it is not
    db: null,
    busy: false,        // a copy is under way
    again: false,       // another write came during it
    failing: false,     // the last copy failed (quota, blocked): the notice is up
    waiters: [],

    // Loads what the browser kept into /data. False when the browser refuses storage or it
    // cannot be read: the game then starts on an empty folder that is not kept.
    async mount() {
      if (!mountFolder('/data')) return false;
      try {
        const { damaged, held, db } = await loadFolder('/data', false);
        this.damaged = damaged.length;
        this.held = held;
        this.db = db;
        this.persistent = true;
      } catch (e) {
        console.warn('vzlom: progress cannot be kept:', e.message || e);
        this.why = String(e.message || e);
        this.persistent = false;
      }
      return this.persistent;
    },

    // After each write of the game: one copy at a time, coalesced, so the records of one save
    // (a file and then its mirror) usually land in one IndexedDB transaction. A copy that
    // fails keeps what IndexedDB had: the previous good save.
    store() {
      if (!this.persistent || stopped) return;
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      const copy = () => new Promise((resolve) => this.copyNow(resolve));
      queueMicrotask(async () => {
        if (!(await stillHolding())) {
          lockLost();
          this.busy = false;
          const w = this.waiters; this.waiters = [];
          for (const resolve of w) resolve(false);
          return;
        }
        let err = await copy();
        // Short of space: the picture cache goes first, and the progress is copied again.
        if (err && (await pictures.drop())) err = await copy();
        this.busy = false;
        this.landed(err);
        if (this.again && !stopped) { this.again = false; this.store(); return; }
        const w = this.waiters; this.waiters = [];
        for (const resolve of w) resolve(!this.failing);
      });
    },

    landed(err) {
      if (err) {
        if (!this.failing) console.warn('vzlom: progress could not be stored:', err);
        this.failing = true;
        notice('noStorage');
        return;
      }
      if (this.failing) {
        this.failing = false;
        if (noticeKey === 'noStorage') notice(null);
      }
      keeping.ask();
    },

    // Copies what changed in /data since the last copy that landed, in one IndexedDB
    // transaction issued before this returns: once issued, it commits in the browser even if
    // the page runs no callback again (frozen, then discarded). `done(err)` when it has landed.
    copyNow(done) {
      const held = this.held, next = new Map();
      // A file's time is kept to the millisecond: one written again within the millisecond
      // of this copy would show the time this copy records. Such a file is taken as not yet
      // held, so the next copy carries it again.
      const now = Date.now();
      let tx;
      try {
        const walk = (dir) => {
          for (const name of FS.readdir(dir)) {
            if (name === '.' || name === '..') continue;
            const path = dir + '/' + name;
            const st = FS.stat(path);
            next.set(path, st.mtime.getTime());
            if (FS.isDir(st.mode)) walk(path);
          }
        };
        walk('/data');
        const puts = [...next].filter(([path, ms]) => held.get(path) !== ms).map(([path]) => path).sort();
        const gone = [...held.keys()].filter((path) => !next.has(path)).sort().reverse();
        if (!puts.length && !gone.length) { queueMicrotask(() => done(null)); return; }
        tx = this.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        for (const path of puts) {
          IDBFS.loadLocalEntry(path, (err, entry) => {
            if (err) throw err;
            store.put(entry, path);
          });
        }
        for (const path of gone) store.delete(path);
        tx.oncomplete = () => {
          for (const [path, ms] of next) if (ms >= now) next.set(path, NaN);
          this.held = next;
          done(null);
        };
        tx.onabort = () => done(tx.error || new Error('the copy was aborted'));
        if (tx.commit) tx.commit();
      } catch (e) {
        try { if (tx) tx.abort(); } catch (ignored) { /* already over */ }
        queueMicrotask(() => done(e));
      }
    },

    // The page is being hidden or going away: copy now, inside this event, whatever copy may
    // already be under way (transactions land in the order they were issued).
    storeNow() {
      if (!this.persistent || stopped) return;
      this.copyNow((err) => this.landed(err));
    },

    // Resolves (true when stored) once every write so far is in IndexedDB.
    flushed() {
      if (!this.persistent) return Promise.resolve(false);
      if (!this.busy) return Promise.resolve(!this.failing);
      return new Promise((resolve) => this.waiters.push(resolve));
    },
  };

  // Both copies of the player record gone while the shop record shows items owned: the game
  // starts the player anew beside the items, which stay, and the player is told.
  function lostPlayer() {
    const has = (n) => { try { FS.stat('/data/' + n); return true; } catch (e) { return false; } };
    if (has('Saves.json') || has('Saves.json.bak')) return false;
    for (const n of ['AccessoriesSave.json', 'AccessoriesSave.json.bak']) {
      if (!has(n)) continue;
      const items = Module.ccall('vzlom_web_items_bought', 'number', ['string'], [FS.readFile('/data/' + n, { encoding: 'utf8' })]);
      if (items > 0) {
        console.warn(`vzlom: the player record is missing, though the shop record holds ${items} items bought; they are kept`);
        return true;
      }
    }
    return false;
  }

  // ---- storage kept for good, asked for at the first save that lands -----------------------
  // A browser may clear "best effort" storage (space short, weeks without a visit). A
  // refusal is said in the settings, beside the export that keeps a copy.
  const keeping = {
    asked: false,
    kept: null,  // what the browser answered
    ask() {
      if (this.asked) return;
      this.asked = true;
      const s = navigator.storage;
      if (!s || !s.persist) { this.tell(false); return; }
      Promise.resolve(s.persisted ? s.persisted() : false)
        .then((already) => already || s.persist())
        .then((kept) => this.tell(!!kept), () => this.tell(false));
    },
    tell(kept) {
      this.kept = kept;
      if (!kept) console.warn('vzlom: the browser may clear the stored progress (persistent storage refused)');
      if (started && !stopped) { Module._vzlom_web_storage_kept(kept ? 1 : 0); wake(); }
    },
  };

  // ---- the picture cache: /cache, in IndexedDB when it can be ------------------------------
  // What the game rasterised, kept so that a reload draws at once. Loaded beside the
  // progress; the start waits for it at most CACHE_WAIT_MS once the progress is in, and what
  // arrives later joins what the game has rasterised meanwhile (the game's own files win). Stored a while after the start (when
  // the first screens have been drawn) and when the page goes away; a cache that cannot be
  // kept only costs the next start its rasterising, and it is the first thing given up
  // when the browser's space runs short (storage.store()).
  const CACHE_STORE_MS = 5000;
  const CACHE_WAIT_MS = 1000;
  const pictures = {
    persistent: false,
    // Resolves once the cache is loaded or given up, never with an error.
    mount() {
      if (!mountFolder('/cache')) return Promise.resolve();
      return loadFolder('/cache', true).then(() => { this.persistent = !stopped; },
                                             (e) => console.warn('vzlom: no picture cache this time:', e.message || e));
    },
    store() {
      if (!this.persistent) return;
      try {
        syncMount('/cache', false, (err) => { if (err) console.warn('vzlom: the picture cache was not kept:', err); });
      } catch (e) { console.warn('vzlom: the picture cache was not kept:', e); }
    },
    // Gives the stored cache up to make room for the progress. Resolves true when it did.
    async drop() {
      if (!this.persistent) return false;
      this.persistent = false;
      try {
        const db = await openDatabase('/cache');
        const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        await dbRequest(tx.objectStore(IDBFS.DB_STORE_NAME).clear());
        console.warn('vzlom: the picture cache was given up to make room for the progress');
        return true;
      } catch (e) { return false; }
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

  // ---- the application pause: hidden or closing pauses (and saves) at once -------------------
  function setPaused(paused) {
    if (!started || stopped) return;
    Module._vzlom_web_pause(paused ? 1 : 0);
    wake();
  }
  // The copy into IndexedDB needs callbacks, which a frozen page never runs: the progress is
  // copied when the page is hidden and when it goes away, the last moments a browser
  // promises to run them, so a page frozen and then discarded has lost nothing since.
  function goingAway() {
    setPaused(true);
    if (started) storage.storeNow();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') goingAway();
    else setPaused(false);
  });
  window.addEventListener('pagehide', () => { goingAway(); if (started) pictures.store(); });
  document.addEventListener('resume', () => setPaused(document.visibilityState === 'hidden'));
  window.addEventListener('pageshow', (e) => { if (e.persisted) setPaused(document.visibilityState === 'hidden'); });

  // ---- one tab at a time ----------------------------------------------------------------
  // The tab that holds the lock plays and saves. Another tab says so and offers to take
  // over: the holder then saves, stops writing and lets go, and the new tab loads from
  // storage what the holder saved. Two tabs never both write.
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('vzlom') : null;
  let releaseLock = null, lockHolder = null;
  // False once another tab has taken the lock (a frozen tab wakes to this).
  async function stillHolding() {
    if (!navigator.locks || !lockHolder) return true;
    try {
      const q = await navigator.locks.query();
      return q.held.some((l) => l.name === LOCK && l.clientId === lockHolder);
    } catch (e) { return true; }
  }
  function holdLock(options) {
    return new Promise((resolve) => {
      let held = false;
      navigator.locks.request(LOCK, options, (lock) => {
        if (!lock) { resolve(false); return undefined; }
        held = true;
        // Which holder is this tab, so that a write can first make sure the lock is still its own.
        navigator.locks.query().then((q) => {
          const h = q.held.find((l) => l.name === LOCK);
          lockHolder = h ? h.clientId : null;
        }, () => {});
        resolve(true);
        return new Promise((release) => { releaseLock = release; });
      }).catch(() => { if (held) lockLost(); else resolve(false); });
    });
  }
  // A holder that does not let go within TAKE_OVER_MS (a frozen tab runs no callbacks) has
  // the lock taken from it; when it wakes, it finds the lock gone and stops writing.
  const TAKE_OVER_MS = 3000;
  async function takeOver() {
    el('play-here').disabled = true;
    if (channel) channel.postMessage('take-over');
    const waiting = new AbortController();
    const given = holdLock({ signal: waiting.signal });
    const late = await Promise.race([given.then(() => false), new Promise((r) => setTimeout(r, TAKE_OVER_MS, true))]);
    if (late) {
      console.warn('vzlom: the other tab did not answer; its game is taken over');
      waiting.abort();
      await holdLock({ steal: true });
    }
  }
  // The lock was taken from this tab while it could not answer: it plays no more and never
  // writes again.
  function lockLost() {
    if (stopped) return;
    stopped = true;
    clearSchedule();
    releaseLock = null;
    say(el('elsewhere-text'), 'takenOver');
    el('play-here').disabled = false;
    el('play-here').onclick = async () => { await takeOver(); if (releaseLock) releaseLock(); location.reload(); };
    layer('elsewhere', true);
  }
  if (channel) {
    channel.onmessage = async (e) => {
      if (e.data !== 'take-over' || !started || stopped) return;
      Module._vzlom_web_stop();  // the pause: stamp and save
      await storage.flushed();
      stopped = true;
      clearSchedule();
      if (releaseLock) { releaseLock(); releaseLock = null; }
      say(el('elsewhere-text'), 'takenOver');
      el('play-here').disabled = false;
      el('play-here').onclick = async () => { await takeOver(); if (releaseLock) releaseLock(); location.reload(); };
      layer('elsewhere', true);
    };
  }

  // ---- start -------------------------------------------------------------------------------
  async function start() {
    loadingScreen.phase = 'starting';
    loadingScreen.show();
    timeline.storage = performance.now();
    const cache = pictures.mount();
    const kept = await storage.mount();
    await Promise.race([cache, new Promise((r) => setTimeout(r, CACHE_WAIT_MS))]);
    const lost = lostPlayer();
    const touch = window.matchMedia('(pointer: coarse)').matches;
    const ok = Module.ccall('vzlom_web_start', 'number', ['string', 'number'],
                            [(navigator.language || 'en').slice(0, 2).toLowerCase(), touch ? 1 : 0]);
    layer('loading', false);
    if (!ok) { say(el('failed-text'), 'failed'); layer('failed', true); return; }
    if (noticeKey) { const k = noticeKey; noticeKey = null; notice(k); }
    if (!kept) notice('noStorage');
    else if (lost) notice('playerLost');
    else if (storage.damaged) notice('damagedAside');
    started = true;
    timeline.started = performance.now();
    if (keeping.kept !== null) keeping.tell(keeping.kept);
    screenLayout.pass();
    if (document.visibilityState === 'hidden') Module._vzlom_web_pause(1);
    schedule(0);
    setTimeout(() => { if (!stopped) pictures.store(); }, CACHE_STORE_MS);
    offline.keep();
    resolveReady();
  }

  let resolveReady;
  const timeline = {};  // performance.now() when storage began to load and when the game started
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  // A module that throws and catches with WebAssembly's own exceptions (try, catch_all), as
  // the compiled game does: a browser that cannot validate it cannot run the game.
  const EXCEPTIONS_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                           10, 8, 1, 6, 0, 6, 64, 25, 11, 11]);
  function cannotRun(key) {
    layer('loading', false);
    say(el('failed-text'), key);
    layer('failed', true);
  }

  async function boot() {
    translatePage();
    loadingScreen.show();
    if (!window.WebAssembly) { cannotRun('failed'); return; }
    if (!WebAssembly.validate(EXCEPTIONS_PROBE)) { cannotRun('noExceptions'); return; }
    if (navigator.locks && !(await holdLock({ ifAvailable: true }))) {
      layer('loading', false);
      say(el('elsewhere-text'), 'elsewhere');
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

  // ---- the offline copy: the service worker (web/sw.js) --------------------------------
  const offline = {
    usable: () => 'serviceWorker' in navigator && window.isSecureContext,
    // Registered once the game runs: its install then finds every file the page has just
    // downloaded in the HTTP cache instead of downloading it again. Each start also asks
    // for a new build in the background; the next start is the new one's.
    keep() {
      if (!this.usable()) return;
      navigator.serviceWorker.register('sw.js')
        .then((r) => { if (navigator.serviceWorker.controller) return r.update(); return undefined; })
        .catch((e) => console.warn('vzlom: no offline copy:', e));
    },
  };

  // ---- loading: the game's three files, fetched by the page with their bytes shown ---------
  // The sizes come from the build (web/make_site.cmake), so the bar counts the real bytes
  // whatever the encoding on the wire. A download that fails or carries nothing for
  // STALL_MS says so, with a retry that fetches only what is still missing.
  const SIZES = {@VZLOM_WEB_SIZES@};
  // This page's build of the game; the offline copy marks each file with its own.
  const GAME = '@VZLOM_WEB_GAME@';
  const RELOADED = 'vzlom-reloaded-for-' + GAME;
  const STALL_MS = 20000;
  const loadingScreen = {
    phase: 'loading',  // then 'starting', or 'failed' with `failure` the message's key
    failure: null,
    got: {},
    show() {
      const total = Object.values(SIZES).reduce((a, n) => a + n, 0) || 1;
      const got = Math.min(total, Object.values(this.got).reduce((a, n) => a + n, 0));
      const mb = (n) => (n / 1048576).toFixed(1);
      const bar = el('progress');
      const share = this.phase === 'starting' ? 1 : got / total;
      bar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      el('progress-fill').style.width = (share * 100).toFixed(1) + '%';
      el('loading-status').textContent = this.phase === 'starting' ? text('starting')
        : `${text('loading')}: ${mb(got)} / ${mb(total)} ${text('megabytes')}`;
      el('loading-failed').textContent = this.failure ? text(this.failure) : '';
      el('loading').classList.toggle('failed', this.phase === 'failed');
    },
    bytes(name, n) {
      this.got[name] = (this.got[name] || 0) + n;
      if (!this.painting) {
        this.painting = true;
        requestAnimationFrame(() => { this.painting = false; this.show(); });
      }
    },
  };

  // One file, its bytes counted as they arrive (on a copy of the stream, so the untouched
  // response goes on to the compiler, which can then keep its compiled code for next time).
  async function download(name, take) {
    const abort = new AbortController();
    let quiet;
    const alive = () => { clearTimeout(quiet); quiet = setTimeout(() => abort.abort(), STALL_MS); };
    alive();
    loadingScreen.got[name] = 0;
    try {
      const r = await fetch(name, { signal: abort.signal });
      if (!r.ok) throw new Error(`${name}: HTTP ${r.status}`);
      const build = r.headers.get('X-Vzlom-Game');
      if (build && build !== GAME) newBuild();
      const reader = r.clone().body.getReader();
      const count = async () => {
        for (;;) {
          const { done, value } = await reader.read();
          if (done) return;
          alive();
          loadingScreen.bytes(name, value.byteLength);
        }
      };
      const [result] = await Promise.all([take(r), count()]);
      return result;
    } catch (e) {
      throw abort.signal.aborted ? Object.assign(new Error(`${name}: nothing arrived for ${STALL_MS / 1000} s`), { stalled: true }) : e;
    } finally {
      clearTimeout(quiet);
    }
  }

  // A new build took the offline copy over while this page was loading: its files belong
  // with its own page, so the page reloads (once) rather than start a mix of the two.
  function newBuild() {
    let again = false;
    try { again = sessionStorage.getItem(RELOADED) === '1'; sessionStorage.setItem(RELOADED, '1'); } catch { again = false; }
    if (!again) location.reload();
  }

  const files = {
    'vzlom.js': (r) => r.text(),
    'vzlom.wasm': (r) => WebAssembly.compileStreaming(r),
    'vzlom.data': (r) => r.arrayBuffer(),
  };
  const loaded = {};  // name -> what take() made of it, kept across a retry

  async function load() {
    loadingScreen.phase = 'loading';
    loadingScreen.failure = null;
    loadingScreen.show();
    const failures = [];
    await Promise.all(Object.entries(files).map(([name, take]) => {
      if (name in loaded) return null;
      return download(name, take).then((v) => { loaded[name] = v; }, (e) => { failures.push(e); });
    }));
    if (failures.length) {
      console.warn('vzlom: the download failed:', failures.map((e) => e.message).join('; '));
      loadingScreen.phase = 'failed';
      loadingScreen.failure = failures.some((e) => e.stalled) ? 'stalled' : 'downloadFailed';
      loadingScreen.show();
      el('retry').onclick = () => load();
      el('retry').focus();
      return;
    }
    loadingScreen.phase = 'starting';
    loadingScreen.show();
    // "Starting" is painted before the module's start takes the thread.
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    runGame(loaded['vzlom.js'], loaded['vzlom.wasm'], loaded['vzlom.data']);
  }

  // The compiled game, given what the page downloaded: its data package and module come
  // from here instead of from its own loader's requests.
  function runGame(js, module, data) {
    window.Module = {
      canvas,
      print: logLine,
      printErr: logLine,
      onRuntimeInitialized: () => { start().catch((e) => console.error('vzlom:', e)); },
      vzlomStore: () => storage.store(),
      vzlomDownload: downloadFile,
      vzlomLanguageChanged: () => setLanguage(Module.UTF8ToString(Module._vzlom_web_language())),
      getPreloadedPackage: () => { const d = data; data = null; return d; },
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), (e) => {
          console.warn('vzlom: the game did not start:', e);
          cannotRun('failed');
        });
        return {};
      },
    };
    const script = document.createElement('script');
    script.text = js + '\n//# sourceURL=vzlom.js\n';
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

  // ---- page actions inside the player's own gesture ---------------------------------------
  // A browser allows some things only inside the handler of a real touch, click or key:
  // full screen, starting sound, and (for saves) a download, a file picker, the clipboard.
  // A game button that needs one has a page action here. When a touch or click lands on a
  // button, the game's own hit test says which one a press there and a release here click
  // (vzlom_web_tap_target), and that button's action runs right inside the DOM's touchend
  // or click handler; the game takes the same tap in its next step, as always. Register an
  // action with one line, by the button's path in the scene (as in the automation's dump):
  //   onButton('Settings/SettingsPanel/Box/Fullscreen', () => toggleFullscreen());
  // '*' is every button. An action gets the path, must not wait before using the gesture
  // (await first and the browser no longer counts it), and must not throw.
  const buttonActions = new Map();
  function onButton(path, action) { buttonActions.set(path, action); }

  const TOUCH_MOUSE_MS = 1000;  // mouse events this soon after a touch are the browser's copies of it
  const gesture = { from: null, finger: null, touchedAt: -Infinity };
  function onCanvas(x, y) {
    const r = canvas.getBoundingClientRect();
    return [(x - r.left) / r.width, (y - r.top) / r.height];
  }
  function pressed(x, y) { gesture.from = onCanvas(x, y); }
  function released(x, y) {
    const from = gesture.from;
    gesture.from = null;
    if (!from || !started || stopped) return;
    const path = Module.ccall('vzlom_web_tap_target', 'string', ['number', 'number', 'number', 'number'],
                              [...from, ...onCanvas(x, y)]);
    if (!path) return;
    for (const action of [buttonActions.get(path), buttonActions.get('*')]) {
      if (!action) continue;
      try { action(path); } catch (e) { console.warn('vzlom: the page action of ' + path + ' failed:', e); }
    }
  }
  // The first finger only, as the game.
  canvas.addEventListener('touchstart', (e) => {
    gesture.touchedAt = performance.now();
    if (gesture.finger !== null) return;
    const t = e.changedTouches[0];
    gesture.finger = t.identifier;
    pressed(t.clientX, t.clientY);
  }, { passive: true });
  canvas.addEventListener('touchend', (e) => {
    gesture.touchedAt = performance.now();
    for (const t of e.changedTouches) {
      if (t.identifier !== gesture.finger) continue;
      gesture.finger = null;
      released(t.clientX, t.clientY);
    }
  }, { passive: true });
  canvas.addEventListener('touchcancel', () => { gesture.finger = null; gesture.from = null; }, { passive: true });
  const fromMouse = (e) => e.button === 0 && performance.now() - gesture.touchedAt > TOUCH_MOUSE_MS;
  canvas.addEventListener('mousedown', (e) => { if (fromMouse(e)) pressed(e.clientX, e.clientY); });
  canvas.addEventListener('click', (e) => { if (fromMouse(e)) released(e.clientX, e.clientY); });

  // Sound: SDL's audio device plays through the AudioContext it finds in Module.SDL2 (and
  // closes it after three quiet seconds). A strict browser starts one only when it is made
  // or resumed inside a gesture, so the page makes it in the tap that will sound (every
  // button clicks) and resumes it in any touch, click or key; one that no sound took is
  // closed again.
  const SOUND_UNUSED_MS = 2000;
  function soundInGesture() {
    if (!window.Module) return;
    const sdl = Module.SDL2 || (Module.SDL2 = {});
    if (sdl.audioContext) {
      if (sdl.audioContext.state === 'suspended') sdl.audioContext.resume().catch(() => {});
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    sdl.audioContext = context;
    if (context.state === 'suspended') context.resume().catch(() => {});
    setTimeout(() => {
      if (sdl.audioContext === context && !sdl.audio) { sdl.audioContext = undefined; context.close().catch(() => {}); }
    }, SOUND_UNUSED_MS);
  }
  onButton('*', soundInGesture);
  window.addEventListener('keydown', () => { if (started && !stopped) soundInGesture(); });

  function toggleFullscreen() {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
      return;
    }
    const root = d.documentElement;
    const enter = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!enter) return;  // a phone that has no full screen for pages (the installed app has it)
    const asked = enter.call(root, { navigationUI: 'hide' });
    if (asked && asked.catch) asked.catch((e) => console.warn('vzlom: full screen refused:', e.message));
  }
  onButton('Settings/SettingsPanel/Box/Fullscreen', toggleFullscreen);

  // ---- moving progress: a download, a file picker, the clipboard, all inside the tap -------
  // The game builds and checks the documents (vzlom_web_transfer, vzlom_web_import); the page
  // only moves their bytes. A code that the clipboard will not take or give is shown in, or
  // taken from, a text field instead.
  const IMPORT_READ_MAX = 65 * 1024;  // past the game's own limit, so a larger file is refused by it
  function downloadFile(name, text) {
    const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
  const transfer = (what) => Module.ccall('vzlom_web_transfer', 'string', ['string'], [what]);
  function importText(text, from) {
    if (!started || stopped) return;
    Module.ccall('vzlom_web_import', null, ['string', 'string'], [text, from]);
    wake();
  }
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.json,application/json,text/plain';
  picker.style.display = 'none';
  picker.addEventListener('change', () => {
    const file = picker.files && picker.files[0];
    picker.value = '';
    if (!file) return;
    file.slice(0, IMPORT_READ_MAX).text().then((t) => importText(t, file.name),
                                                (e) => importText('', file.name + ': ' + e.message));
  });
  document.body.appendChild(picker);

  // The text field: the code to copy by hand, or a place to paste one. Its keys are its own:
  // the game's keyboard handling (which takes every key of the page) never sees them.
  for (const type of ['keydown', 'keyup', 'keypress']) el('code').addEventListener(type, (e) => e.stopPropagation());
  const codeField = {
    open(mode, code) {
      const area = el('code-text');
      say(el('code-title'), mode === 'copy' ? 'codeCopyByHand' : 'codePasteHere');
      area.value = code || '';
      area.readOnly = mode === 'copy';
      el('code-import').style.display = mode === 'copy' ? 'none' : '';
      el('code-import').onclick = () => { const t = area.value; this.close(); importText(t, text('pastedCode')); };
      el('code-close').onclick = () => this.close();
      layer('code', true);
      area.focus();
      if (mode === 'copy') area.select();
    },
    close() { layer('code', false); el('code-text').value = ''; canvas.focus(); },
  };
  function copyCode() {
    const code = transfer('code');
    if (!code) return;
    const shown = () => codeField.open('copy', code);
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) { shown(); return; }
      navigator.clipboard.writeText(code).then(() => notice('codeCopied'), shown);
    } catch (e) { shown(); }
  }
  function pasteCode() {
    const field = () => codeField.open('paste');
    try {
      if (!navigator.clipboard || !navigator.clipboard.readText) { field(); return; }
      navigator.clipboard.readText().then((t) => (t && t.trim() ? importText(t, text('pastedCode')) : field()), field);
    } catch (e) { field(); }
  }
  onButton('Settings/SettingsPanel/Box/Export', () => transfer('export'));
  onButton('Settings/SettingsPanel/Box/Import', () => { transfer('import'); picker.click(); });
  onButton('Settings/TransferPanel/Box/CopyCode', copyCode);
  onButton('Settings/TransferPanel/Box/PasteCode', pasteCode);
  onButton('Settings/TransferPanel/Box/Backup', () => transfer('backup'));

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
    state: () => ({ started, stopped, persistent: storage.persistent, storageFailing: storage.failing, notice: noticeKey,
                    damaged: storage.damaged, pictures: pictures.persistent, kept: keeping.kept,
                    why: storage.why, timeline: Object.assign({}, timeline) }),
  };

  boot();
})();
