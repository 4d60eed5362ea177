// Touch targets on a 360 x 800 phone at device scale 3: on each screen of a walk through the
// game (every tab, the pier's windows and lists, the settings' pages), every button's touch area
// is at least 44 CSS pixels across each way, unless a neighbour's area or a picture drawn over it
// ends it first, as the layout leaves no more room there (at the screen's edge the area grows
// inward instead). The areas are the simulator's report (`dump touch`: the director's own answer to where a
// touch lands) at the page's frame, measured in the page's CSS pixels; the page's screen is the
// simulator's at every step, and a touch just outside a small button's picture, inside its
// area, works in the page as in the simulator.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

const PHONE = { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const FRAME = "1080x1920";
const DESIGN = { w: 320, h: 568 };
const MIN_CSS = 44;

// The walk: what to press (picture, and which of them) to reach each screen from the one before.
const G = (n) => `common_btn_global_${n}_off_ja.png`;
const BACK = "shop_btn_prev_off_ja.png";
const WALK = [
  { name: "the first-run question on the pier", press: [] },
  { name: "the pier", press: [["common_btn_no_off.png"]] },
  { name: "the pier's timer window", press: [["index_btn_fish_off_ja.png"]] },
  { name: "the bait list", press: [["common_btn_x_off.png"], ["common_btn_header_bait_off_ja.png"]] },
  { name: "the story's top", press: [[BACK], [G(2)]] },
  { name: "the book", press: [[G(3)]] },
  { name: "the shop", press: [[G(4)]] },
  { name: "the settings", press: [[G(5)]] },
  { name: "the wallpapers", press: [["setting_btn_wallpaper_off_ja.png"]] },
  { name: "the characters", press: [[BACK], ["setting_btn_chara_off_ja.png"]] },
  { name: "the other apps", press: [[BACK], ["setting_btn_app_off_ja.png"]] },
  { name: "the how-to pages", press: [[BACK], ["setting_btn_howto_off_ja.png"]] },
];

// `dump touch` lines: picture, k, centre, size and per side [reach in points, what ends it].
function touchAreas(lines) {
  return lines.filter((l) => l.startsWith("dump: touch ")).map((l) => {
    const m = l.match(/^dump: touch (\S+) (\d+) at=\(([-\d.]+),([-\d.]+)\) size=([\d.]+)x([\d.]+)(.*)$/);
    if (!m) throw new Error("unreadable touch line: " + l);
    const sides = {};
    for (const [, side, reach, end] of m[7].matchAll(/ (left|right|down|up)=([\d.]+),(\w+)/g)) sides[side] = { reach: Number(reach), end };
    return { picture: m[1], k: Number(m[2]), at: [Number(m[3]), Number(m[4])], size: [Number(m[5]), Number(m[6])],
      hidden: / hidden$/.test(l), sides };
  });
}

async function touchAt(page, cdp, point) {
  const q = await h.pagePoint(page, point, DESIGN);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: q.x, y: q.y, id: 1 }] });
  await h.sleep(40);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function compare(page, script, what, dir) {
  const name = what.replace(/\W+/g, "-");
  const simShot = path.join(dir, name + "-sim.png");
  h.sim([...script, "screenshot " + simShot], { frame: FRAME });
  const diff = h.meanDifference(fs.readFileSync(simShot), await h.canvasShot(page, path.join(dir, name + "-page.png")));
  h.check(diff < 8, `${what}: the page shows the simulator's screen (mean difference ${diff.toFixed(2)}, pictures in ${dir})`);
  return simShot;
}

