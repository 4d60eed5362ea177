// A fresh profile: the page draws the game's first frame, the first-run prompt is answered by a
// click where the simulator places its button, and the page then looks like the simulator's
// frame of the same state, at the same frame size; alert() is never called.
"use strict";
const path = require("path");
const h = require("./lib/harness");

// Mean difference per pixel and channel, out of 255, between the page's canvas and the
// simulator's screenshot of the same state. The two draw the same scene with the same pictures
// and fonts; what differs is the renderer's filtering and the phase of the running animations
// (the sea's glints, the cat), which stay well under this.
const MAX_MEAN_DIFFERENCE = 8;

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("first-run-profile"));
  t.cleanup(() => browser.close());
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  const page = await h.openPage(browser, server.url, { shiftMs });
  const started = await h.firstFrame(page);
  h.check(started.frame.w === 640 && started.frame.h === 960, "the canvas is 640 x 960 device pixels in a 640 x 960 viewport");
  h.check(started.folder === "ipad", "the game's rule picks the ipad folder for 640 x 960");

  await h.sleep(2500);
  const before = ["wait 3"];
  const no = h.itemPoint(h.sim([...before, "dump scene"]), "common_btn_no_off.png");
  await h.click(page, no);
  await h.sleep(2000);
  const out = path.join(h.tempDir("first-run-shots"), "");
  const simShot = path.join(out, "sim.png");
  h.sim([...before, "press common_btn_no_off.png", "wait 2", "screenshot " + simShot]);
  const pageShot = await h.canvasShot(page, path.join(out, "page.png"));
  const diff = h.meanDifference(require("fs").readFileSync(simShot), pageShot);
  console.log(`mean difference ${diff.toFixed(2)} (pictures in ${out})`);
  h.check(diff < MAX_MEAN_DIFFERENCE, `the page matches the simulator after the prompt (mean difference ${diff.toFixed(2)} < ${MAX_MEAN_DIFFERENCE})`);
  // The measure tells states apart: the simulator's frame with the prompt still up is far off.
  const promptShot = path.join(out, "sim-prompt.png");
  h.sim([...before, "wait 2", "screenshot " + promptShot]);
  const apart = h.meanDifference(require("fs").readFileSync(promptShot), pageShot);
  h.check(apart > MAX_MEAN_DIFFERENCE, `the frame with the prompt differs by more (${apart.toFixed(2)})`);
  h.check(await h.storeValue(page, "firstHowto") === "1", "the answer is in the store on IndexedDB");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
