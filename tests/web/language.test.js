// The language in the browser: a first visit from a browser that prefers English starts the game
// in English (the page then looks like the simulator's English frame); the page's menu switches to
// Chinese and back, each choice kept across a reload, and a browser preferring Chinese starts in
// Chinese.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const MAX_MEAN_DIFFERENCE = 8;

async function choose(page, label) {
  await page.click("#page-menu-toggle");
  const found = await page.evaluate((text) => {
    const b = [...document.querySelectorAll("#page-menu-items button")].find((x) => x.textContent === text);
    if (b) b.click();
    return Boolean(b);
  }, label);
  h.check(found, `the page's menu offers ${label}`);
  await page.waitForNavigation({ waitUntil: "load" });
  await h.firstFrame(page);
  await h.sleep(2000);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  const browser = await h.launch(h.tempDir("language-profile"));
  t.cleanup(() => browser.close());
  const page = await h.openPage(browser, server.url, { shiftMs, languages: ["en-US", "en"] });
  await h.firstFrame(page);
  await h.sleep(2500);
  h.check(await h.storeValue(page, "languageStr") === "en", "a first visit preferring English stores English");
  const dir = h.tempDir("language-shots");
  const simShot = path.join(dir, "sim.png");
  h.sim(["wait 3", "screenshot " + simShot], { args: ["--language", "en"] });
  const diff = h.meanDifference(fs.readFileSync(simShot), await h.canvasShot(page, path.join(dir, "page.png")));
  h.check(diff < MAX_MEAN_DIFFERENCE, `the English first-run prompt matches the simulator's (mean difference ${diff.toFixed(2)})`);

  await choose(page, "中文");
  h.check(await h.storeValue(page, "languageStr") === "ja", "the menu's 中文 switches to Chinese");
  await page.reload({ waitUntil: "load" });
  await h.firstFrame(page);
  await h.sleep(2000);
  h.check(await h.storeValue(page, "languageStr") === "ja", "Chinese stays after a reload, though the browser prefers English");
  await choose(page, "English");
  h.check(await h.storeValue(page, "languageStr") === "en", "the menu's English switches back");
  await page.reload({ waitUntil: "load" });
  await h.firstFrame(page);
  await h.sleep(2000);
  h.check(await h.storeValue(page, "languageStr") === "en", "English stays after a reload");

  const other = await h.launch(h.tempDir("language-profile-zh"));
  t.cleanup(() => other.close());
  const zh = await h.openPage(other, server.url, { shiftMs });
  await h.firstFrame(zh);
  await h.sleep(2500);
  h.check(await h.storeValue(zh, "languageStr") === "", "a first visit preferring Chinese stays in Chinese");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
