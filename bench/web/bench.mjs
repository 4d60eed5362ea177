// make bench-web: the web edition measured by outside judges, on a phone (390 x 844 at 3 with
// touch). Printed, not asserted: a benchmark, not a test.
//   - bytes a fresh phone downloads before the first frame, as sent;
//   - the first frame under 4x CPU throttling and 9 Mbit/s with 40 ms latency, against a bare SDL
//     page built from the same libraries that draws one backdrop (median of RUNS fresh loads);
//   - how long the game's main() holds the page (no spinning waits);
//   - Lighthouse 12.2.3 (mobile): performance, accessibility, best practices;
//   - axe-core: serious and critical violations on the loading screen, the game, the page menu
//     and a dialog.
// Environment: BENCH_SITE, BENCH_BARE (the bare page's folder), BENCH_NODE_MODULES, TIDEMEW_CHROMIUM;
// BENCH_RUNS (fresh loads of each page, 3), BENCH_PARTS (some of "frames lighthouse axe", all of
// them unless told), BENCH_PORT (the first of two ports to serve on, free ones unless told).
import { createRequire } from "module";
import path from "path";
import { pathToFileURL } from "url";

const nm = process.env.BENCH_NODE_MODULES;
const require = createRequire(path.join(nm, "x.js"));
const h = createRequire(import.meta.url)("../../tests/web/lib/harness.js");
const puppeteer = require("puppeteer-core");
const { AxePuppeteer } = require("@axe-core/puppeteer");
const lighthouse = (await import(pathToFileURL(path.join(nm, "lighthouse/core/index.js")).href)).default;

const RUNS = Number(process.env.BENCH_RUNS || 3);
const PARTS = (process.env.BENCH_PARTS || "frames lighthouse axe").split(/[ ,]+/);
const PORT = Number(process.env.BENCH_PORT || 0);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const CHROMIUM = process.env.TIDEMEW_CHROMIUM || "/usr/bin/chromium";
const ARGS = ["--no-sandbox", "--disable-dev-shm-usage", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

// One fresh, throttled load: the first frame (ms after navigation), the bytes before it, main()'s time.
async function load(browser, url, startedEvent) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.setBypassServiceWorker", { bypass: true });
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  let bytes = 0, done = false;
  cdp.on("Network.loadingFinished", (e) => { if (!done) bytes += e.encodedDataLength; });
  await page.evaluateOnNewDocument((ev) => {
    window.addEventListener(ev, (e) => {
      window.__mainMs = e.detail && e.detail.mainMs;
      requestAnimationFrame(() => { window.__firstFrame = performance.now(); });
    });
  }, startedEvent);
  await page.goto(url, { waitUntil: "load", timeout: 180000 });
  await page.waitForFunction(() => window.__firstFrame, { timeout: 180000, polling: 500 });
  done = true;
  const r = await page.evaluate(() => ({ first: window.__firstFrame, mainMs: window.__mainMs }));
  await context.close();
  return { ...r, bytes };
}

async function firstFrames(browser, site, bare) {
  const game = [], plain = [];
  for (let i = 0; i < RUNS; i++) {
    game.push(await load(browser, site.url, "tidemew:started"));
    plain.push(await load(browser, bare.url + "bare.html?w=1170&h=2080", "bare:started"));
  }
  const g = median(game.map((r) => r.first)), b = median(plain.map((r) => r.first));
  console.log(`bytes before the first frame (390 x 844 at 3): ${mb(median(game.map((r) => r.bytes)))} as sent (bare page: ${mb(median(plain.map((r) => r.bytes)))})`);
  console.log(`first frame, 4x CPU, 9 Mbit/s, 40 ms: game ${(g / 1000).toFixed(2)} s, bare SDL page ${(b / 1000).toFixed(2)} s, ratio ${(g / b).toFixed(2)} (median of ${RUNS})`);
  const each = (rs, k, d) => rs.map((r) => (r[k] / d).toFixed(2)).join(" ");
  console.log(`  each run: game ${each(game, "first", 1000)} s, bare ${each(plain, "first", 1000)} s, main() ${each(game, "mainMs", 1)} ms`);
  console.log(`main() holds the page: ${median(game.map((r) => r.mainMs)).toFixed(0)} ms under 4x throttling (median)`);
}

async function lighthouseScores(site) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: [...ARGS, "--remote-debugging-port=0"] });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(site.url, { port, output: "json", logLevel: "error", onlyCategories: ["performance", "accessibility", "best-practices"] });
    const c = result.lhr.categories, a = result.lhr.audits;
    const score = (k) => Math.round(c[k].score * 100);
    console.log(`Lighthouse ${result.lhr.lighthouseVersion} mobile: performance ${score("performance")}, accessibility ${score("accessibility")}, best practices ${score("best-practices")}`);
    console.log(`  first contentful paint ${a["first-contentful-paint"].displayValue}, largest contentful paint ${a["largest-contentful-paint"].displayValue}, total blocking time ${a["total-blocking-time"].displayValue}, speed index ${a["speed-index"].displayValue}`);
    for (const k of ["accessibility", "best-practices"]) {
      const failed = c[k].auditRefs.filter((r) => r.weight > 0 && a[r.id].score !== null && a[r.id].score < 1).map((r) => r.id);
      if (failed.length) console.log(`  ${k} audits not passed: ${failed.join(", ")}`);
    }
  } finally {
    await browser.close();
  }
}

async function axe(site) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: ARGS });
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.setBypassCSP(true);
    // The loading screen is held on screen by holding back the code.
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((r) => { release = r; });
    page.on("request", async (r) => { if (/\.wasm$/.test(r.url())) await held; r.continue(); });
    await page.goto(site.url, { waitUntil: "load" });
    const report = async (what) => {
      const res = await new AxePuppeteer(page).analyze();
      const bad = res.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
      console.log(`axe-core ${res.testEngine.version}, ${what}: ${bad.length} serious or critical${bad.length ? " (" + bad.map((v) => v.id).join(", ") + ")" : ""}, ${res.violations.length} in all`);
    };
    await report("loading screen");
    release();
    await page.waitForFunction(() => window.tidemewPage.module && document.getElementById("loading").classList.contains("done"), { timeout: 120000 });
    await h.sleep(3000);
    await report("the game");
    await page.click("#page-menu-toggle");
    await report("the page menu open");
    await page.click("#page-menu-toggle");
    // The page's dialog as the game's quit question shows it.
    await page.evaluate(() => window.tidemewPage.dialog(1, "", "要退出Tidemew吗？", ["是", "否"]));
    await page.waitForSelector("#dialogs .dialog", { timeout: 10000 });
    await report("a dialog");
  } finally {
    await browser.close();
  }
}

const site = await h.serve(process.env.BENCH_SITE, PORT);
const bare = await h.serve(process.env.BENCH_BARE, PORT && PORT + 1);
try {
  if (PARTS.includes("frames")) {
    const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: ARGS });
    try { await firstFrames(browser, site, bare); } finally { await browser.close(); }
  }
  if (PARTS.includes("lighthouse")) await lighthouseScores(site);
  if (PARTS.includes("axe")) await axe(site);
} finally {
  await site.stop();
  await bare.stop();
}
