// The smoke path, in whichever engine drives it (Chromium; Firefox ESR with
// TIDEMEW_BROWSER=firefox; WebKitGTK with TIDEMEW_BROWSER=webkit): a first load at device scale 2
// and at 3 draws the whole scene at device resolution, a tap answers the first-run question and
// changes the scene, and a reload keeps that answer in the save. What the screen shows is the
// simulator's frame of the same state.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const WEBKIT = process.env.TIDEMEW_BROWSER === "webkit";
// MiniBrowser keeps its window wider than a phone (its toolbar), so WebKitGTK's scale-3 case is a
// 450-pixel-wide tall screen; the game's rule gives it the tall design too.
const CASES = [
  { name: "device scale 2", viewport: { width: 640, height: 1016, deviceScaleFactor: 2 }, frame: "1280x1920", design: { w: 320, h: 480 } },
  WEBKIT ? { name: "device scale 3", viewport: { width: 450, height: 960, deviceScaleFactor: 3 }, frame: "1350x2400", design: { w: 320, h: 568 } }
    : { name: "device scale 3", viewport: { width: 390, height: 844, deviceScaleFactor: 3 }, frame: "1170x2080", design: { w: 320, h: 568 } },
];

async function compare(page, c, script, what, dir, simArgs) {
  const s = await h.canvasState(page);
  const [w, hgt] = c.frame.split("x").map(Number);
  h.check(s.width === w && s.height === hgt, `${c.name}, ${what}: the canvas is ${c.frame} (${s.width}x${s.height})`);
  h.check(Math.abs(s.css.width * s.dpr - w) < 0.5 && Math.abs(s.css.height * s.dpr - hgt) < 0.5,
    `${c.name}, ${what}: one canvas pixel per device pixel (${s.css.width} x ${s.css.height} CSS pixels at ${s.dpr})`);
  const name = (c.name + " " + what).replace(/\W+/g, "-");
  h.sim([...script, "screenshot " + path.join(dir, name + "-sim.png")], { frame: c.frame, args: simArgs });
  const diff = h.meanDifference(fs.readFileSync(path.join(dir, name + "-sim.png")), await h.canvasShot(page, path.join(dir, name + "-page.png")));
  h.check(diff < 8, `${c.name}, ${what}: the screen shows the simulator's frame (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
}

// Chromium and Firefox: a context of one browser, its viewport emulated and its clock moved to
// the simulator's. WebKitGTK: a browser of its own at the case's scale (WebDriver classic can
// neither emulate a viewport nor run a script before the page's), on the real clock, which the
// simulator is then given; it prefers English, so the game starts in English.
async function open(t, c, server) {
  if (WEBKIT) {
    const page = await require("./lib/webkit").openPage(server.url, { viewport: c.viewport, scale: c.viewport.deviceScaleFactor });
    h.check(page.viewport.width === c.viewport.width && page.viewport.height === c.viewport.height &&
      page.viewport.deviceScaleFactor === c.viewport.deviceScaleFactor,
      `${c.name}: WebKitGTK's viewport is ${c.viewport.width} x ${c.viewport.height} at ${c.viewport.deviceScaleFactor} (${JSON.stringify(page.viewport)})`);
    return { page, close: () => page.close(), simArgs: ["--language", "en"], no: "common_btn_no_off_en.png" };
  }
  if (!t.browser) {
    t.browser = await h.launch(h.tempDir("smoke-profile"));
    t.cleanup(() => t.browser.close());
  }
  const context = await t.browser.createBrowserContext();
  const page = await h.openPage(context, server.url, { viewport: c.viewport, shiftMs: h.SIM_CLOCK * 1000 - Date.now() });
  return { page, close: () => context.close(), simArgs: [], no: "common_btn_no_off.png" };
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  for (const c of CASES) {
    const dir = h.tempDir("smoke");
    const { page, close, simArgs, no: noPicture } = await open(t, c, server);
    t.cleanup(close);
    await h.firstFrame(page, 90000);
    if (WEBKIT) simArgs.push("--clock", String(Math.floor((await page.evaluate(() => Date.now())) / 1000)));
    await h.sleep(2500);
    const script = ["wait 2.5"];
    await compare(page, c, script, "first load", dir, simArgs);

    const no = h.itemPoint(h.sim([...script, "dump scene"], { frame: c.frame, args: simArgs }), noPicture);
    const p = await h.pagePoint(page, no, c.design);
    await page.mouse.click(p.x, p.y, { delay: 60 });
    script.push("press " + noPicture, "wait 1.5");
    await h.sleep(1500);
    await compare(page, c, script, "after the tap on No", dir, simArgs);

    await h.sleep(500);
    await page.reload({ waitUntil: "load" });
    await h.firstFrame(page, 90000);
    await h.sleep(2500);
    // On the real clock the simulator is told the time again: the page's reload took real time.
    if (WEBKIT) script.push("clock " + Math.floor((await page.evaluate(() => Date.now())) / 1000 - 2.5));
    script.push("restart", "wait 2.5");
    h.check(await h.storeValue(page, "firstHowto") === "1", `${c.name}: the reload keeps the answer in the save`);
    await compare(page, c, script, "after the reload", dir, simArgs);
    await close();
  }
});
