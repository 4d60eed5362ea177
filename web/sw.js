// The web edition's service worker: keeps the page, the code, the font and the resource packages
// the page fetched, so the game starts without a network after one visit. The cache is named
// after the build's version (written in by make_site.py): a new build fills a new cache and the
// old one is dropped once the new worker takes over.
"use strict";
const VERSION = "@VERSION@";
const CACHE = "tidemew-" + VERSION;
// The page and its small files (the list is written in by make_site.py); the code, the fonts and
// the packages are kept as they are fetched.
const SHELL = ["@SHELL@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith("tidemew-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks the waiting worker to take over when the player accepts the reload.
self.addEventListener("message", (event) => {
  const m = event.data || {};
  if (m.type === "activate") self.skipWaiting();
  if (m.type === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
  if (m.type === "schedule") schedule(m.notifications || []);
  if (m.type === "cancel") schedule([]);
});

// Cache first for what this version holds (every name but the page's own is content-named);
// the rest is kept the first time it is fetched.
self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(req, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(req);
    if (response.ok) cache.put(req, response.clone());
    return response;
  })());
});

// Notifications of timers that end while the page is hidden but the browser still runs.
let timers = [];
function schedule(list) {
  for (const t of timers) clearTimeout(t);
  timers = [];
  const now = Date.now();
  for (const n of list) {
    const delay = Math.max(0, n.due * 1000 - now);
    timers.push(setTimeout(() => self.registration.showNotification("Tidemew", { body: n.text, tag: n.text, icon: "@ICON@" }), delay));
  }
}

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const all = await self.clients.matchAll({ type: "window" });
    if (all.length) return all[0].focus();
    return self.clients.openWindow("./");
  })());
});
