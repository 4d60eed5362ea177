// The page draws only what changes: a settled still screen makes no draw call and uploads nothing
// to the canvas, a click is drawn at once (and the page then matches the simulator), and while
// the page is hidden nothing is drawn even on the pier, whose backdrop keeps fading.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const SETTINGS_TAB = "common_btn_global_5_off_ja.png";
const BOOK_TAB = "common_btn_global_3_off_ja.png";
const MAX_MEAN_DIFFERENCE = 8;  // as in first_run.test.js

// Counts every call that can change the canvas's pixels, whatever the context.
function countDrawing() {
  window.__draws = 0;
  const wrap = (proto, names) => {
    if (!proto) return;
    for (const name of names) {
      const real = proto[name];
      if (typeof real !== "function") continue;
      proto[name] = function (...a) { window.__draws++; return real.apply(this, a); };
    }
  };
  const gl = ["drawArrays", "drawElements", "clear", "texImage2D", "texSubImage2D"];
  wrap(window.WebGLRenderingContext && WebGLRenderingContext.prototype, gl);
  wrap(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype, [...gl, "drawRangeElements"]);
  wrap(CanvasRenderingContext2D.prototype, ["putImageData", "drawImage", "fillRect", "clearRect"]);
  // And the animation frames the page asks for: at rest the game's loop sleeps on a timer instead.
  window.__frames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => { window.__frames++; return raf(cb); };
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("idle-profile"));
  t.cleanup(() => browser.close());
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countDrawing);
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  await h.openPage(browser, server.url, { page, shiftMs, seed: h.simSaves(["store firstHowto 1"]) });
  await h.firstFrame(page);
  const draws = () => page.evaluate(() => window.__draws);
  const drawnIn = async (ms) => { const a = await draws(); await h.sleep(ms); return (await draws()) - a; };
  await h.sleep(2500);
  h.check(await drawnIn(1000) > 0, "the pier's fading backdrop is drawn");

  const before = ["store firstHowto 1", "wait 3"];
  await h.click(page, h.itemPoint(h.sim([...before, "dump scene"]), SETTINGS_TAB));
  await h.sleep(3000);
  const frames0 = await page.evaluate(() => window.__frames);
  h.check(await drawnIn(2000) === 0, "the settled settings screen makes no draw call in two seconds");
  const asked = (await page.evaluate(() => window.__frames)) - frames0;
  // The loop wakes at most four times a second at rest (to step time in full); 60 would be every frame.
  h.check(asked <= 12, `and asks for hardly any animation frames (${asked} in two seconds)`);
  const out = h.tempDir("idle-shots");
  const script = [...before, "press " + SETTINGS_TAB, "wait 3"];
  h.sim([...script, "screenshot " + path.join(out, "sim-settings.png")]);
  let diff = h.meanDifference(fs.readFileSync(path.join(out, "sim-settings.png")), await h.canvasShot(page, path.join(out, "page-settings.png")));
  h.check(diff < MAX_MEAN_DIFFERENCE, `and still shows the simulator's picture (mean difference ${diff.toFixed(2)})`);

  const a = await draws();
  await h.click(page, h.itemPoint(h.sim([...script, "dump scene"]), BOOK_TAB));
  await h.sleep(100);
  h.check((await draws()) > a, "a click on the fish book's tab is drawn at once");
  await h.sleep(3000);
  h.check(await drawnIn(2000) === 0, "the settled fish book makes no draw call");
  h.sim([...script, "press " + BOOK_TAB, "wait 3", "screenshot " + path.join(out, "sim-book.png")]);
  diff = h.meanDifference(fs.readFileSync(path.join(out, "sim-book.png")), await h.canvasShot(page, path.join(out, "page-book.png")));
  h.check(diff < MAX_MEAN_DIFFERENCE, `the book shows the simulator's picture (mean difference ${diff.toFixed(2)})`);

  // Back on the pier, hidden: its backdrop goes on fading, but nothing is drawn.
  await h.click(page, h.itemPoint(h.sim([...script, "press " + BOOK_TAB, "wait 3", "dump scene"]), "common_btn_global_1_off_ja.png"));
  await h.sleep(2000);
  h.check(await drawnIn(1000) > 0, "the pier is drawn again");
  const setHidden = (hidden) => page.evaluate((hid) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hid ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hid });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await h.sleep(200);
  h.check(await drawnIn(3000) === 0, "a hidden page draws nothing");
  await setHidden(false);
  await h.sleep(500);
  h.check(await drawnIn(1500) > 0, "shown again, the pier is drawn");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
