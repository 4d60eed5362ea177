// The language in the browser: a first visit from a browser that prefers English starts the game
// in English (the page then looks like the simulator's English frame, and its own words are
// English); the game's settings switch turns the page's words Chinese too; the page's menu
// switches to Chinese and back, each choice kept across a reload; the end of a game is told in the
// player's language; and a browser preferring Chinese starts in Chinese.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const MAX_MEAN_DIFFERENCE = 8;

// The page's own words now: its language, the menu's buttons, the menu button's name.
const words = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  menu: [...document.querySelectorAll("#page-menu-items button")].map((b) => b.textContent),
  toggle: document.getElementById("page-menu-toggle").getAttribute("aria-label"),
}));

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
  let w = await words(page);
  h.check(w.lang === "en" && w.menu.includes("Export save") && w.menu.includes("Import save") && w.toggle === "Menu",
    "the page's own words are English too: " + JSON.stringify(w));

  // The game's own switch, in its settings screen: the page follows at the next look at its menu.
  const english = (lines) => h.sim(lines, { args: ["--language", "en"] });
  await h.click(page, h.itemPoint(english(["wait 3", "dump scene"]), "common_btn_no_off_en.png"));
  const en = ["wait 3", "press common_btn_no_off_en.png", "wait 1", "dump scene"];
  await h.sleep(1000);
  const settings = [...en, "press common_btn_global_5_off_en.png", "wait 1", "dump scene"];
  await h.click(page, h.itemPoint(english(en), "common_btn_global_5_off_en.png"));
  await h.sleep(1500);
  await h.click(page, h.itemPoint(english(settings), "setting_btn_language_off_en.png"));
  await h.sleep(1500);
  h.check(await h.storeValue(page, "languageStr") === "ja", "the game's settings switch stores Chinese");
  await page.click("#page-menu-toggle");
  w = await words(page);
  h.check(w.lang === "zh-CN" && w.menu.includes("导出存档") && w.menu.includes("导入存档") && w.toggle === "菜单",
    "after the game's switch the page's words are Chinese: " + JSON.stringify(w));
  await page.click("#page-menu-toggle");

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
  w = await words(page);
  h.check(w.lang === "en" && w.menu.includes("Export save"), "and so do the page's English words: " + JSON.stringify(w));

  const other = await h.launch(h.tempDir("language-profile-zh"));
  t.cleanup(() => other.close());
  const zh = await h.openPage(other, server.url, { shiftMs });
  await h.firstFrame(zh);
  await h.sleep(2500);
  h.check(await h.storeValue(zh, "languageStr") === "", "a first visit preferring Chinese stays in Chinese");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");

  // Leaving the game: the question, the end and the offer to play again are English. The page
  // goes back in its history once the saves are copied, so what it shows is heard as it comes.
  const ended = [];
  await page.exposeFunction("__ended", (text) => ended.push(text));
  await page.evaluate(() => new MutationObserver(() => {
    const e = document.getElementById("ended");
    if (e) window.__ended(e.textContent);
  }).observe(document.body, { childList: true }));
  await page.keyboard.press("Escape");
  await page.waitForSelector("#dialogs .dialog");
  const question = await page.$eval("#dialogs .dialog", (d) => [d.querySelector("p").textContent,
    ...[...d.querySelectorAll("button")].map((b) => b.textContent)]);
  h.check(JSON.stringify(question) === JSON.stringify(["Quit Tidemew?", "Yes", "No"]), "the quit question is English: " + question);
  await page.evaluate(() => document.querySelector("#dialogs .dialog button").click());
  const until = Date.now() + 10000;
  while (ended.length === 0 && Date.now() < until) await h.sleep(100);
  h.check(ended[0] === "Tidemew has ended.Play again", "the end of the game is told in English: " + ended[0]);
});
