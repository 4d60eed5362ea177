// What the browser tests share: the site served on a free port, Debian's chromium driven by
// puppeteer-core, the game's first frame, design points from the simulator's scene dump, and
// picture comparisons. Each test file is one CTest test; a failed check throws and ends it.
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { PNG } = require("pngjs");

const SITE = process.env.TIDEMEW_SITE;
const SIM = process.env.TIDEMEW_SIM;
const CHROMIUM = process.env.TIDEMEW_CHROMIUM || "/usr/bin/chromium";
// The simulator's default calendar clock (2026-01-01 12:00 UTC); the page is shown the same time.
const SIM_CLOCK = 1767268800;

function check(cond, what) {
  if (!cond) throw new Error("check failed: " + what);
  console.log("ok - " + what);
}

// Browser profiles and servers' folders are hundreds of megabytes a test: they are removed when
// the test passes and kept, as evidence, when it fails.
const madeDirs = [];
function tempDir(name) {
  const base = process.env.TIDEMEW_TEST_TMP || os.tmpdir();
  fs.mkdirSync(base, { recursive: true });
  const dir = fs.mkdtempSync(path.join(base, name + "-"));
  madeDirs.push(dir);
  return dir;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site served on a free port, by `make web-serve`'s server or, with TIDEMEW_SERVER=nginx, by
// Debian's nginx with web/nginx/tidemew-site.conf; resolves with its base address.
function serve(dir = SITE, port = 0) {
  return process.env.TIDEMEW_SERVER === "nginx" ? serveNginx(dir, port) : servePython(dir, port);
}

function servePython(dir, port) {
  return new Promise((resolve, reject) => {
    const script = path.join(__dirname, "..", "..", "..", "web", "tools", "serve.py");
    const child = spawn("python3", [script, "--dir", dir, "--port", String(port)], { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], port: Number(m[1]), stop: () => stopChild(child) });
    });
    child.on("exit", (code) => reject(new Error("server ended: " + code)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const srv = require("net").createServer();
    srv.listen(0, "127.0.0.1", () => { const p = srv.address().port; srv.close(() => resolve(p)); });
    srv.on("error", reject);
  });
}

// nginx in the foreground, one process, everything it writes in a folder of its own.
async function serveNginx(dir, port) {
  port = port || (await freePort());
  const run = tempDir("nginx");
  const rules = path.join(__dirname, "..", "..", "..", "web", "nginx", "tidemew-site.conf");
  const brotli = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";
  const conf = [
    fs.existsSync(brotli) ? `load_module ${brotli};` : "",
    "daemon off;", "master_process off;", `pid ${run}/nginx.pid;`, `error_log ${run}/error.log;`,
    "events {}",
    "http {", "  access_log off;",
    ...["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((t) => `  ${t}_temp_path ${run}/${t};`),
    `  server { listen 127.0.0.1:${port}; root ${path.resolve(dir)}; include ${path.resolve(rules)}; }`,
    "}"].join("\n");
  fs.writeFileSync(path.join(run, "nginx.conf"), conf);
  const child = spawn("/usr/sbin/nginx", ["-p", run, "-c", path.join(run, "nginx.conf")], { stdio: ["ignore", "inherit", "inherit"] });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    if (child.exitCode !== null) throw new Error("nginx ended: " + child.exitCode + " (" + path.join(run, "error.log") + ")");
    try { await fetch(url); return { url, port, stop: () => stopChild(child) }; } catch (e) { await sleep(100); }
  }
  throw new Error("nginx did not answer on " + url);
}

function stopChild(child) {
  if (child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); });
}

// `autoplay: false` keeps the browsers' rule that sound starts only after a touch, click or key.
// TIDEMEW_BROWSER=firefox drives Debian's Firefox ESR instead (over WebDriver BiDi).
async function launch(profile, { autoplay = true } = {}) {
  if (process.env.TIDEMEW_BROWSER === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath: process.env.TIDEMEW_FIREFOX || "/usr/bin/firefox-esr", headless: true,
      userDataDir: profile, env: { ...process.env, TZ: "UTC" },
      // Persistent storage granted, as for an installed app (the page would otherwise say so).
      extraPrefsFirefox: { "permissions.default.persistent-storage": 1, "media.autoplay.default": 0 } });
  }
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      ...(autoplay ? ["--autoplay-policy=no-user-gesture-required"] : []),
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
}

// A window whose frame is the simulator's default 640 x 960, with the strip below it that the
// page keeps for its ☰ button.
const DESKTOP = { width: 640, height: 1016 };

