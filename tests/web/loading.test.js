// How the site is served and loaded: the server sends the precompressed copy the browser accepts
// with the caching each file needs; before the first frame a phone fetches only the code, the
// font and the first screen's files with its words in the language the game starts in and its
// backdrops for the time of day (at most 3 MB as sent), and the first screen looks at no file
// outside them but its tune, which is never fetched before the first frame nor at once: the game
// waits for it and plays it once it has come. The rest follows in the background, and a file the
// game asks for before its package has come is fetched on its own, so the next screen is drawn
// whole.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const FRAME = "1170x2080";
const DESIGN = { w: 320, h: 568 };
const BUDGET = 3 * 1048576;
const SEED = ["store localTimeNum " + h.SIM_CLOCK, "store firstHowto 1", "store coinNum 5"];
const TUNE = "/res/sound/bgm_top.mp3";

// The bytes as sent (node's fetch would undo the compression).
function get(url, encoding) {
  return new Promise((resolve, reject) => {
    require("http").get(url, { headers: { "Accept-Encoding": encoding } }, (r) => {
      const parts = [];
      r.on("data", (d) => parts.push(d));
      r.on("end", () => resolve({ status: r.statusCode, coding: r.headers["content-encoding"] || null,
        cache: r.headers["cache-control"] || "", type: r.headers["content-type"] || "", bytes: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

async function headers(server, info) {
  const site = process.env.TIDEMEW_SITE;
  for (const name of ["", "index.html", "manifest.webmanifest", "sw.js", "site.json"]) {
    const r = await get(server.url + name, "br, gzip");
    h.check(r.status === 200 && /no-cache/.test(r.cache) && !/immutable/.test(r.cache), `/${name} is sent with no-cache (${r.cache})`);
  }
  const wasm = server.url + info.wasm.file;
  const raw = fs.readFileSync(path.join(site, info.wasm.file));
  const cases = [["br, gzip", "br"], ["gzip, deflate", "gzip"], ["identity", null], ["br;q=0, gzip", "gzip"]];
  for (const [accept, coding] of cases) {
    const r = await get(wasm, accept);
    const zlib = require("zlib");
    const plain = r.coding === "br" ? zlib.brotliDecompressSync(r.bytes) : r.coding === "gzip" ? zlib.gunzipSync(r.bytes) : r.bytes;
    h.check(r.status === 200 && r.coding === coding && plain.equals(raw) && r.type.startsWith("application/wasm") &&
      /immutable/.test(r.cache) && /max-age=31536000/.test(r.cache),
    `Accept-Encoding "${accept}": the code comes ${coding || "uncompressed"}, whole, as application/wasm, cached for good`);
  }
  const picture = info.packages.ipad[1].entries[0][3];
  const p = await get(server.url + picture, "br, gzip");
  h.check(p.status === 200 && p.coding === null && /immutable/.test(p.cache) && p.type.startsWith("image/png"),
    "a picture on its own is sent as it is (a PNG is compressed already), cached for good");
  h.check((await get(server.url + info.wasm.file + ".br", "br")).status === 404, "a compressed copy is never sent by its own name");
}

// Counts what the page fetches as sent, from the DevTools protocol's network events (the service
// worker is bypassed, so every fetch is the page's own), until the game has started.
async function countBytes(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setBypassServiceWorker", { bypass: true });
  const urls = new Map();
  const seen = { total: 0, names: [], done: false };
  cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  cdp.on("Network.loadingFinished", (e) => {
    if (seen.done) return;
    seen.total += e.encodedDataLength;
    seen.names.push(new URL(urls.get(e.requestId) || "http://x/").pathname.slice(1));
  });
  page.on("console", (m) => { if (m.text() === "tidemew: started") seen.done = true; });
  return seen;
}

async function open(context, url, seed, languages, shiftMs = 0) {
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(() => {
    window.addEventListener("tidemew:started", () => console.log("tidemew: started"));
  });
  page.sent = await countBytes(page);
  return h.openPage(context, url, { page, viewport: PHONE, languages, shiftMs, seed: seed && h.simSaves(seed, { frame: FRAME }) });
}

// How far the clock is put forward or back for the page to load at 11:58 local time.
function beforeNoon() {
  const now = new Date();
  const at = new Date(now);
  at.setHours(11, 58, 0, 0);
  return at.getTime() - now.getTime();
}

// The host's record of what the game told it, from the page's file system or a seed's files.
async function hostEvents(files) {
  const dir = h.tempDir("loading-host");
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
  return h.sqlite(path.join(dir, "host.sqlite3"), "select kind || ' ' || detail from events order by id");
}
const pageHostFiles = (page) => page.evaluate(() => {
  const out = {};
  for (const name of ["host.sqlite3", "host.sqlite3-wal"]) {
    try { out[name] = Array.from(window.tidemewPage.module.FS.readFile("/data/" + name)); } catch (e) { /* none */ }
  }
  return out;
});

// Whether the sound the page's mixer last handed the browser is more than silence.
const sounding = (page) => page.evaluate(() => {
  const a = window.tidemewPage.module.SDL2 && window.tidemewPage.module.SDL2.audio;
  const b = a && a.currentOutputBuffer;
  return !!b && b.getChannelData(0).some((v) => Math.abs(v) > 1e-4);
});

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const info = JSON.parse(fs.readFileSync(path.join(process.env.TIDEMEW_SITE, "site.json")));
  await headers(server, info);

  const browser = await h.launch(h.tempDir("loading-profile"));
  t.cleanup(() => browser.close());
  const words = (language) => info.packages.ipad.find((p) => p.language === language);
  const tunes = info.packages.sound.find((p) => p.entries.some((e) => e[0] === TUNE));
  h.check(info.waits.includes(TUNE) && tunes !== info.packages.sound[0] && tunes.entries.length === 1,
    "the first screen's tune has a package of its own, after the first frame's, and the game waits for it");
  // Chinese unless the browser prefers no Chinese on a first visit; on a later visit the page
  // expects the language the game showed last time in this browser (the same context).
  const SEEN = [["a first visit", null, ["zh-CN"], "ja", "new"], ["a returning player", SEED, ["zh-CN"], "ja", "new"],
    ["a first visit from a browser in English", null, ["en-US"], "en", "new"],
    ["the same player back in English", null, ["en-US"], "en", "again"],
    // Two minutes before noon the pier may be built after it: the afternoon's backdrops come too.
    ["a first visit just before noon", null, ["zh-CN"], "ja", "new", beforeNoon()]];
  let visitContext = null;
  for (const [who, seed, languages, language, visit, shiftMs] of SEEN) {
    if (visit === "new") {
      if (visitContext) await visitContext.close();
      visitContext = await browser.createBrowserContext();
    }
    const page = await open(visitContext, server.url, seed, languages, shiftMs);
    await h.firstFrame(page);
    const before = page.sent;
    h.check(before.total <= BUDGET, `${who}: ${(before.total / 1048576).toFixed(2)} MB as sent before the first frame (at most 3 MB)`);
    await h.sleep(3000);
    const seenFiles = await page.evaluate(() => ({ opened: window.tidemewPage.opened, late: window.tidemewPage.late }));
    // The backdrops of one time of day (two near the turn of one): those the pier shows.
    const packs = before.names.filter((n) => n.startsWith("packages/"));
    const periods = info.packages.ipad.filter((p) => "period" in p && packs.includes(p.file));
    const shown = info.packages.ipad.find((p) => "period" in p && p.entries.some((e) => seenFiles.opened.includes(e[0])));
    const firstPacks = [info.packages.ipad[0], words(language), info.packages.sound[0], ...periods];
    const first = new Set(firstPacks.flatMap((p) => p.entries.map((e) => e[0])));
    const allowed = firstPacks.map((p) => p.file);
    h.check(packs.length === allowed.length && allowed.every((f) => packs.includes(f)) && periods.length <= 2 &&
      (!shiftMs || periods.length === 2) &&
      shown && periods.includes(shown),
    `${who}: before the first frame only the first screen's packages, with its words in ${language} and the backdrops it shows (${packs.join(", ")})`);
    const outside = seenFiles.opened.filter((p) => !first.has(p) && !p.startsWith("/fonts/") && p !== TUNE);
    h.check(outside.length === 0 && seenFiles.late.length === 0,
      `${who}: the first screen looks at no file outside its packages but its tune, and none is fetched on its own (${[...outside, ...seenFiles.late].join(", ")})`);
    h.check(seenFiles.opened.includes(TUNE), `${who}: the first screen asks for its tune`);
    if (!seed && visit === "new" && language === "ja") {
      // The host's store opens after the first frame: what the game told the host before then
      // waited and reached it, in order, as in the simulator.
      const sim = h.simSaves(["wait 3"], { frame: FRAME });
      const want = await hostEvents(Object.fromEntries(Object.entries(sim).filter(([name]) => name.startsWith("host."))));
      const got = await hostEvents(await pageHostFiles(page));
      h.check(want !== "" && got === want, `${who}: the host heard what the game told it before its store opened (${JSON.stringify(got)}, the simulator's ${JSON.stringify(want)})`);
    }
    await page.waitForFunction(() => window.tidemewPage.loaded, { timeout: 60000 });
    const all = await page.evaluate((paths) => paths.filter((p) => { try { return window.tidemewPage.module.FS.stat(p).size === 0; } catch (e) { return true; } }),
      [...info.packages.ipad, ...info.packages.sound].flatMap((p) => p.entries.map((e) => e[0])));
    h.check(all.length === 0, `${who}: afterwards the whole folder, both languages' words and the sounds are there (${all.length} missing)`);
    let heard = false;
    for (let i = 0; i < 20 && !heard; i++) { heard = await sounding(page); if (!heard) await h.sleep(250); }
    h.check(heard, `${who}: once it has come, the pier's tune plays`);
    await page.close();
  }
  await visitContext.close();

  // The rest never comes (a copy of the site without it): the settings screen's pictures are
  // fetched one by one when asked for.
  const bare = h.tempDir("loading-site");
  fs.cpSync(process.env.TIDEMEW_SITE, bare, { recursive: true });
  for (const f of fs.readdirSync(path.join(bare, "packages"))) if (/-rest\./.test(f)) fs.rmSync(path.join(bare, "packages", f));
  const bareServer = await h.serve(bare);
  t.cleanup(bareServer.stop);
  const context = await browser.createBrowserContext();
  const page = await open(context, bareServer.url, SEED);
  await h.firstFrame(page);
  const script = [...SEED, "wait 2.5"];
  await h.sleep(2500);
  const tab = h.itemPoint(h.sim([...script, "dump scene"], { frame: FRAME }), "common_btn_global_5_off_ja.png");
  const p = await h.pagePoint(page, tab, DESIGN);
  await page.touchscreen.tap(p.x, p.y);
  script.push("tap " + tab.join(" "), "wait 1.5");
  await h.sleep(1500);
  const dir = h.tempDir("loading-shots");
  h.sim([...script, "screenshot " + path.join(dir, "sim.png")], { frame: FRAME });
  const diff = h.meanDifference(fs.readFileSync(path.join(dir, "sim.png")), await h.canvasShot(page, path.join(dir, "page.png")));
  const late = await page.evaluate(() => window.tidemewPage.late);
  h.check(late.length > 0 && diff < 8, `without the rest of the folder the settings are drawn whole from ${late.length} files fetched on their own (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
  await context.close();
});
