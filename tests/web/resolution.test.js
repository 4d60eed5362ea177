// The canvas at device resolution on the screens players have: on a first load, after a rotation
// (or, on the laptop, a smaller window) and after the viewport gets shorter (an address bar, a
// download bar), the canvas's backing store is exactly the frame the game's rule gives the
// viewport's shape, one canvas pixel on one device pixel inside the viewport, and what the screen
// shows there is the simulator's picture of the same state at that frame. Nothing here resizes
// the page except the rotation and the shorter viewport themselves.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const MAX_MEAN_DIFFERENCE = 8;
const phone = (width, height, dpr = 3) => ({ width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true, isLandscape: width > height });
const screen = (width, height, dpr = 2) => ({ width, height, deviceScaleFactor: dpr });

// Each screen with the frame expected at its first load, after it turns (or shrinks) and after
// it gets 15 % shorter. A tall phone gets the tall 320 x 568 design, a landscape screen the
// widest (360 x 480); where the best frame would leave no bar for the page's ☰ button, the frame
// is chosen for the area less a strip at the bottom (the tablet, the shorter phone). A new design
// is a new launch of the game.
const CASES = [
  { name: "phone 390 x 844 at 3", first: [phone(390, 844), "1170x2080", "320x568"],
    turned: [phone(844, 390), "876x1168", "360x480"], shorter: [phone(390, 717), "1170x1950", "320x532"] },
  { name: "phone 360 x 800 at 3", first: [phone(360, 800), "1080x1920", "320x568"],
    turned: [phone(800, 360), "810x1080", "360x480"], shorter: [phone(360, 680), "1053x1872", "320x568"] },
  { name: "landscape phone 844 x 390 at 3", first: [phone(844, 390), "876x1168", "360x480"],
    turned: [phone(390, 844), "1170x2080", "320x568"], shorter: [phone(844, 332), "747x996", "360x480"] },
  { name: "tablet 820 x 1180 at 2", first: [phone(820, 1180, 2), "1638x2184", "360x480"],
    turned: [phone(1180, 820, 2), "1230x1640", "360x480"], shorter: [phone(820, 1003, 2), "1419x1892", "360x480"] },
  { name: "laptop 1366 x 768 at 2", first: [screen(1366, 768), "1152x1536", "360x480"],
    turned: [screen(1000, 560), "840x1120", "360x480"], shorter: [screen(1366, 653), "978x1304", "360x480"] },
];

// The pier after the how-to prompt was seen once, at a fixed calendar time.
const SEED = ["store localTimeNum " + h.SIM_CLOCK, "store firstHowto 1", "store coinNum 5"];

async function frameReaches(page, frame, timeoutMs = 20000) {
  const [w, hgt] = frame.split("x").map(Number);
  const until = Date.now() + timeoutMs;
  let s;
  while (Date.now() < until) {
    s = await h.canvasState(page);
    if (s.width === w && s.height === hgt) {
      await h.sleep(2500);  // the new frame's first scene settles
      return h.canvasState(page);
    }
    await h.sleep(200);
  }
  return s;
}

// The backing store is the frame, shown 1:1 on device pixels, wholly inside the viewport; the
// pixels shown are the simulator's at that frame.
async function checkFrame(page, what, frame, script, dir) {
  const s = await frameReaches(page, frame);
  const [w, hgt] = frame.split("x").map(Number);
  h.check(s.width === w && s.height === hgt, `${what}: the canvas's backing store is ${frame} (it is ${s.width}x${s.height})`);
  const c = s.css;
  h.check(Math.abs(c.width * s.dpr - w) < 0.5 && Math.abs(c.height * s.dpr - hgt) < 0.5,
    `${what}: one canvas pixel per device pixel (${c.width} x ${c.height} CSS pixels at ${s.dpr})`);
  h.check(c.x >= 0 && c.y >= 0 && c.x + c.width <= s.viewport.width + 0.01 && c.y + c.height <= s.viewport.height + 0.01,
    `${what}: the canvas lies wholly inside the ${s.viewport.width} x ${s.viewport.height} viewport`);
  const menu = await page.evaluate(() => {
    const r = document.getElementById("page-menu-toggle").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const apart = menu.x + menu.width <= c.x + 0.5 || menu.x >= c.x + c.width - 0.5 || menu.y + menu.height <= c.y + 0.5 || menu.y >= c.y + c.height - 0.5;
  h.check(apart && menu.width >= 44 && menu.height >= 44 && menu.x >= 0 && menu.y >= 0 &&
    menu.x + menu.width <= s.viewport.width && menu.y + menu.height <= s.viewport.height,
  `${what}: the ☰ button (${menu.width} x ${menu.height} at ${menu.x}, ${menu.y}) is inside the viewport, beside the canvas, never over it`);
  const name = what.replace(/\W+/g, "-");
  const simShot = path.join(dir, name + "-sim.png");
  h.sim([...script, "screenshot " + simShot], { frame });
  const shown = await h.canvasShot(page, path.join(dir, name + "-page.png"));
  const png = h.PNG.sync.read(shown);
  h.check(png.width === w && png.height === hgt, `${what}: the screen shows ${frame} pixels of the canvas`);
  const diff = h.meanDifference(fs.readFileSync(simShot), shown);
  h.check(diff < MAX_MEAN_DIFFERENCE, `${what}: the whole scene is drawn as in the simulator (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("resolution-profile"));
  t.cleanup(() => browser.close());
  const shiftMs = h.SIM_CLOCK * 1000 - Date.now();
  const only = process.env.TIDEMEW_RESOLUTION_CASE;
  for (const c of CASES.filter((x) => !only || x.name.startsWith(only))) {
    const dir = h.tempDir("resolution");
    const context = await browser.createBrowserContext();
    const [view, frame, design] = c.first;
    const page = await h.openPage(context, server.url, { viewport: view, shiftMs, seed: h.simSaves(SEED, { frame }) });
    await h.firstFrame(page);
    const script = [...SEED, "wait 2.5"];
    await checkFrame(page, `${c.name}, first load`, frame, script, dir);

    // A new design is a new launch: the simulator's restart; the same design only scales.
    let now = design;
    for (const [step, [v, f, d]] of [["turned", c.turned], ["shorter", c.shorter]]) {
      await page.setViewport(v);
      if (d !== now) script.push("restart");
      script.push("wait 2.5");
      now = d;
      await checkFrame(page, `${c.name}, ${step} to ${v.width} x ${v.height}`, f, script, dir);
    }
    h.check(await h.storeValue(page, "coinNum") === "5" && await h.storeValue(page, "firstHowto") === "1",
      `${c.name}: the saves come through the new frames`);
    h.check((await h.alerts(page)).length === 0, `${c.name}: alert() was never called`);
    if (c === CASES[0]) await reloads(page, c, dir);
    await context.close();
  }
});

// A reload, then a start with the network off (from what the service worker kept): the same
// frame at device resolution each time.
async function reloads(page, c, dir) {
  const [view, frame] = c.first;
  await page.setViewport(view);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
  const script = [...SEED, "wait 2.5", "restart", "wait 2.5"];
  for (const what of ["reload", "offline start"]) {
    if (what === "offline start") await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await h.firstFrame(page);
    await checkFrame(page, `${c.name}, ${what}`, frame, script, dir);
  }
  await page.setOfflineMode(false);
}
