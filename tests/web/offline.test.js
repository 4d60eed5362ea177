// The installable web app: the manifest is valid with its icons at their sizes, the service worker
// is registered and, with the server gone and the network off, a reload starts the game and draws
// its first frame from what the first visit kept. A new build is offered as a reload.
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./lib/harness");

h.run(async (t) => {
  // A copy of the site, so that the test can change its version without touching the build.
  const site = h.tempDir("offline-site");
  fs.cpSync(process.env.TIDEMEW_SITE, site, { recursive: true });
  let server = await h.serve(site);
  t.cleanup(() => server.stop());
  const browser = await h.launch(h.tempDir("offline-profile"));
  t.cleanup(() => browser.close());
  const page = await h.openPage(browser, server.url);
  await h.firstFrame(page);

  const cdp = await page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  h.check(manifest.errors.length === 0, "the manifest has no errors: " + JSON.stringify(manifest.errors));
  const m = JSON.parse(manifest.data);
  h.check(m.name === "Tidemew" && m.short_name && m.display === "standalone" && m.orientation === "portrait" &&
    /^#/.test(m.theme_color) && /^#/.test(m.background_color), "the manifest names the app, standalone, portrait, with its colours");
  for (const size of [192, 512]) {
    const icon = m.icons.find((i) => i.sizes === `${size}x${size}`);
    const png = h.PNG.sync.read(fs.readFileSync(path.join(site, icon.src)));
    h.check(png.width === size && png.height === size, `the ${size} icon is ${size} x ${size}`);
  }

  const controlled = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
    return !!reg.active;
  });
  h.check(controlled, "the service worker is registered and active");
  const info = JSON.parse(fs.readFileSync(path.join(site, "site.json")));
  const version = info.version;
  await page.waitForFunction(() => window.tidemewPage.loaded, { timeout: 60000 });
  const kept = await page.evaluate(async (v) => {
    const c = await caches.open("tidemew-" + v);
    return (await c.keys()).map((r) => new URL(r.url).pathname.slice(1));
  }, version);
  const wanted = [info.wasm.file, info.code, info.font.file, ...["ipad", "sound", "fonts"].flatMap((g) => info.packages[g].map((p) => p.file))];
  const missing = wanted.filter((f) => !kept.includes(f));
  h.check(missing.length === 0, "the cache of this version holds the code, the font and every package of the chosen folder (missing: " + missing.join(", ") + ")");

  const port = server.port;
  await server.stop();
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  const again = await h.firstFrame(page);
  h.check(again.folder === "ipad", "offline, with no server, a reload starts the game and draws its first frame");
  await page.setOfflineMode(false);

  // A new build: the page offers the reload, and the old cache goes once the new worker runs.
  const sw = path.join(site, "sw.js");
  fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(version, version + "-next"));
  const index = path.join(site, "site.json");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace(version, version + "-next"));
  // As a new build would: the compressed copies of what changed are new too.
  for (const f of [sw, index]) for (const c of [".br", ".gz"]) fs.rmSync(f + c, { force: true });
  server = await h.serve(site, port);
  await page.goto(server.url, { waitUntil: "load" });
  await h.firstFrame(page);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  const until = Date.now() + 20000;
  let offered = false;
  while (!offered && Date.now() < until) {
    offered = await page.evaluate(() => [...document.querySelectorAll(".toast button")].some((b) => b.textContent === "重新加载"));
    if (!offered) await h.sleep(250);
  }
  h.check(offered, "a new version is offered as a reload");
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.evaluate(() => document.querySelector(".toast button").click())]);
  await h.firstFrame(page);
  const caches = await page.evaluate(async () => caches.keys());
  h.check(caches.includes("tidemew-" + version + "-next") && !caches.includes("tidemew-" + version), "the new version's cache replaced the old one");
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