h.run(async (t) => {
  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("touch-profile"));
  t.cleanup(() => browser.close());
  const page = await h.openPage(browser, server.url, { viewport: PHONE, shiftMs: h.SIM_CLOCK * 1000 - Date.now() });
  const cdp = await page.createCDPSession();
  const started = await h.firstFrame(page, 90000);
  h.check(started.frame.w === 1080 && started.frame.h === 1920, `the frame is ${FRAME} (${started.frame.w}x${started.frame.h})`);
  const rect = await h.canvasRect(page);
  const css = rect.width / DESIGN.w;  // CSS pixels per design point
  h.check(Math.abs(rect.width - 360) < 0.5, `the canvas is the phone's 360 CSS pixels wide (${rect.width}; ${css} CSS pixels a point)`);
  await h.sleep(2500);
  const dir = h.tempDir("touch-shots");
  const script = ["wait 2.5"];
  let buttons = 0, small = 0;
  for (const screen of WALK) {
    for (const [picture, k = 1] of screen.press) {
      const target = touchAreas(h.sim([...script, "dump touch"], { frame: FRAME })).find((a) => a.picture === picture && a.k === k);
      if (!target) throw new Error(`no ${picture} to press on the way to ${screen.name}`);
      await touchAt(page, cdp, target.at);
      script.push(`tap ${target.at[0]} ${target.at[1]}`, "wait 2");
      await h.sleep(2000);
    }
    await compare(page, script, screen.name, dir);
    const areas = touchAreas(h.sim([...script, "dump touch"], { frame: FRAME })).filter((a) => !a.hidden);
    const short = [], tight = [];
    for (const a of areas) {
      buttons += 1;
      for (const [axis, ends] of [["across", [a.sides.left, a.sides.right]], ["high", [a.sides.down, a.sides.up]]]) {
        const px = (ends[0].reach + ends[1].reach) * css;
        if (px >= MIN_CSS) continue;
        small += 1;
        tight.push(`${a.picture} ${a.k} ${px.toFixed(1)} px ${axis}`);
        // Short only by the area's own end or the screen's edge is a fault; a neighbour or a
        // picture drawn over it is the layout's.
        if (!ends.some((e) => e.end === "item" || e.end === "cover")) short.push(`${a.picture} ${a.k} ${px.toFixed(1)} px ${axis}`);
      }
    }
    if (tight.length) console.log(`# ${screen.name}, under ${MIN_CSS} by the layout: ${tight.join("; ")}`);
    h.check(areas.length > 0 && short.length === 0,
      `${screen.name}: each of its ${areas.length} buttons takes touches ${MIN_CSS} CSS pixels across and high where its neighbours leave room` +
      (short.length ? ` (short: ${short.join("; ")})` : ""));
  }
  console.log(`# ${buttons} buttons on ${WALK.length} screens; ${small} times a button is under ${MIN_CSS} CSS pixels one way, each where a neighbour or a picture drawn over it leaves no more room`);

  // On the settings (back there from the how-to pages): a touch below the first switch's picture,
  // inside its area, flips it in the page as in the simulator.
  const back = touchAreas(h.sim([...script, "dump touch"], { frame: FRAME })).find((a) => a.picture === BACK);
  await touchAt(page, cdp, back.at);
  script.push(`tap ${back.at[0]} ${back.at[1]}`, "wait 2");
  await h.sleep(2000);
  const before = await compare(page, script, "the settings again", dir);
  const sw = touchAreas(h.sim([...script, "dump touch"], { frame: FRAME })).find((a) => a.picture === "setting_btn_on_off.png" && a.k === 1);
  const margin = sw.sides.down.reach - sw.size[1] / 2;
  h.check(margin * css >= 4, `the switch's area reaches ${(margin * css).toFixed(1)} CSS pixels below its picture`);
  const below = [sw.at[0], sw.at[1] - sw.size[1] / 2 - margin / 2];
  await touchAt(page, cdp, below);
  script.push(`tap ${below[0]} ${below[1]}`, "wait 1");
  await h.sleep(1000);
  const after = await compare(page, script, "a touch just below the switch's picture", dir);
  h.check(h.meanDifference(fs.readFileSync(before), fs.readFileSync(after)) > 0.05,
    "that touch changed the screen (the switch flipped)");
});
