// The page's main-thread busy time while the player only looks: the idle pier and a still screen
// (settings), in Debian's headless chromium. Prints one line per screen: the share of the wall
// time the renderer's main thread was busy (CDP Performance.getMetrics TaskDuration) over
// TIDEMEW_BENCH_SECONDS (default 10), after the screen settled.
//
// Environment as for the browser tests: NODE_PATH (puppeteer-core), TIDEMEW_SITE (the built
// site), TIDEMEW_SIM (the desktop build's simulator, for where the buttons are).
"use strict";
const path = require("path");
const h = require(path.join(__dirname, "..", "tests", "web", "lib", "harness"));

const SECONDS = Number(process.env.TIDEMEW_BENCH_SECONDS || 10);
const SETTLE_MS = 3000;
const GOALS = { "idle pier": 10, settings: 2 };  // % of the wall time
const SETTINGS_TAB = "common_btn_global_5_off_ja.png";

async function busy(page) {
  const client = await page.target().createCDPSession();
  await client.send("Performance.enable");
  const task = async () => (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = Date.now();
  const b0 = await task();
  await h.sleep(SECONDS * 1000);
  const b1 = await task();
  return (100 * (b1 - b0)) / ((Date.now() - t0) / 1000);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("bench-idle-profile"));
  t.cleanup(() => browser.close());
  const seed = h.simSaves(["store firstHowto 1"]);
  const page = await h.openPage(browser, server.url, { seed });
  await h.firstFrame(page);
  await h.sleep(SETTLE_MS);
  const results = [["idle pier", await busy(page)]];
  await h.click(page, h.itemPoint(h.sim(["store firstHowto 1", "wait 3", "dump scene"]), SETTINGS_TAB));
  await h.sleep(SETTLE_MS);
  results.push(["settings", await busy(page)]);
  for (const [screen, pct] of results) {
    const goal = GOALS[screen];
    console.log(`web_idle ${screen}: main thread busy ${pct.toFixed(1)} % of the wall time [goal <= ${goal} %: ${pct <= goal ? "met" : "NOT met"}]`);
  }
});
