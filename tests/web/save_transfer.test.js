// Moving a save through the browser: a save exported by the desktop program is imported on the
// page (file picker, a question first, the game starts again on it), exported from the page, and
// imported by the desktop program again: the store dumps the same as where it started. A changed
// file is refused on the page with nothing changed. The game's reasons and summaries are in the
// page's language, Chinese and, after the menu's switch, English.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./lib/harness");

const GAME = path.join(path.dirname(process.env.TIDEMEW_SIM), "tidemew");

function stores(dir) {
  return ["--store", path.join(dir, "store.sqlite3"), "--host-store", path.join(dir, "host.sqlite3")];
}

function game(args) {
  try {
    return { status: 0, out: execFileSync(GAME, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] }) };
  } catch (e) {
    return { status: e.status, out: String(e.stdout), err: String(e.stderr) };
  }
}

function dumpStore(dir) {
  return h.sim(["dump store"], { args: stores(dir) }).filter((l) => l.startsWith("dump: "));
}

async function menuButton(page, label) {
  if (await page.$eval("#page-menu-items", (m) => m.hidden)) await page.click("#page-menu-toggle");
  return page.evaluateHandle((l) => [...document.querySelectorAll("#page-menu-items button")].find((b) => b.textContent === l), label);
}

async function pick(page, file, label = "导入存档") {
  const [chooser] = await Promise.all([page.waitForFileChooser(), (await menuButton(page, label)).click()]);
  await chooser.accept([file]);
}

async function toastWith(page, text, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const toasts = await page.$$eval("#toasts .toast", (ts) => ts.map((t) => t.textContent));
    const found = toasts.find((t) => t.includes(text));
    if (found) return found;
    await h.sleep(200);
  }
  return null;
}

async function downloaded(dir, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const done = fs.readdirSync(dir).filter((n) => /^tidemew-save-\d{8}-\d{6}\.json$/.test(n));
    if (done.length) return path.join(dir, done[0]);
    await h.sleep(200);
  }
  return null;
}

h.run(async (t) => {
  // The desktop: a played save, exported.
  const desk = h.tempDir("transfer-desktop");
  h.sim(["store coinNum 340", "store totalFishNum 77", "store hartNum 12", "store story1ClearNum 1",
    "store fish_have_4 3", "store firstHowto 1", "wait 3"], { args: [...stores(desk), "--points", "9"] });
  const first = path.join(desk, "first.json");
  h.check(game([...stores(desk), "--export-save", first]).status === 0, "the desktop exports its save");

  const server = await h.serve();
  t.cleanup(server.stop);
  const browser = await h.launch(h.tempDir("transfer-profile"));
  t.cleanup(() => browser.close());
  const page = await h.openPage(browser, server.url, { shiftMs: h.SIM_CLOCK * 1000 - Date.now() });
  const downloads = h.tempDir("transfer-downloads");
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await h.firstFrame(page);
  await h.sleep(2000);

  // A changed file: refused at once, nothing asked, nothing changed.
  const changed = path.join(desk, "changed.json");
  fs.writeFileSync(changed, fs.readFileSync(first, "utf8").replace('"value": 340', '"value": 341'));
  await pick(page, changed);
  const refusal = await toastWith(page, "无法导入，什么都没有改变：");
  h.check(refusal === "无法导入，什么都没有改变：校验和不一致：文件被改动过或已损坏",
    "a changed file is refused on the page, saying why in Chinese: " + refusal);
  h.check((await page.$$("#dialogs .dialog")).length === 0, "nothing is asked for a refused file");
  h.check(await h.storeValue(page, "coinNum") === "", "the page's save is untouched");

  // The desktop's file: asked first, then the game starts again on it.
  await pick(page, first);
  await page.waitForSelector("#dialogs .dialog");
  const question = await page.$eval("#dialogs .dialog p", (p) => p.textContent);
  h.check(question.includes("替换现在的存档"), "the page asks before it replaces the save");
  await Promise.all([
    page.waitForNavigation({ waitUntil: "load" }),
    page.evaluate(() => [...document.querySelectorAll("#dialogs button")].find((b) => b.textContent === "替换").click()),
  ]);
  await h.firstFrame(page);
  const told = await toastWith(page, "存档已导入：");
  h.check(!!told && told.includes("金币：0 -> 340") && told.includes("完成的故事：0 -> 1"),
    "the game started again on the imported save and says what changed: " + told);
  h.check(await h.storeValue(page, "coinNum") === "340", "the page's store holds the imported coins");
  // The summary goes away on its own, as toasts do, uncovering the page's menu.
  await page.waitForFunction(() => !document.querySelector("#toasts .toast"), { timeout: 15000 });

  // Back to the desktop.
  await (await menuButton(page, "导出存档")).click();
  const second = await downloaded(downloads);
  h.check(!!second, "the page's export downloads a save file");
  const back = h.tempDir("transfer-back");
  const imported = game([...stores(back), "--import-save", second, "--language", "en"]);
  h.check(imported.status === 0, "the desktop imports the page's save: " + (imported.err || ""));
  h.check(imported.out.includes("cans: 0 -> 9"), "the can balance came along: " + imported.out);
  const want = dumpStore(desk);
  const got = dumpStore(back);
  h.check(JSON.stringify(got) === JSON.stringify(want),
    "desktop -> browser -> desktop gives the same dump store\n" + want.join("\n") + "\n---\n" + got.join("\n"));

  // In English: the same refusal and the summary of an import, with no Chinese word left.
  await (await menuButton(page, "English")).click();
  await page.waitForNavigation({ waitUntil: "load" });
  await h.firstFrame(page);
  await h.sleep(2000);
  await pick(page, changed, "Import save");
  const english = await toastWith(page, "Import refused");
  h.check(english === "Import refused, nothing changed: the checksum does not match: the file was changed or damaged",
    "the refusal is English after the switch: " + english);
  await page.waitForFunction(() => !document.querySelector("#toasts .toast"), { timeout: 15000 });
  await pick(page, first, "Import save");
  await page.waitForSelector("#dialogs .dialog");
  await Promise.all([
    page.waitForNavigation({ waitUntil: "load" }),
    page.evaluate(() => [...document.querySelectorAll("#dialogs button")].find((b) => b.textContent === "Replace").click()),
  ]);
  await h.firstFrame(page);
  const summary = await toastWith(page, "Save imported: ");
  h.check(!!summary && summary.includes("coins: 340 -> 340 (unchanged)") && !/[\u3000-\u9fff\uff00-\uffef]/.test(summary),
    "the summary is English: " + summary);
  h.check((await h.alerts(page)).length === 0, "alert() was never called");
});
