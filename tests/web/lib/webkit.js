// WebKitGTK for the browser tests: Debian's WebKitWebDriver (classic WebDriver over HTTP) starts
// its MiniBrowser in a virtual X server of its own, and a page object offers the few calls the
// tests make of a puppeteer page (evaluate, screenshot, mouse.click, reload), so that the same
// checks run in this engine too. No client library: the protocol is a handful of JSON requests.
//
// The device scale is GTK's: GDK_SCALE in the driver's environment, which its browser inherits
// (an integer, so 2 and 3 are what a phone has). MiniBrowser has no headless mode, hence Xvfb.
"use strict";
const { spawn } = require("child_process");
const net = require("net");

const DRIVER = process.env.TIDEMEW_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.listen(0, "127.0.0.1", () => { const p = srv.address().port; srv.close(() => resolve(p)); });
    srv.on("error", reject);
  });
}

function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); });
}

// An X server on a free display (Xvfb picks it and writes its number to fd 3), large enough for
// a phone's window at device scale 3.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const child = spawn("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "2400x3600x24"],
      { stdio: ["ignore", "ignore", "inherit", "pipe"] });
    let out = "";
    child.stdio[3].on("data", (d) => {
      out += d;
      if (out.includes("\n")) resolve({ display: ":" + out.trim(), stop: () => stop(child) });
    });
    child.on("exit", (code) => reject(new Error("Xvfb ended: " + code)));
  });
}

class Session {
  constructor(base, id) { this.base = base; this.id = id; }

  async cmd(method, what, body) {
    const res = await fetch(`${this.base}/session/${this.id}${what}`, {
      method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${what}: ${json.value && json.value.error}: ${json.value && json.value.message}`);
    return json.value;
  }
}

// A page in a fresh MiniBrowser at device scale `scale`, its viewport (innerWidth x innerHeight,
// CSS pixels) as close to `viewport` as the window allows: MiniBrowser's toolbar sits above the
// page and keeps the window at least a few hundred pixels wide; `page.viewport` says what it got.
async function openPage(url, { viewport, scale, env = {} }) {
  const x = await startXvfb();
  const port = await freePort();
  const driver = spawn(DRIVER, ["--port=" + port, "--host=127.0.0.1"], {
    stdio: ["ignore", "ignore", "inherit"],
    env: { ...process.env, DISPLAY: x.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: "1", TZ: "UTC", ...env } });
  const base = `http://127.0.0.1:${port}`;
  const close = async () => {
    if (page.session) {
      try { await page.session.cmd("DELETE", ""); } catch (e) { /* already gone */ }
    }
    await stop(driver);
    await x.stop();
  };
  const page = {
    session: null,
    viewport: null,
    close,
    async evaluate(fn, ...args) {
      return this.session.cmd("POST", "/execute/sync", { script: `return (${fn}).apply(null, arguments);`, args });
    },
    async screenshot() {
      return Buffer.from(await this.session.cmd("GET", "/screenshot"), "base64");
    },
    async goto(where) { await this.session.cmd("POST", "/url", { url: where }); await this.watchStart(); },
    async reload() { await this.session.cmd("POST", "/refresh", {}); await this.watchStart(); },
    // What the other engines learn from the page's "tidemew:started" event, which may have fired
    // before a script can be run here: the page hides its loading screen just before the game starts.
    async watchStart() {
      await this.evaluate(() => void Object.defineProperty(window, "__started", { configurable: true,
        get: () => (document.getElementById("loading").classList.contains("done") ? { frame: window.tidemewPage.frame } : null) }));
    },
    mouse: {
      async click(px, py, { delay = 0 } = {}) {
        await page.session.cmd("POST", "/actions", { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
          actions: [{ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(px), y: Math.round(py) },
            { type: "pointerDown", button: 0 }, { type: "pause", duration: delay }, { type: "pointerUp", button: 0 }] }] });
        await page.session.cmd("DELETE", "/actions");
      },
    },
  };
  try {
    let created = null;
    for (let i = 0; i < 100 && !created; i++) {
      if (driver.exitCode !== null) throw new Error("WebKitWebDriver ended: " + driver.exitCode);
      try {
        const res = await fetch(base + "/session", { method: "POST", headers: { "content-type": "application/json" },
          body: JSON.stringify({ capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { args: ["--automation"] } } } }) });
        created = (await res.json()).value;
        if (!res.ok) throw new Error("no WebKit session: " + JSON.stringify(created));
      } catch (e) {
        if (/no WebKit session/.test(e.message)) throw e;
        await sleep(100);
      }
    }
    if (!created) throw new Error("WebKitWebDriver did not answer on " + base);
    page.session = new Session(base, created.sessionId);
    // The window's size less the page's: the toolbar and frame around the viewport.
    for (let i = 0; i < 3; i++) {
      const got = await page.evaluate(() => ({ w: innerWidth, h: innerHeight, ow: outerWidth, oh: outerHeight }));
      if (got.w === viewport.width && got.h === viewport.height) break;
      await page.session.cmd("POST", "/window/rect", { width: viewport.width + got.ow - got.w, height: viewport.height + got.oh - got.h });
      await sleep(200);
    }
    page.viewport = await page.evaluate(() => ({ width: innerWidth, height: innerHeight, deviceScaleFactor: devicePixelRatio }));
    await page.goto(url);
    return page;
  } catch (e) {
    await close();
    throw e;
  }
}

module.exports = { openPage };
