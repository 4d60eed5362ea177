// The page around the game: sizes the canvas, fetches the one resource package the game's own
// rule picks, keeps the saves on IndexedDB, draws the game's dialogs, and turns the browser's
// lifecycle (hidden, shown, back) into the game's. The game reaches it as window.tidemewPage.
(function () {
  "use strict";

  const DATA_DIR = "/data";
  const $ = (id) => document.getElementById(id);

  const state = {
    frame: null,        // the canvas's size in device pixels, fixed at start
    module: null,
    started: false,
    ended: false,
    hidden: document.visibilityState === "hidden",
    storage: { dirty: false, busy: false, again: false, refusedTold: false, ok: true },
    notificationAsked: false,
    pendingNotifications: [],
    late: [],           // files the game looked at before their package had come
  };

  // ---- the page's own texts, in the player's language ----

  // The game's store holds the choice; the page keeps a copy, since it speaks before the game
  // runs (loading, a second tab) and after it has ended. With no choice yet it goes by the
  // browser: English unless it prefers Chinese, as a first visit starts the game.
  const LANGUAGE = "tidemew-language";
  function language() {
    const m = state.module;
    const code = m && state.started && m._tidemew_web_language ? m.UTF8ToString(m._tidemew_web_language()) : "";
    try {
      if (code) localStorage.setItem(LANGUAGE, code);
      const kept = code || localStorage.getItem(LANGUAGE);
      if (kept === "en" || kept === "ja") return kept;
    } catch (e) {
      if (code) return code;
    }
    const prefs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return prefs.some((l) => /^zh(-|$)/i.test(l)) ? "ja" : "en";
  }
  const say = (chinese, english) => (language() === "en" ? english : chinese);

  // The texts the page itself carries, and the page's language for the browser and readers.
  function translatePage() {
    document.documentElement.lang = say("zh-CN", "en");
    $("progress").setAttribute("aria-label", say("加载进度", "Loading progress"));
    $("page-menu").setAttribute("aria-label", say("页面菜单", "Page menu"));
    $("page-menu-toggle").setAttribute("aria-label", say("菜单", "Menu"));
    if (!state.started && $("loading-text").textContent === "正在加载…") $("loading-text").textContent = say("正在加载…", "Loading…");
    for (const [b, chinese, english] of menuTexts) b.textContent = say(chinese, english);
  }
  const menuTexts = [];  // [button, Chinese, English] of the menu buttons that follow the language

  // ---- sizes ----

  // The area the canvas may use, in CSS pixels: the viewport minus the safe-area insets.
  function usableArea() {
    const stage = $("stage");
    const cs = getComputedStyle(stage);
    const px = (v) => parseFloat(v) || 0;
    const w = stage.clientWidth - px(cs.paddingLeft) - px(cs.paddingRight);
    const h = stage.clientHeight - px(cs.paddingTop) - px(cs.paddingBottom);
    return { w: Math.max(w, 1), h: Math.max(h, 1) };
  }

  // The frame in device pixels for the viewport's shape, by the game's own rule for screen sizes
  // (the code answers: see tidemew_web_frame), so a tall phone gets the tall design and a
  // high-density screen the sharp folder. The page's ☰ button sits in a bar beside the frame;
  // when the frame leaves no bar wide enough, it is chosen for the area less a strip at the bottom.
  const MENU_ROOM = 56;  // CSS pixels: the 44-pixel button and its margins
  function chooseFrame(module) {
    const area = usableArea();
    const dpr = window.devicePixelRatio || 1;
    const pick = (w, h) => {
      const v = module._tidemew_web_frame(Math.floor(w * dpr), Math.floor(h * dpr));
      return { w: Math.floor(v / 65536), h: v % 65536 };
    };
    const f = pick(area.w, area.h);
    const room = Math.max(area.w - f.w / dpr, area.h - f.h / dpr) / 2;
    if (room >= MENU_ROOM || area.h <= 2 * MENU_ROOM) return { ...f, strip: 0 };
    return { ...pick(area.w, area.h - MENU_ROOM), strip: MENU_ROOM };
  }

  // One canvas pixel on one device pixel: the canvas's CSS size is the frame over
  // devicePixelRatio (smaller only while a new frame is being chosen for a smaller viewport),
  // centred on whole device pixels above the menu's strip, if it has one.
  function layout() {
    if (!state.frame) return;
    const full = usableArea();
    const area = { w: full.w, h: full.h - (state.frame.strip || 0) };
    const dpr = window.devicePixelRatio || 1;
    const scale = Math.min(1, (area.w * dpr) / state.frame.w, (area.h * dpr) / state.frame.h);
    const w = Math.floor(state.frame.w * scale), h = Math.floor(state.frame.h * scale);
    const cs = getComputedStyle($("stage"));
    const canvas = $("canvas");
    const left = (parseFloat(cs.paddingLeft) || 0) + Math.floor((area.w * dpr - w) / 2) / dpr;
    const top = (parseFloat(cs.paddingTop) || 0) + Math.floor((area.h * dpr - h) / 2) / dpr;
    canvas.style.width = w / dpr + "px";
    canvas.style.height = h / dpr + "px";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    placeMenu({ left, top, width: w / dpr, height: h / dpr });
  }

  // The ☰ button in the widest bar beside the canvas, never over it.
  function placeMenu(r) {
    const m = $("page-menu").style;
    const below = window.innerHeight - (r.top + r.height), right = window.innerWidth - (r.left + r.width);
    m.top = m.bottom = m.left = m.right = "auto";
    const inset = (side) => `calc(env(safe-area-inset-${side}) + 6px)`;
    if (below >= MENU_ROOM || r.left >= MENU_ROOM) {
      m.bottom = inset("bottom"); m.left = inset("left");
    } else if (right >= MENU_ROOM) {
      m.bottom = inset("bottom"); m.right = inset("right");
    } else if (r.top >= MENU_ROOM) {
      m.top = inset("top"); m.left = inset("left");
    } else {
      m.bottom = inset("bottom"); m.left = inset("left");  // a viewport too small for both
    }
  }

  // A rotation or a resize: once the viewport has settled, the frame is chosen again and the
  // game follows (a package the new frame's folder needs is fetched first).
  let reframeTimer = 0;
  function viewportChanged() {
    layout();
    clearTimeout(reframeTimer);
    reframeTimer = setTimeout(() => reframe().catch((e) => console.warn("reframe:", e)), 100);
  }

  async function reframe() {
    if (!state.module || !state.started || state.ended) return;
    const f = chooseFrame(state.module);
    if (f.w === state.frame.w && f.h === state.frame.h) { state.frame.strip = f.strip; return layout(); }
    const folder = state.module.UTF8ToString(state.module._tidemew_web_folder(f.w, f.h));
    await ensureFolder(folder);
    const now = chooseFrame(state.module);
    if (now.w !== f.w || now.h !== f.h) return viewportChanged();  // it changed again meanwhile
    state.frame = f;
    state.folder = folder;
    layout();
    state.module._tidemew_web_reframe(f.w, f.h);
    window.dispatchEvent(new CustomEvent("tidemew:reframed", { detail: { folder: folder, frame: f } }));
  }

  // ---- loading ----

  function progress(done, total, text) {
    const pct = total > 0 ? Math.min(100, Math.round((100 * done) / total)) : 0;
    $("progress-bar").style.width = pct + "%";
    $("progress").setAttribute("aria-valuenow", String(pct));
    if (text) $("loading-text").textContent = text;
  }

  async function fetchWithProgress(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    if (!response.body || !response.body.getReader) {
      const buf = new Uint8Array(await response.arrayBuffer());
      onBytes(buf.length);
      keep(url, buf);
      return buf;
    }
    return readCounting(url, response.body, onBytes);
  }

  // The code, compiled while it downloads where the browser can (one copy of the stream goes to
  // the compiler, the other is counted for the progress bar and kept for offline play).
  async function fetchCode(url, onBytes) {
    if (!WebAssembly.compileStreaming || !window.ReadableStream || !ReadableStream.prototype.tee) {
      return WebAssembly.compile(await fetchWithProgress(url, onBytes));
    }
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    const [toCompile, toCount] = response.body.tee();
    const counted = readCounting(url, toCount, onBytes);
    const compiled = WebAssembly.compileStreaming(new Response(toCompile, { headers: { "Content-Type": "application/wasm" } }))
      .catch(async () => WebAssembly.compile(await counted));
    await counted;
    return compiled;
  }

  async function readCounting(url, body, onBytes) {
    const reader = body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      onBytes(value.length);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { out.set(p, at); at += p.length; }
    keep(url, out);
    return out;
  }

  // ---- the game's files: a few before the first frame, the rest in the background ----

  // Every file the game may open under /res and /fonts, by path: where it comes from (its
  // package, and its own file for when it is needed before its package is here), whether it
  // is in the file system yet, and whether the game waits for it (a tune) rather than have it
  // fetched at once.
  const files = new Map();
  const opened = new Set();  // every such path the game has looked at, in order (for the tests)
  let placing = false;       // the page itself is writing one

  function index(pack) {
    for (const [path, start, size, own] of pack.entries) files.set(path, { start, size, own, pack: pack.file, here: false, waits: false });
  }

  // A tune stands in the file system as an empty file until it has come, so the game can name
  // it; the game's mixer asks soundReady before it reads one and waits while it is not.
  function standIns(FS, site) {
    for (const path of site.waits || []) {
      const f = files.get(path);
      if (!f || f.here) continue;
      f.waits = true;
      placing = true;
      try {
        FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        FS.writeFile(path, new Uint8Array(0));
      } finally {
        placing = false;
      }
    }
  }

  // A tune the game wants before its package has come: fetched on its own, in the background.
  const hurried = new Set();
  function hurry(path) {
    const f = files.get(path);
    if (!f || f.here || hurried.has(path) || inFlight.has(f.pack)) return;
    hurried.add(path);
    fetchWithProgress(f.own, () => {})
      .then((bytes) => { if (!f.here) place(state.module.FS, path, bytes); })
      .catch((e) => { hurried.delete(path); console.warn("loading a tune:", e); });
  }

  // The mixer may decode a tune once its file is here and the browser lets sound play (after
  // the first touch, click or key): decoding one takes a while, and before then it could not
  // be heard.
  function soundReady(path) {
    const f = files.get(path);
    if (f && f.waits && !f.here) { hurry(path); return false; }
    const sdl = state.module && state.module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (!ctx || ctx.state === "running") state.audioUnlocked = true;
    return !!state.audioUnlocked;
  }

  function place(FS, path, bytes) {
    const f = files.get(path);
    if (f) f.here = true;  // before the write, which opens it
    placing = true;
    try {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes);
    } finally {
      placing = false;
    }
  }

  // A package is the files of one group laid end to end, with an index of them.
  function unpack(FS, bytes, pack) {
    for (const [path, start, size] of pack.entries) {
      const f = files.get(path);
      if (!f || !f.here) place(FS, path, bytes.subarray(start, start + size));
    }
  }

  // The game looks at a file before its package has come (a player faster than the network):
  // that one file is fetched at once. The code cannot wait for a promise, so this is a
  // synchronous request (rare: only what the first screen did not need and the background has
  // not brought yet); it blocks the page for that one file and never spins.
  function fetchNow(FS, path) {
    const f = files.get(path);
    const xhr = new XMLHttpRequest();
    xhr.open("GET", f.own, false);
    xhr.overrideMimeType("text/plain; charset=x-user-defined");
    xhr.send(null);
    if (xhr.status !== 200) return;
    const text = xhr.responseText;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    place(FS, path, bytes);
    state.late.push(path);
  }

  function watchFiles(FS) {
    for (const name of ["open", "stat", "lstat"]) {
      const original = FS[name];
      FS[name] = function (path) {
        if (typeof path === "string" && !placing) {
          const f = files.get(path);
          if (f) {
            opened.add(path);
            if (!f.here && !f.waits && state.started) fetchNow(FS, path);
          }
        }
        return original.apply(this, arguments);
      };
    }
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error("cannot load " + src));
      document.body.appendChild(s);
    });
  }

  // The WebGL context SDL's renderer asks for (these attributes; the canvas keeps one context,
  // which SDL then gets), with the extensions the runtime enables on it already enabled.
  function warmCanvas() {
    try {
      const gl = $("canvas").getContext("webgl", { alpha: false, depth: true, stencil: false, antialias: false });
      for (const name of (gl && gl.getSupportedExtensions()) || []) {
        if (!/lose_context|debug/.test(name)) gl.getExtension(name);
      }
    } catch (e) { /* SDL makes its own, or says why it cannot */ }
  }

  // Setting a canvas's width or height to the size it has still makes its drawing buffer anew
  // (SDL sets both several times as it opens the window, a good part of main()); such a set
  // is left out here: the game draws each of its frames whole anyway.
  function keepCanvasSize(canvas) {
    for (const name of ["width", "height"]) {
      const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
      Object.defineProperty(canvas, name, {
        configurable: true,
        enumerable: true,
        get() { return own.get.call(this); },
        set(v) { if (Math.floor(Number(v)) !== own.get.call(this)) own.set.call(this, v); },
      });
    }
  }

  function makeAudioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    try {
      return Context ? new Context() : null;
    } catch (e) {
      return null;  // SDL tries once more, and plays nothing if it cannot either
    }
  }

  // The code is fetched and compiled by the page (so the progress bar counts it) and handed to
  // the runtime, whose script loads meanwhile.
  function startRuntime(site, compiled) {
    return new Promise((resolve, reject) => {
      const Module = {
        canvas: $("canvas"),
        instantiateWasm: (imports, receive) => {
          compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m))).catch(reject);
          return {};
        },
        noInitialRun: true,
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
        locateFile: (name) => name,
        onRuntimeInitialized: () => resolve(Module),
        onAbort: (what) => reject(new Error("the game stopped: " + what)),
      };
      window.Module = Module;
      loadScript(site.code).catch(reject);
    });
  }

  // A package fetched and laid into the file system (unless all of it is here already).
  const inFlight = new Set();
  async function fetchPack(p, onBytes = () => {}) {
    if (p.entries.every(([path]) => files.get(path).here)) return;
    inFlight.add(p.file);
    try {
      unpack(state.module.FS, await fetchWithProgress(p.file, onBytes), p);
    } finally {
      inFlight.delete(p.file);
    }
  }

  // The packages of a picture folder the first screen needs: its own, its pictures with words in
  // the language the game is expected to show, and its backdrops for the time of day.
  function firstPacks(folder, language) {
    const [first, ...more] = state.site.packages[folder];
    const periods = likelyPeriods();
    return [first, ...more.filter((p) => p.language === language || periods.has(p.period))];
  }

  // The times of day whose backdrops the pier may show when it is first built, by the game's own
  // hours (6-11, 12-15, 16-18, else night): this hour's, and the next one's too when it begins
  // within a few minutes, since the game chooses when it builds the pier, which may be after
  // the hour has turned.
  const SOON_MS = 10 * 60 * 1000;
  const periodOfHour = (h) => (h >= 6 && h <= 11 ? 0 : h >= 12 && h <= 15 ? 1 : h >= 16 && h <= 18 ? 2 : 3);
  function likelyPeriods() {
    const now = Date.now();
    return new Set([now, now + SOON_MS].map((t) => periodOfHour(new Date(t).getHours())));
  }

  // The language the game is expected to start in, before its code runs: the one the player
  // asked for in the page's menu or a first visit's (see the language's part below), else the
  // one the game showed last time in this browser. A wrong guess costs only time: the pictures
  // it shows are then fetched one by one.
  const LAST_LANGUAGE = "tidemew-language";  // the same record as the page's own texts go by
  function expectedLanguage() {
    const asked = page.expectedLanguage && page.expectedLanguage();
    if (asked) return asked;
    try {
      return localStorage.getItem(LAST_LANGUAGE) || "ja";
    } catch (e) {
      return "ja";
    }
  }

  function rememberLanguage() {
    if (!state.module || state.ended) return;
    const code = state.module.UTF8ToString(state.module._tidemew_web_language());
    if (!code) return;
    state.language = code;
    try {
      localStorage.setItem(LAST_LANGUAGE, state.language);
    } catch (e) { /* guessed from the browser's preferences next time */ }
  }

  // A new frame may need the other picture folder: its first screen before the game changes
  // over, the rest after.
  const loadedFolders = new Set();
  async function ensureFolder(folder) {
    if (loadedFolders.has(folder)) return;
    rememberLanguage();
    const first = firstPacks(folder, state.language);
    await Promise.all(first.map((p) => fetchPack(p)));
    loadedFolders.add(folder);
    (async () => { for (const p of state.site.packages[folder].slice(1)) await fetchPack(p); })()
      .catch((e) => console.warn("loading in the background:", e));
  }

  // One game per save: the saves of this site are held by one tab at a time (the browser drops the
  // lock when the tab goes). A second tab says so and does not start, so two games never write
  // over each other's progress.
  // A reloaded page may ask before the old one has let go, so a held lock is asked for a few
  // more times before the page gives up.
  async function holdSaves() {
    if (!navigator.locks) return true;
    const once = () => new Promise((resolve) => {
      navigator.locks.request("tidemew-saves", { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;
      });
    });
    for (let attempt = 0; attempt < 6; attempt++) {
      if (await once()) return true;
      await new Promise((r) => setTimeout(r, 500));
    }
    return false;
  }

  // The saves are held by another tab: once it has closed (the browser hands this tab the lock),
  // the player is offered to go on here.
  async function takeOver() {
    progress(0, 1, say("Tidemew 已在另一个标签页中运行。", "Tidemew is already running in another tab."));
    window.dispatchEvent(new CustomEvent("tidemew:busy"));
    await new Promise((resolve) => navigator.locks.request("tidemew-saves", () => { resolve(); return new Promise(() => {}); }));
    progress(0, 1, say("另一个标签页已关闭。", "The other tab has closed."));
    const b = document.createElement("button");
    b.type = "button";
    b.id = "take-over";
    b.className = "dialog-button";
    b.textContent = say("在这里继续玩", "Play here");
    $("loading").appendChild(b);
    b.focus();
    await new Promise((resolve) => b.addEventListener("click", resolve, { once: true }));
    b.remove();
    progress(0, 1, say("正在加载…", "Loading…"));
  }

  async function start() {
    if (!(await holdSaves())) await takeOver();
    const site = await (await fetch("site.json", { cache: "no-cache" })).json();
    state.site = site;
    for (const group of Object.values(site.packages)) for (const p of group) index(p);
    // The bar counts what comes before the first frame: the code, the font and the first screen.
    const firstOf = (g) => site.packages[g][0];
    let total = site.wasm.size + site.font.size + firstOf("sound").size;
    let done = 0;
    const count = (n) => { done += n; progress(done, total, say("正在加载… ", "Loading… ") + (done / 1048576).toFixed(1) + " / " + (total / 1048576).toFixed(1) + " MB"); };
    // Everything the first screen needs is asked for at once, so the network is busy while the
    // code compiles. The picture folder and the language are the code's to choose; until it has,
    // the page fetches the ones it expects (a guess only: when the code chooses another folder,
    // that one is fetched then).
    state.language = expectedLanguage();
    const code = fetchCode(site.wasm.file, count);
    const runtime = startRuntime(site, code);
    const font = fetchWithProgress(site.font.file, count);
    const sound = fetchWithProgress(firstOf("sound").file, count);
    const area = usableArea(), dpr = window.devicePixelRatio || 1;
    const likely = Math.min(area.w, area.h) * dpr >= site.largeFolderFrom ? "ipad" : "iphone";
    const ahead = {};
    const fetchAhead = (folder) => {
      const packs = firstPacks(folder, state.language);
      for (const p of packs) total += p.size;
      ahead[folder] = Promise.all(packs.map((p) => fetchWithProgress(p.file, count).then((bytes) => [p, bytes])));
    };
    fetchAhead(likely);
    // The sound device and the canvas's drawing context are made while the code comes: each
    // takes a while, which main() would otherwise spend before the first frame. The sound stays
    // suspended until the first touch.
    const audioContext = makeAudioContext();
    warmCanvas();
    const module = await runtime;
    // SDL's audio takes the context it finds here instead of making one.
    if (audioContext) module.SDL2 = { audioContext };
    state.module = module;
    watchFiles(module.FS);
    standIns(module.FS, site);
    state.frame = chooseFrame(module);
    layout();
    // The canvas takes its frame now, while the files still come: its drawing buffer is made at
    // that size here rather than in main(), which then finds it so.
    keepCanvasSize($("canvas"));
    $("canvas").width = state.frame.w;
    $("canvas").height = state.frame.h;
    const folder = module.UTF8ToString(module._tidemew_web_folder(state.frame.w, state.frame.h));
    state.folder = folder;
    if (!ahead[folder]) fetchAhead(folder);
    const [fontBytes, pictures, sounds] = await Promise.all([font, ahead[folder], sound]);
    place(module.FS, site.font.path, fontBytes);
    // The page's own texts (dialogs, toasts) use the same font, from the same bytes.
    if (window.FontFace && document.fonts) {
      new FontFace("Tidemew", fontBytes.slice().buffer).load().then((f) => document.fonts.add(f)).catch(() => {});
    }
    for (const [p, bytes] of pictures) unpack(module.FS, bytes, p);
    unpack(module.FS, sounds, firstOf("sound"));
    loadedFolders.add(folder);
    await mountSaves(module);
    askPersistence();
    // Page features may look at or add to the saves here, before the game opens them.
    window.dispatchEvent(new CustomEvent("tidemew:beforestart", { detail: { FS: module.FS, dataDir: DATA_DIR } }));
    progress(total, total, "");
    $("loading").classList.add("done");
    $("page-menu").hidden = false;
    installLifecycle();
    state.started = true;
    const mainAt = performance.now();
    module.callMain([String(state.frame.w), String(state.frame.h)]);
    state.mainMs = performance.now() - mainAt;
    rememberLanguage();
    $("canvas").focus();
    if (!state.storage.ok) tellStorageRefused();
    if (state.hidden) module._tidemew_web_hidden();
    window.dispatchEvent(new CustomEvent("tidemew:started", { detail: { folder: folder, frame: state.frame, mainMs: state.mainMs } }));
    loadRest(folder).catch((e) => console.warn("loading in the background:", e));
  }

  // After the first frame: the first screen's tune, the rest of the chosen folder (the other
  // times of day's backdrops, then in the order the player is likely to open its screens, then
  // the other language's words), the other
  // sounds, the covering font. The service worker keeps each for offline play.
  async function loadRest(folder) {
    const packs = state.site.packages;
    const tunes = (p) => p.entries.every(([path]) => files.get(path).waits);
    const sounds = packs.sound.slice(1);
    for (const p of [...sounds.filter(tunes), ...packs[folder].slice(1), ...sounds.filter((p) => !tunes(p)), packs.fonts[0]]) {
      await fetchPack(p);
    }
    state.restLoaded = true;
    window.dispatchEvent(new CustomEvent("tidemew:loaded", { detail: { folder } }));
  }

  // ---- offline and new versions ----

  // The service worker keeps the page, the code and every file fetched through it. It is
  // registered at once; what this first visit fetched before the worker took over is put into
  // its cache (named after the build's version) from here, so nothing is fetched twice.
  const worker = ("serviceWorker" in navigator) ? navigator.serviceWorker.register("sw.js") : Promise.reject(new Error("no service worker"));
  worker.then(watchForNewVersion, (e) => console.warn("offline play unavailable:", e));

  async function keep(file, bytes) {
    if (!window.caches || !state.site) return;
    try {
      const cache = await caches.open("tidemew-" + state.site.version);
      if (!(await cache.match(file))) await cache.put(file, new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } }));
    } catch (e) {
      console.warn("offline play unavailable:", e);
    }
  }

  function watchForNewVersion(reg) {
    const offered = new Set();
    const offer = (worker) => {
      if (!navigator.serviceWorker.controller || offered.has(worker)) return;  // the first install is no new version
      offered.add(worker);
      toast(say("Tidemew 有新版本。", "A new version of Tidemew is here."), say("重新加载", "Reload"), () => {
        navigator.serviceWorker.addEventListener("controllerchange", reloadKeepingSaves, { once: true });
        worker.postMessage({ type: "activate" });
      });
    };
    // The browser may have found the new worker while this page was loading.
    const track = (worker) => {
      if (!worker) return;
      if (worker.state === "installed") return offer(worker);
      worker.addEventListener("statechange", () => { if (worker.state === "installed") offer(worker); });
    };
    track(reg.waiting || reg.installing);
    reg.addEventListener("updatefound", () => track(reg.installing));
  }

  // The game goes to the background (its handler writes the pause) and the saves are copied
  // before the page is loaded again.
  function reloadKeepingSaves() {
    hidden();
    if (!state.storage.busy && !state.storage.dirty) return location.reload();
    window.addEventListener("tidemew:saved", () => location.reload(), { once: true });
    syncStorage(true);
  }

  // While the page is hidden its frames stop, so the timers' notifications go to the service
  // worker, which shows them when they come due (while the browser runs).
  function handNotificationsToWorker(hide) {
    const sw = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (!sw || !state.module) return;
    if (!hide) return sw.postMessage({ type: "cancel" });
    if (!("Notification" in window) || Notification.permission !== "granted") return;
    const list = JSON.parse(state.module.UTF8ToString(state.module._tidemew_web_pending_notifications()));
    sw.postMessage({ type: "schedule", notifications: list });
  }

  // ---- saves ----

  // Both stores live under /data on IndexedDB. Every write, rename or removal there marks the
  // saves changed; the game asks once a frame to copy them, and always when the page is hidden.
  function mountSaves(module) {
    const FS = module.FS;
    FS.mkdirTree(DATA_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
    const inData = (p) => typeof p === "string" && (p === DATA_DIR || p.startsWith(DATA_DIR + "/"));
    const mark = () => { state.storage.dirty = true; };
    const wrap = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (inData(pathOf.apply(null, arguments))) mark();
        return result;
      };
    };
    wrap("write", (stream) => stream && stream.path);
    wrap("rename", (from) => from);
    wrap("unlink", (p) => p);
    wrap("rmdir", (p) => p);
    wrap("truncate", (p) => p);
    wrap("ftruncate", (fd) => { const s = FS.getStream(fd); return s && s.path; });
    return new Promise((resolve) => {
      FS.syncfs(true, (err) => {
        if (err) {
          console.warn("saves: browser storage refused", err);
          state.storage.ok = false;
        }
        resolve();
      });
    });
  }

  // Best-effort storage may be cleared by the browser when space runs short: the page asks for
  // persistent storage and, when the browser keeps it best-effort, tells the player once.
  async function askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      state.persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (e) {
      state.persisted = false;
    }
    if (state.persisted || !state.storage.ok) return;
    try {
      if (localStorage.getItem("tidemew-best-effort-told")) return;
    } catch (e) { /* no local storage: told every visit */ }
    // Told at the player's first touch, click or key, not over the game's first frame: a notice
    // there would be the largest thing the page paints while it loads (the canvas is not counted).
    await firstGesture();
    try {
      localStorage.setItem("tidemew-best-effort-told", "1");
    } catch (e) { /* told every visit */ }
    toast(say("浏览器可能在空间不足时清除游戏进度；把 Tidemew 添加到主屏幕可以更安全地保存。",
      "This browser may clear the saves when space runs low; adding Tidemew to the home screen keeps them safer."));
  }

  function firstGesture() {
    const kinds = ["pointerdown", "keydown"];
    return new Promise((resolve) => {
      const once = () => { for (const k of kinds) window.removeEventListener(k, once, true); resolve(); };
      for (const k of kinds) window.addEventListener(k, once, true);
    });
  }

  function tellStorageRefused() {
    if (state.storage.refusedTold) return;
    state.storage.refusedTold = true;
    page.dialog(0, "", say("这个浏览器不允许保存数据（例如隐私窗口），本次游戏的进度不会被保存。",
      "This browser does not let the game keep its saves (a private window?), so your progress is not being saved."), ["OK"]);
  }

  function syncStorage(always) {
    const s = state.storage;
    if (!state.module || (!s.dirty && !always)) return;
    if (s.busy) { s.again = true; return; }
    s.dirty = false;
    s.busy = true;
    state.module.FS.syncfs(false, (err) => {
      s.busy = false;
      if (err) {
        s.dirty = true;  // tried again at the next commit
        if (s.ok) { s.ok = false; tellStorageRefused(); }
      } else {
        s.ok = true;
      }
      if (s.again) { s.again = false; syncStorage(true); }
      window.dispatchEvent(new CustomEvent("tidemew:saved", { detail: { ok: !err } }));
    });
  }

  // ---- lifecycle ----

  function hidden() {
    if (state.hidden || !state.started || state.ended) return;
    state.hidden = true;
    rememberLanguage();
    state.module._tidemew_web_hidden();
    suspendAudio(true);
    handNotificationsToWorker(true);
  }

  function shown() {
    if (!state.hidden || !state.started || state.ended) return;
    state.hidden = false;
    suspendAudio(false);
    handNotificationsToWorker(false);
    state.module._tidemew_web_shown();
  }

  function suspendAudio(suspend) {
    const sdl = state.module && state.module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (suspend && ctx.state === "running") { state.audioWasRunning = true; ctx.suspend(); }
    if (!suspend && state.audioWasRunning) { state.audioWasRunning = false; ctx.resume(); }
  }

  // Browsers start sound only after a touch, a click or a key: the first of them resumes the
  // context, and the music the game asked for before plays from there.
  function unlockAudioOnce() {
    const unlock = () => {
      const ctx = state.module && state.module.SDL2 && state.module.SDL2.audioContext;
      if (ctx && ctx.state === "suspended" && !state.hidden) ctx.resume();
      if (ctx && ctx.state !== "suspended") for (const t of ["touchend", "mousedown", "keydown", "pointerdown"]) window.removeEventListener(t, unlock, true);
    };
    for (const t of ["touchend", "mousedown", "keydown", "pointerdown"]) window.addEventListener(t, unlock, true);
  }

  // The page keeps one entry of its own on top of the history: the browser's back (a phone's
  // back gesture) lands on the one below, which the page turns into the game's Back and
  // puts back on top.
  function installBack() {
    history.replaceState({ tidemew: "base" }, "");
    history.pushState({ tidemew: "game" }, "");
    window.addEventListener("popstate", () => {
      if (state.ended || !state.started) return;
      history.pushState({ tidemew: "game" }, "");
      if (!answerOpenDialog()) state.module._tidemew_web_back();
    });
  }

  function installLifecycle() {
    document.addEventListener("visibilitychange", () => (document.visibilityState === "hidden" ? hidden() : shown()));
    window.addEventListener("pagehide", hidden);
    window.addEventListener("pageshow", (e) => { if (e.persisted || document.visibilityState === "visible") shown(); });
    window.addEventListener("resize", viewportChanged);
    window.addEventListener("orientationchange", viewportChanged);
    // No pinch or double-tap zoom and no long-press menu over the game; the rest of the page
    // zooms as any page does.
    for (const t of ["gesturestart", "gesturechange", "dblclick", "contextmenu"]) document.addEventListener(t, (e) => { if (e.target === $("canvas")) e.preventDefault(); }, { passive: false });
    document.addEventListener("touchmove", (e) => { if (e.target === $("canvas")) e.preventDefault(); }, { passive: false });
    unlockAudioOnce();
    installBack();
    // Browsers let a page ask for notifications only shortly after a touch or click: the touch
    // that starts a timer is the moment, once the game has a notification pending.
    for (const t of ["pointerup", "touchend"]) window.addEventListener(t, () => setTimeout(askNotificationsIfPending, 150), true);
  }

  function askNotificationsIfPending() {
    if (!("Notification" in window) || Notification.permission !== "default" || state.notificationAsked || !state.module) return;
    const pending = JSON.parse(state.module.UTF8ToString(state.module._tidemew_web_pending_notifications()));
    if (pending.length === 0) return;
    state.notificationAsked = true;
    Notification.requestPermission().catch(() => {});
  }

  // ---- dialogs, links, downloads, notifications ----

  const dialogQueue = [];
  let openDialog = null;  // { d, answer(index) }
  let dialogCount = 0;

  function showNextDialog() {
    if (dialogQueue.length === 0 || openDialog) return;
    const d = dialogQueue.shift();
    const shade = document.createElement("div");
    shade.className = "dialog-shade";
    const box = document.createElement("div");
    box.className = "dialog";
    box.setAttribute("role", "dialog");
    box.setAttribute("aria-modal", "true");
    const textId = "dialog-text-" + ++dialogCount;
    if (d.title) { const h = document.createElement("h2"); h.textContent = d.title; box.appendChild(h); }
    const p = document.createElement("p");
    p.id = textId;
    p.textContent = d.text;
    box.setAttribute("aria-labelledby", textId);
    box.appendChild(p);
    const row = document.createElement("div");
    row.className = "buttons";
    const answer = (index) => {
      if (openDialog === null || openDialog.d !== d) return;
      openDialog = null;
      shade.remove();
      if (state.module && state.started) state.module._tidemew_web_dialog_answer(d.id, index);
      showNextDialog();
      $("canvas").focus();
    };
    d.buttons.forEach((label, index) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = label;
      b.addEventListener("click", () => answer(index));
      row.appendChild(b);
    });
    box.appendChild(row);
    shade.appendChild(box);
    $("dialogs").appendChild(shade);
    openDialog = { d, answer };
    row.firstChild && row.firstChild.focus();
  }

  // Escape, Backspace and the back gesture answer an open dialog with its last button (No, or
  // its only one) instead of reaching the game, which would ask again.
  function answerOpenDialog() {
    if (!openDialog) return false;
    openDialog.answer(openDialog.d.buttons.length - 1);
    return true;
  }

  window.addEventListener("keydown", (e) => {
    if ((e.key === "Escape" || e.key === "Backspace") && openDialog) {
      e.preventDefault();
      e.stopImmediatePropagation();
      answerOpenDialog();
    }
  }, true);

  function toast(text, actionLabel, action) {
    const t = document.createElement("div");
    t.className = "toast";
    const span = document.createElement("span");
    span.textContent = text;
    t.appendChild(span);
    if (actionLabel) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = actionLabel;
      b.addEventListener("click", () => { t.remove(); action(); });
      t.appendChild(b);
    } else {
      setTimeout(() => t.remove(), 5000);
    }
    $("toasts").appendChild(t);
    return t;
  }

  // Offers the blob as a download under the name.
  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function showNotification(text) {
    if (!("Notification" in window) || Notification.permission === "denied") return toast(text);
    if (Notification.permission === "granted") {
      if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        navigator.serviceWorker.ready.then((reg) => reg.showNotification("Tidemew", { body: text, icon: state.site && state.site.icon, tag: text }));
      } else {
        new Notification("Tidemew", { body: text, icon: state.site && state.site.icon });
      }
      return;
    }
    toast(text);
    if (!state.notificationAsked) {
      state.notificationAsked = true;
      Notification.requestPermission().catch(() => {});
    }
  }

  const page = {
    dialog(id, title, text, buttons) {
      // The same question already open or waiting is not asked twice.
      const same = (d) => d.id === id && d.title === title && d.text === text;
      if ((openDialog && same(openDialog.d)) || dialogQueue.some(same)) return;
      dialogQueue.push({ id, title, text, buttons: buttons && buttons.length ? buttons : ["OK"] });
      showNextDialog();
    },
    openAddress(address) {
      // The host allowed only http, https and mailto addresses it built itself.
      if (!/^(https?:|mailto:)/i.test(address)) return;
      const w = window.open(address, "_blank", "noopener");
      if (!w && /^mailto:/i.test(address)) window.location.href = address;
    },
    offerDownload(path, name) {
      download(new Blob([state.module.FS.readFile(path)], { type: "image/png" }), name);
    },
    download,
    notify(text) { showNotification(text); },
    syncStorage(always) { syncStorage(always); },
    soundReady(path) { return soundReady(path); },
    leaveGame() {
      const code = language();  // asked while the game is still there to tell it
      state.ended = true;
      const ended = document.createElement("div");
      ended.id = "ended";
      const p = document.createElement("p");
      p.textContent = code === "en" ? "Tidemew has ended." : "Tidemew 已结束。";
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = code === "en" ? "Play again" : "再玩一次";
      b.className = "dialog-button";
      b.addEventListener("click", () => location.reload());
      ended.append(p, b);
      document.body.appendChild(ended);
      // Leaves the page the way the browser's back would, once the saves are copied.
      window.addEventListener("tidemew:saved", () => history.go(-2), { once: true });
    },
    // The hook for other page features: a button in the page's menu, outside the canvas.
    // A label given as [Chinese, English] follows the language.
    addMenuButton(label, onClick) {
      const b = document.createElement("button");
      b.type = "button";
      if (Array.isArray(label)) menuTexts.push([b, label[0], label[1]]);
      b.textContent = Array.isArray(label) ? say(label[0], label[1]) : label;
      b.addEventListener("click", onClick);
      $("page-menu-items").appendChild(b);
      return b;
    },
    toast,
    say,
    reloadKeepingSaves,
    get module() { return state.module; },
    get opened() { return Array.from(opened); },
    get late() { return state.late.slice(); },
    get loaded() { return !!state.restLoaded; },
    get persisted() { return state.persisted; },
    get frame() { return state.frame; },
  };
  window.tidemewPage = page;

  $("page-menu-toggle").addEventListener("click", () => {
    translatePage();  // the game's settings may have switched the language meanwhile
    const items = $("page-menu-items");
    items.hidden = !items.hidden;
    $("page-menu-toggle").setAttribute("aria-expanded", String(!items.hidden));
  });
  document.addEventListener("visibilitychange", () => { if (!state.started) state.hidden = document.visibilityState === "hidden"; });

  translatePage();
  window.addEventListener("tidemew:started", translatePage);
  start().catch((err) => {
    console.error(err);
    progress(0, 1, say("无法启动游戏：", "The game cannot start: ") + err.message);
  });
})();

