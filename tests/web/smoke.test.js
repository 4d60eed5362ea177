// The smoke path, in whichever engine drives it (Chromium, or Firefox ESR with
// TIDEMEW_BROWSER=firefox): a first load at device scale 2 and at 3 draws the whole scene at
// device resolution, a tap answers the first-run question and changes the scene, and a reload
// keeps that answer in the save. What the screen shows is the simulator's frame of the same state.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const CASES = [
  { name: "device scale 2", viewport: { width: 640, height: 1016, deviceScaleFactor: 2 }, frame: "1280x1920", design: { w: 320, h: 480 } },
  { name: "device scale 3", viewport: { width: 390, height: 844, deviceScaleFactor: 3 }, frame: "1170x2080", design: { w: 320, h: 568 } },
];

async function compare(page, c, script, what, dir) {
  const s = await h.canvasState(page);
  const [w, hgt] = c.frame.split("x").map(Number);
  h.check(s.width === w && s.height === hgt, `${c.name}, ${what}: the canvas is ${c.frame} (${s.width}x${s.height})`);
  const name = (c.name + " " + what).replace(/\W+/g, "-");
  h.sim([...script, "screenshot " + path.join(dir, name + "-sim.png")], { frame: c.frame });
  const diff = h.meanDifference(fs.readFileSync(path.join(dir, name + "-sim.png")), await h.canvasShot(page, path.join(dir, name + "-page.png")));
  h.check(diff < 8, `${c.name}, ${what}: the screen shows the simulator's frame (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("smoke-profile"));
  t.cleanup(() => browser.close());
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  for (const c of CASES) {
    const dir = h.tempDir("smoke");
    const context = await browser.createBrowserContext();
    const page = await h.openPage(context, server.url, { viewport: c.viewport, shiftMs });
    await h.firstFrame(page, 90000);
    await h.sleep(2500);
    const script = ["wait 2.5"];
    await compare(page, c, script, "first load", dir);

    const no = h.itemPoint(h.sim([...script, "dump scene"], { frame: c.frame }), "common_btn_no_off.png");
    const p = await h.pagePoint(page, no, c.design);
    await page.mouse.click(p.x, p.y, { delay: 60 });
    script.push("press common_btn_no_off.png", "wait 1.5");
    await h.sleep(1500);
    await compare(page, c, script, "after the tap on 否", dir);

    await h.sleep(500);
    await page.reload({ waitUntil: "load" });
    await h.firstFrame(page, 90000);
    await h.sleep(2500);
    script.push("restart", "wait 2.5");
    h.check(await h.storeValue(page, "firstHowto") === "1", `${c.name}: the reload keeps the answer in the save`);
    await compare(page, c, script, "after the reload", dir);
    await context.close();
  }
});