// Opens the page with alert() recorded (it must never be called) and the calendar clock moved
// by `shiftMs` (the same shift across reloads, so time goes on as it does for a player).
// `seed` (file name -> bytes) is written into the saves' folder before the game opens them.
// The browser grants persistent storage, as it does to an installed app, unless `persist` is false.
// `languages` is what the browser says it prefers: Chinese unless a test asks otherwise, since a
// first visit from a browser that prefers no Chinese starts the game in English.
async function openPage(browser, url, { viewport = DESKTOP, shiftMs = 0, page = null, seed = null, persist = true,
  languages = ["zh-CN", "zh"] } = {}) {
  page = page || (await browser.newPage());
  const firefox = process.env.TIDEMEW_BROWSER === "firefox";
  // Firefox's WebDriver BiDi has neither permission overrides nor time zones (its tests use UTC dates only).
  if (persist && !firefox) await page.browserContext().overridePermissions(new URL(url).origin, ["persistent-storage"]);
  if (!firefox) await page.emulateTimezone("UTC");
  await page.evaluateOnNewDocument((langs) => {
    Object.defineProperty(navigator, "languages", { get: () => langs });
    Object.defineProperty(navigator, "language", { get: () => langs[0] });
  }, languages);
  if (viewport) await page.setViewport(viewport);
  if (seed) {
    const files = Object.fromEntries(Object.entries(seed).map(([k, v]) => [k, Array.from(v)]));
    await page.evaluateOnNewDocument((f) => {
      window.addEventListener("tidemew:beforestart", (e) => {
        for (const [name, bytes] of Object.entries(f)) e.detail.FS.writeFile(e.detail.dataDir + "/" + name, new Uint8Array(bytes));
      });
    }, files);
  }
  await page.evaluateOnNewDocument((shift) => {
    window.__alerts = [];
    window.alert = (t) => window.__alerts.push(String(t));
    window.__started = null;
    window.addEventListener("tidemew:started", (e) => { window.__started = e.detail; });
    if (shift) {
      const RealDate = Date;
      class ShiftedDate extends RealDate {
        constructor(...a) { if (a.length === 0) super(RealDate.now() + shift); else super(...a); }
        static now() { return RealDate.now() + shift; }
      }
      window.Date = ShiftedDate;
    }
  }, shiftMs);
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => { if (process.env.TIDEMEW_TEST_VERBOSE) console.log("console: " + m.text()); });
  await page.goto(url, { waitUntil: "load" });
  return page;
}

// Waits until the game has started and its canvas shows something other than one colour.
async function firstFrame(page, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const started = await page.evaluate(() => window.__started);
    if (started) {
      const png = PNG.sync.read(await canvasShot(page));
      if (!uniform(png)) return started;
    }
    await sleep(250);
  }
  throw new Error("no first frame within " + timeoutMs + " ms");
}

function uniform(png) {
  const d = png.data;
  for (let i = 4; i < d.length; i += 4) {
    if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) return false;
  }
  return true;
}

async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// The canvas's pixels as the screen shows them, in device pixels: the viewport as the screen
// shows it (never a screenshot allowed beyond the viewport: that resizes the page, which fires a
// resize and hides the faults these tests look for), cut to the canvas's place.
async function canvasShot(page, file) {
  const { x, y, width, height, dpr } = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, dpr: window.devicePixelRatio };
  });
  const whole = PNG.sync.read(await page.screenshot({ captureBeyondViewport: false }));
  const left = Math.round(x * dpr), top = Math.round(y * dpr);
  const w = Math.min(Math.round(width * dpr), whole.width - left), h = Math.min(Math.round(height * dpr), whole.height - top);
  const out = new PNG({ width: w, height: h });
  PNG.bitblt(whole, out, left, top, w, h, 0, 0);
  const png = PNG.sync.write(out);
  if (file) fs.writeFileSync(file, png);
  return png;
}

// The canvas's backing store and its place on the page, as the page reports them.
async function canvasState(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, dpr: window.devicePixelRatio, css: { x: r.left, y: r.top, width: r.width, height: r.height },
      viewport: { width: window.innerWidth, height: window.innerHeight } };
  });
}

// The page point of a design point (design 320 x 480, origin bottom left, y up).
async function pagePoint(page, [x, y], design = { w: 320, h: 480 }) {
  const r = await canvasRect(page);
  return { x: r.x + (x * r.width) / design.w, y: r.y + ((design.h - y) * r.height) / design.h };
}

async function click(page, designPoint) {
  const p = await pagePoint(page, designPoint);
  await page.mouse.click(p.x, p.y, { delay: 60 });
}

// Runs the simulator on a script (lines) and returns its output lines.
function sim(lines, { frame = "640x960", args = [] } = {}) {
  const out = execFileSync(SIM, ["--frame", frame, ...args, "-"], { input: lines.join("\n") + "\n", encoding: "utf8" });
  return out.split("\n");
}