// ---- the language: a choice in the page's menu, kept in the game's save ----
// The game reads the request file once when it starts and keeps the choice in its store, like
// its own settings switch; a first visit from a browser that prefers no Chinese asks for English.
(() => {
  const REQUEST = "language-request";
  const PENDING = "tidemew-language-pending";  // survives the reload that applies a choice
  const ASKED = "tidemew-language-asked";
  const page = window.tidemewPage;
  if (!page) return;
  let firstVisit = false;
  try {
    if (!localStorage.getItem(ASKED)) {
      localStorage.setItem(ASKED, "1");
      const prefs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
      firstVisit = !prefs.some((l) => /^zh(-|$)/i.test(l));
    }
  } catch (e) {
    // without storage the game keeps its own default
  }
  // What the loader fetches the first screen's words in: a choice waiting for this load, or
  // English on a first visit that asks for it.
  page.expectedLanguage = () => {
    try {
      const pending = sessionStorage.getItem(PENDING);
      if (pending) return pending;
    } catch (err) { /* no choice can be waiting */ }
    return firstVisit ? "en" : "";
  };
  window.addEventListener("tidemew:beforestart", (e) => {
    let request = firstVisit ? "first-en" : "";
    try {
      request = sessionStorage.getItem(PENDING) || request;
      sessionStorage.removeItem(PENDING);
    } catch (err) {
      // a choice that cannot be carried over the reload is lost; the game starts as it was
    }
    if (request) e.detail.FS.writeFile(e.detail.dataDir + "/" + REQUEST, request);
  });
  const choose = (code) => {
    try {
      sessionStorage.setItem(PENDING, code);
    } catch (e) {
      return;
    }
    try {
      localStorage.setItem("tidemew-language", code);  // the page speaks it from the reload on
    } catch (e) {
      // the page goes by the game's store once it runs
    }
    page.reloadKeepingSaves();
  };
  page.addMenuButton("English", () => choose("en")).lang = "en";
  page.addMenuButton("中文", () => choose("ja")).lang = "zh";
})();
