// A phone player's details, on a 360 x 800 phone at 3 with touch: the service worker is
// registered before the game starts; the browser is asked for persistent storage and, when it
// keeps the saves best-effort, the player is told once; Escape and the back gesture answer the
// open quit question with 否 instead of asking again; the page's buttons are at least 44 CSS
// pixels; the page zooms, has landmarks and a named progress bar; the manifest has an id, a
// maskable icon and a screenshot.
"use strict";
const h = require("./lib/harness");

const PHONE = { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SEED = ["store localTimeNum " + h.SIM_CLOCK, "store firstHowto 1"];
const QUESTION = "要退出Tidemew吗？";

async function open(context, url, seed) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.__order = [];
    const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
    navigator.serviceWorker.register = (...a) => { window.__order.push("worker"); return register(...a); };
    window.addEventListener("tidemew:started", () => window.__order.push("started"));
  });
  return h.openPage(context, url, { page, viewport: PHONE, seed: seed && h.simSaves(seed, { frame: "1080x1920" }), persist: false });
}

const dialogs = (page) => page.evaluate(() => [...document.querySelectorAll("#dialogs .dialog")].map((d) => ({
  text: d.querySelector("p").textContent,
  buttons: [...d.querySelectorAll("button")].map((b) => { const r = b.getBoundingClientRect(); return [b.textContent, r.width, r.height]; }) })));

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("details-profile"));
  t.cleanup(() => browser.close());
  const context = await browser.createBrowserContext();
  const page = await open(context, server.url, SEED);
  await h.firstFrame(page);
  h.check((await page.evaluate(() => window.__order)).join() === "worker,started", "the service worker is registered before the game starts");

  await page.waitForFunction(() => window.tidemewPage.persisted !== undefined, { timeout: 10000 });
  const told = (p = page) => p.evaluate(() => [...document.querySelectorAll(".toast span")].some((s) => /在空间不足时清除游戏进度/.test(s.textContent)));
  await h.sleep(500);
  h.check(await page.evaluate(() => window.tidemewPage.persisted) === false && !(await told()),
    "the browser keeps the saves best-effort: nothing covers the first frame");
  // A key the game does not answer stands for the player's first touch, click or key.
  await page.keyboard.press("Shift");
  await h.sleep(300);
  h.check(await told(), "the player is told at the first touch, click or key");
  await page.reload({ waitUntil: "load" });
  await h.firstFrame(page);
  await page.waitForFunction(() => window.tidemewPage.persisted !== undefined, { timeout: 10000 });
  await page.keyboard.press("Shift");
  await h.sleep(500);
  h.check(!(await told()), "and only once");
  const granted = await browser.createBrowserContext();
  await granted.overridePermissions(server.url, ["persistent-storage"]);
  const kept = await open(granted, server.url, SEED);
  await h.firstFrame(kept);
  await kept.waitForFunction(() => window.tidemewPage.persisted !== undefined, { timeout: 10000 });
  h.check(await kept.evaluate(() => window.tidemewPage.persisted) === true && !(await told(kept)),
    "a browser that grants persistent storage keeps the saves, and nothing is said");
  await granted.close();

  // Escape on the pier asks before leaving; Escape again answers 否, and nothing is asked again.
  await h.sleep(2000);
  await page.keyboard.press("Escape");
  await h.sleep(800);
  let shown = await dialogs(page);
  h.check(shown.length === 1 && shown[0].text === QUESTION, "Escape on the pier asks before leaving");
  h.check(shown[0].buttons.every(([, w, hgt]) => w >= 44 && hgt >= 44), "the dialog's buttons are at least 44 CSS pixels");
  await page.keyboard.press("Escape");
  await h.sleep(800);
  h.check((await dialogs(page)).length === 0 && await page.evaluate(() => !document.getElementById("ended")),
    "Escape again answers 否: the question goes and the game plays on");
  await page.keyboard.press("Escape");
  await h.sleep(800);
  await page.goBack();
  await h.sleep(800);
  h.check((await dialogs(page)).length === 0 && await page.evaluate(() => !document.getElementById("ended")),
    "the back gesture answers an open question with 否 too, and asks nothing new");

  const page2 = await page.evaluate(() => ({
    viewport: document.querySelector("meta[name=viewport]").content,
    main: !!document.querySelector("main #canvas"), nav: !!document.querySelector("nav#page-menu"),
    progress: document.getElementById("progress").getAttribute("aria-label"),
  }));
  h.check(!/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\D|$)/.test(page2.viewport), "the page may be zoomed (" + page2.viewport + ")");
  h.check(page2.main && page2.nav && !!page2.progress, "the canvas is the page's main landmark, the menu its navigation, the progress bar is named");

  const cdp = await page.createCDPSession();
  const m = JSON.parse((await cdp.send("Page.getAppManifest")).data);
  const maskable = m.icons.find((i) => /maskable/.test(i.purpose || ""));
  const shot = (m.screenshots || [])[0];
  const size = async (src) => { const png = h.PNG.sync.read(Buffer.from(await (await fetch(new URL(src, server.url))).arrayBuffer())); return png.width + "x" + png.height; };
  h.check(!!m.id && maskable && await size(maskable.src) === maskable.sizes && shot && await size(shot.src) === shot.sizes,
    "the manifest has an id, a maskable icon and a screenshot at their stated sizes");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
  await context.close();
});
