// Sound and notifications under the browsers' rules: the sound the game asks for at start waits
// for the first touch and then plays; a timer's notification that comes due while the page is
// hidden is shown by the service worker (the hidden page runs no frames of the game).
"use strict";
const h = require("./lib/harness");

const TEXT = "钓鱼结束了喵！";
const DUE_IN = 15;

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("notify-profile"), { autoplay: false });
  t.cleanup(() => browser.close());
  await browser.defaultBrowserContext().overridePermissions(server.url, ["notifications", "persistent-storage"]);

  // The host's store with one notification pending, due a few seconds from now.
  const seed = h.simSaves(["store firstHowto 1", "wait 0.5"]);
  const dir = h.tempDir("notify-seed");
  const file = require("path").join(dir, "host.sqlite3");
  require("fs").writeFileSync(file, seed["host.sqlite3"]);
  const due = Math.floor(Date.now() / 1000) + DUE_IN;
  h.sqlite(file, `insert or replace into notifications(text, due) values('${TEXT}', ${due})`);
  seed["host.sqlite3"] = require("fs").readFileSync(file);
  delete seed["host.sqlite3-wal"];

  const page = await h.openPage(browser, server.url, { seed, persist: false });
  await h.firstFrame(page);
  const audio = () => page.evaluate(() => { const c = window.tidemewPage.module.SDL2 && window.tidemewPage.module.SDL2.audioContext; return c ? c.state : "none"; });
  // Headless chromium lets a page driven through DevTools start sound on its own, so the context
  // is put where a browser's autoplay rule leaves it before any touch: suspended.
  await page.evaluate(() => window.tidemewPage.module.SDL2.audioContext.suspend());
  h.check(await audio() === "suspended", "before any touch the sound is off");
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await h.click(page, [160, 240]);
  await h.sleep(500);
  h.check(await audio() === "running", "the first touch starts the sound the game asked for");

  const notifications = () => page.evaluate(async () => (await (await navigator.serviceWorker.ready).getNotifications()).map((n) => n.body));
  h.check((await notifications()).length === 0 && Date.now() / 1000 < due - 2, "nothing is shown before the page is hidden");
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  h.check(await audio() === "suspended", "a hidden page's sound is paused");
  await h.sleep((due + 2) * 1000 - Date.now());
  const shown = await notifications();
  h.check(shown.includes(TEXT), "the service worker showed the notification that came due while hidden");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
