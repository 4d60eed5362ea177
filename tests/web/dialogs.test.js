// The game's own dialogs are drawn in the page (never alert()), a saved wallpaper is offered as a
// download of the picture, hiding the page is the game's background (music paused), and a browser
// that refuses storage is told to the player once while the game plays on.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("dialogs-profile"));
  t.cleanup(() => browser.close());
  const page = await h.openPage(browser, server.url, { shiftMs: h.SIM_CLOCK * 1000 - Date.now() });
  const downloads = h.tempDir("dialogs-downloads");
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await h.firstFrame(page);
  await h.sleep(2500);

  const script = ["wait 3"];
  const step = async (image, wait) => {
    await h.click(page, h.itemPoint(h.sim([...script, "dump scene"]), image));
    script.push("press " + image, "wait " + wait);
    await h.sleep(wait * 1000 + 300);
  };
  await step("common_btn_no_off.png", 1);
  await step("common_btn_global_5_off_ja.png", 1);
  await step("setting_btn_wallpaper_off_ja.png", 1);
  await step("common_btn_wallpaper_character_off.png", 0.5);

  const simDialog = h.sim(script).find((l) => l.startsWith("dialog: "));
  const expected = simDialog.slice("dialog: ".length).split(" | ")[1].replace(/\\n/g, "\n");
  const shown = await page.evaluate(() => {
    const d = document.querySelector("#dialogs .dialog");
    return d && { text: d.querySelector("p").textContent, buttons: d.querySelectorAll("button").length };
  });
  h.check(shown && shown.text === expected, "the game's dialog is drawn in the page with its text");
  await h.canvasShot(page, path.join(downloads, "page-with-dialog.png"));
  const until = Date.now() + 10000;
  while (!fs.readdirSync(downloads).includes("image_file_1.png") && Date.now() < until) await h.sleep(200);
  h.check(fs.readdirSync(downloads).includes("image_file_1.png"), "the wallpaper is offered as a download named image_file_1.png");
  await page.click("#dialogs .dialog button");
  h.check(await page.evaluate(() => !document.querySelector("#dialogs .dialog")), "the dialog's button closes it");

  // The keys of the desktop: Escape is Back (the wallpapers go back to the settings).
  await h.sleep(500);
  script.push("wait 0.8");
  await page.keyboard.press("Escape");
  // Long enough for the pier's fish button to have come in on both sides.
  script.push("back", "wait 3.5");
  await h.sleep(3500);
  const simShot = path.join(downloads, "sim-after-back.png");
  h.sim([...script, "screenshot " + simShot]);
  const diff = h.meanDifference(fs.readFileSync(simShot), await h.canvasShot(page, path.join(downloads, "page-after-back.png")));
  h.check(diff < 8, `Escape is the game's Back, as in the simulator (mean difference ${diff.toFixed(2)})`);

  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await h.sleep(500);
  h.check(await page.evaluate(() => {
    const ctx = window.tidemewPage.module.SDL2 && window.tidemewPage.module.SDL2.audioContext;
    return !ctx || ctx.state !== "running";
  }), "a hidden page plays no sound");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");

  // A browser that refuses IndexedDB (as some private windows do), in a new tab once the game's
  // tab is closed (one tab at a time holds the saves).
  await page.close();
  const refused = await browser.newPage();
  await refused.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };
  });
  await h.openPage(browser, server.url, { page: refused });
  await h.firstFrame(refused);
  await h.sleep(1500);
  const told = () => refused.evaluate(() => [...document.querySelectorAll("#dialogs .dialog p")].map((p) => p.textContent));
  h.check((await told()).length === 1 && /进度不会被保存/.test((await told())[0]), "the player is told that progress is not being saved");
  await refused.click("#dialogs .dialog button");
  await h.click(refused, h.itemPoint(h.sim(["wait 3", "dump scene"]), "common_btn_no_off.png"));
  await h.sleep(1500);
  h.check((await told()).length === 0, "told once: later commits that cannot be copied ask nothing more");
  h.check(await h.storeValue(refused, "firstHowto") === "1", "the game plays on, on what it has in memory");
});
