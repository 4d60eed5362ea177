// The page on a phone: 390 x 844 CSS pixels at device scale 3 with touch. The canvas is in device
// pixels in the tall design's shape (so the game's rule picks the tall design and the ipad
// folder), a touch on a button changes the scene, a swipe collects the catch as the simulator's
// does, and the phone's back gesture on the pier asks before leaving, as "ExitAd" does, then
// leaves in the state the background handler wrote. (Rotations: resolution.test.js.)
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const MAX_MEAN_DIFFERENCE = 8;
const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
// The largest 9:16 frame in 1170 x 2532 device pixels, drawn with the 320 x 568 design.
const FRAME = "1170x2080";
const DESIGN = { w: 320, h: 568 };

// A catch of ten fish on the bottom row, as the simulator's swipe scenario sets it up (the row
// sits at y 240 in the tall design).
const SEED = [
  "store-text fishInfoStr 0=1+2=2+0=3+2=4+0=5+2=6+0=7+2=8+0=9+9=10+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0+0=0",
  "store localTimeNum " + h.SIM_CLOCK, "store firstHowto 1", "store coinNum 5"];

async function touchAt(page, cdp, points) {
  const at = async (p) => { const q = await h.pagePoint(page, p, DESIGN); return [{ x: q.x, y: q.y, id: 1 }]; };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: await at(points[0]) });
  for (const p of points.slice(1)) {
    await h.sleep(17);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: await at(p) });
  }
  await h.sleep(17);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const line = ([x1, y1], [x2, y2], n) => Array.from({ length: n + 1 }, (_, i) => [x1 + ((x2 - x1) * i) / n, y1 + ((y2 - y1) * i) / n]);

async function compare(page, script, what) {
  const dir = h.tempDir("phone-shots");
  const simShot = path.join(dir, "sim.png");
  h.sim([...script, "screenshot " + simShot], { frame: FRAME });
  const diff = h.meanDifference(fs.readFileSync(simShot), await h.canvasShot(page, path.join(dir, "page.png")));
  h.check(diff < MAX_MEAN_DIFFERENCE, `${what} (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("phone-profile"));
  t.cleanup(() => browser.close());
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  const page = await h.openPage(browser, server.url, { viewport: PORTRAIT, shiftMs, seed: h.simSaves(SEED, { frame: FRAME }) });
  const cdp = await page.createCDPSession();
  const started = await h.firstFrame(page);
  h.check(started.frame.w === 1170 && started.frame.h === 2080 && started.folder === "ipad",
    "the canvas is 1170 x 2080 device pixels and the game picks the ipad folder");
  await h.sleep(2500);

  const script = [...SEED, "wait 2.5"];
  await touchAt(page, cdp, line([1, 240], [319, 240], 40));
  script.push("swipe 1 240 319 240 40", "wait 2.5");
  await h.sleep(2500);
  const simStore = h.sim([...script, "dump store"], { frame: FRAME }).filter((l) => l.startsWith("dump: coinNum="));
  const coins = simStore[0].split("=")[1];
  h.check(coins !== "5" && await h.storeValue(page, "coinNum") === coins, `a swipe over the row collects the catch (${coins} coins, as in the simulator)`);

  const tab = h.itemPoint(h.sim([...script, "dump scene"], { frame: FRAME }), "common_btn_global_5_off_ja.png");
  await touchAt(page, cdp, [tab]);
  script.push("tap " + tab.join(" "), "wait 1.5");
  await h.sleep(1500);
  await compare(page, script, "a touch on the settings tab opens the settings, as in the simulator");

  await page.goBack();
  await h.sleep(1000);
  script.push("back", "wait 1.5");
  await compare(page, script, "the back gesture is the game's Back (settings back to the pier)");
  await page.goBack();
  await h.sleep(800);
  const asked = await page.evaluate(() => { const d = document.querySelector("#dialogs .dialog p"); return d && d.textContent; });
  h.check(asked === "要退出Tidemew吗？", "on the pier the back gesture asks before leaving");
  await page.evaluate(() => document.querySelectorAll("#dialogs .dialog button")[1].click());
  await h.sleep(500);
  h.check(await page.evaluate(() => !document.getElementById("ended")), "answering no goes on playing");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");

  // Yes: the background handler writes the pause time, the saves are copied, the page is left.
  await h.sleep(1000);
  await page.goBack();
  await h.sleep(800);
  await Promise.all([page.waitForNavigation(), page.evaluate(() => document.querySelector("#dialogs .dialog button").click())]);
  h.check(!page.url().startsWith(server.url), "answering yes leaves the game's page");
  // A new tab: the first one would write its seed again.
  const next = await h.openPage(browser, server.url, { viewport: PORTRAIT, shiftMs });
  await h.firstFrame(next);
  const kept = [await h.storeValue(next, "coinNum"), Number(await h.storeValue(next, "localPauseTimeNum"))];
  h.check(kept[0] === coins && kept[1] > h.SIM_CLOCK - 5,
    "the next visit finds the save with the pause time the background handler wrote");
});