// The design point of the centre of the k-th visible menu item showing `image` in a scene dump.
// Positions add up along the tree: the item's ancestors are nodes, layers and menus, whose
// origin is their position.
function itemPoint(lines, image, k = 1) {
  const dump = lines.filter((l) => l.startsWith("dump: ")).map((l) => l.slice(6));
  const stack = [];
  let seen = 0;
  for (const line of dump) {
    const depth = (line.length - line.trimStart().length) / 2;
    const m = line.trim().match(/^(\w+)(?: (\S+))? pos=\(([-\d.]+),([-\d.]+)\)(.*)$/);
    if (!m) continue;
    stack.length = depth;
    const [, kind, picture, x, y, rest] = m;
    stack.push({ kind, x: Number(x), y: Number(y), rest });
    if ((kind === "Item" || kind === "Toggle") && picture === image && !/disabled/.test(rest)) {
      seen += 1;
      if (seen < k) continue;
      for (const a of stack.slice(0, -1)) {
        if (!["Scene", "Layer", "Node", "Menu", "ColorLayer"].includes(a.kind) || /scale=/.test(a.rest)) {
          throw new Error(image + " sits under a " + a.kind + ": its point needs sizes the dump lacks");
        }
      }
      return stack.reduce(([sx, sy], n) => [sx + n.x, sy + n.y], [0, 0]);
    }
  }
  throw new Error("no visible, enabled item " + image + " in the dump");
}

// Mean absolute difference per pixel and channel (0-255) of two PNGs of the same size.
function meanDifference(a, b) {
  const pa = PNG.sync.read(a), pb = PNG.sync.read(b);
  if (pa.width !== pb.width || pa.height !== pb.height) {
    throw new Error(`sizes differ: ${pa.width}x${pa.height} and ${pb.width}x${pb.height}`);
  }
  let sum = 0;
  for (let i = 0; i < pa.data.length; i += 4) {
    sum += Math.abs(pa.data[i] - pb.data[i]) + Math.abs(pa.data[i + 1] - pb.data[i + 1]) + Math.abs(pa.data[i + 2] - pb.data[i + 2]);
  }
  return sum / ((pa.data.length / 4) * 3);
}

// Copies the page's saves out of its file system and reads them with the sqlite3 tool.
async function storeValue(page, key, file = "/data/store.sqlite3") {
  const dir = tempDir("store");
  const files = await page.evaluate((f) => {
    const FS = window.tidemewPage.module.FS;
    const out = {};
    for (const suffix of ["", "-wal"]) {
      try { out[suffix] = Array.from(FS.readFile(f + suffix)); } catch (e) { /* no such file */ }
    }
    return out;
  }, file);
  for (const [suffix, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, "s.sqlite3" + suffix), Buffer.from(bytes));
  const sql = "select coalesce(tvalue, ivalue) from kv where key = '" + key.replace(/'/g, "''") + "'";
  return sqlite(path.join(dir, "s.sqlite3"), sql);
}

// The saves the simulator leaves after a script (store commands first write keys before the
// game starts), as files for openPage's `seed`.
function simSaves(lines, { frame = "640x960" } = {}) {
  const dir = tempDir("seed");
  sim(lines, { frame, args: ["--store", path.join(dir, "store.sqlite3"), "--host-store", path.join(dir, "host.sqlite3")] });
  const files = {};
  for (const name of fs.readdirSync(dir)) {
    if (/^(store|host)\.sqlite3(-wal)?$/.test(name)) files[name] = fs.readFileSync(path.join(dir, name));
  }
  return files;
}

function sqlite(file, sql) {
  return execFileSync("sqlite3", [file, sql], { encoding: "utf8" }).trim();
}

async function alerts(page) {
  return page.evaluate(() => window.__alerts);
}

// Runs `body` and reports its failure as the test's; the browsers and server are always ended.
async function run(body) {
  const cleanups = [];
  const t = { cleanup: (f) => cleanups.push(f) };
  let failed = null;
  try {
    await body(t);
  } catch (e) {
    failed = e;
  }
  for (const f of cleanups.reverse()) {
    try { await f(); } catch (e) { /* already gone */ }
  }
  if (failed) {
    console.error("not ok - " + (failed.stack || failed));
    console.error("kept for a look: " + madeDirs.join(" "));
    process.exit(1);
  }
  for (const dir of madeDirs) {
    try { fs.rmSync(dir, { recursive: true, force: true }); } catch (e) { /* left for the next clean */ }
  }
  process.exit(0);
}

module.exports = {
  SIM_CLOCK, check, tempDir, sleep, serve, launch, openPage, firstFrame, canvasShot, canvasRect, canvasState,
  pagePoint, click, sim, simSaves, itemPoint, meanDifference, storeValue, sqlite, alerts, run, uniform, PNG,
};
