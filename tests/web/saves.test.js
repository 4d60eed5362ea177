// Saves in the browser: a 3-minute timer started, the page reloaded: the timer still runs and the
// first-run prompt is not back; a second tab starts no second game on the same saves and, once
// the first has closed, offers to take over and plays on the same save; then a new browser process on the same profile finds the same save. What the page shows is compared with the simulator's frame of the same state.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const MAX_MEAN_DIFFERENCE = 8;

async function pressLike(page, script, image) {
  await h.click(page, h.itemPoint(h.sim([...script, "dump scene"]), image));
}

async function compare(page, script, what) {
  const dir = h.tempDir("saves-shots");
  const simShot = path.join(dir, "sim.png");
  h.sim([...script, "screenshot " + simShot]);
  const diff = h.meanDifference(fs.readFileSync(simShot), await h.canvasShot(page, path.join(dir, "page.png")));
  h.check(diff < MAX_MEAN_DIFFERENCE, `${what} (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const profile = h.tempDir("saves-profile");
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  let browser = await h.launch(profile);
  t.cleanup(() => browser.close());
  let page = await h.openPage(browser, server.url, { shiftMs });
  await h.firstFrame(page);
  await h.sleep(2500);

  const script = ["wait 3"];
  await pressLike(page, script, "common_btn_no_off.png");
  script.push("press common_btn_no_off.png", "wait 1");
  await h.sleep(1000);
  await pressLike(page, script, "index_btn_fish_off_ja.png");
  script.push("press index_btn_fish_off_ja.png", "wait 0.5");
  await h.sleep(500);
  await pressLike(page, script, "index_btn_timer_1_off.png");
  script.push("press index_btn_timer_1_off.png");
  await h.sleep(300);
  await pressLike(page, script, "common_btn_ok_off.png");
  script.push("press common_btn_ok_off.png");
  await h.sleep(1500);
  h.check(await h.storeValue(page, "timerTimeNew") === "180", "the 3-minute timer is stored");
  const startedAt = await h.storeValue(page, "localTimeNum");

  await page.reload({ waitUntil: "load" });
  await h.firstFrame(page);
  await h.sleep(3000);
  h.check(await h.storeValue(page, "timerTimeNew") === "180" && await h.storeValue(page, "localTimeNum") === startedAt,
    "after a reload the timer is the one started before");
  await compare(page, [...script, "wait 1.5", "restart", "wait 3"], "after a reload the timer runs and the first-run prompt is not back");

  // A second tab on the same saves does not start a second game.
  const second = await browser.newPage();
  await second.evaluateOnNewDocument(() => window.addEventListener("tidemew:busy", () => { window.__busy = true; }));
  await h.openPage(browser, server.url, { shiftMs, page: second });
  await second.waitForFunction(() => window.__busy === true || window.tidemewPage.module, { timeout: 20000 });
  h.check(await second.evaluate(() => window.__busy === true && !window.tidemewPage.module &&
    /另一个标签页中运行/.test(document.getElementById("loading-text").textContent)), "a second tab says the game runs in another one and does not start");
  // Once the first tab has closed, the second offers to go on there, and does.
  await page.close();
  await second.waitForSelector("#take-over", { visible: true, timeout: 20000 });
  h.check(!(await second.evaluate(() => window.tidemewPage.module)), "once the first tab has closed the second offers to take over, and waits for the player");
  await second.click("#take-over");
  await h.firstFrame(second);
  h.check(await h.storeValue(second, "localTimeNum") === startedAt, "taking over, the second tab plays on the same save");
  await second.close();

  await browser.close();
  browser = await h.launch(profile);
  page = await h.openPage(browser, server.url, { shiftMs });
  await h.firstFrame(page);
  await h.sleep(3000);
  h.check(await h.storeValue(page, "firstHowto") === "1" && await h.storeValue(page, "localTimeNum") === startedAt,
    "a new browser process on the same profile finds the same save");
  await compare(page, [...script, "wait 1.5", "restart", "wait 3"], "the new process shows the running timer, no prompt");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
