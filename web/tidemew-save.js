// Moving a save in the browser: "Export save" downloads the save as a file; "Import save" takes
// one from a file picker, says at once when it would be refused, asks before it replaces the
// save, and starts the game again on it. The checks and the writing are the game's own (the
// same as the desktop's), applied at the next start before the game opens its saves.
(function () {
  "use strict";
  const PICKED = "/tmp/tidemew-import.json";
  const PENDING = "/data/import-pending.json";
  // A real save is a few kilobytes; the game refuses anything past this.
  const MAX_BYTES = 1024 * 1024;
  const page = window.tidemewPage;
  if (!page) return;

  const text = (ptr) => page.module.UTF8ToString(ptr);
  // The page's words in the player's language; the game words its reasons and summaries in the
  // language it is told (1 English, 0 Chinese), the page's.
  const say = (chinese, english) => (page.say ? page.say(chinese, english) : english);
  const english = () => say(0, 1);

  function exportSave() {
    const r = JSON.parse(text(page.module._tidemew_web_export_save(english())));
    if (!r.ok) return page.toast(say("导出失败：", "Export failed: ") + r.error);
    page.download(new Blob([r.text], { type: "application/json" }), r.name);
    if (r.warning) page.toast(say("注意：", "Note: ") + r.warning);
  }

  // The page's own dialog look; resolves with true for "Replace".
  function confirmReplace() {
    return new Promise((resolve) => {
      const shade = document.createElement("div");
      shade.className = "dialog-shade";
      const box = document.createElement("div");
      box.className = "dialog";
      box.setAttribute("role", "dialog");
      const p = document.createElement("p");
      p.textContent = say("要用这个存档替换现在的存档吗？游戏会用它重新开始，现在的存档会另外保留。",
        "Replace the current save with this one? The game starts again with it, and the current save is kept aside.");
      const row = document.createElement("div");
      row.className = "buttons";
      for (const [label, answer] of [[say("替换", "Replace"), true], [say("取消", "Cancel"), false]]) {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = label;
        b.addEventListener("click", () => { shade.remove(); resolve(answer); });
        row.appendChild(b);
      }
      box.append(p, row);
      shade.appendChild(box);
      document.getElementById("dialogs").appendChild(shade);
      row.firstChild.focus();
    });
  }

  async function picked(file) {
    if (file.size > MAX_BYTES) return page.toast(say("无法导入：这个文件太大，不是存档。", "Import refused: the file is too large for a save."));
    const bytes = new Uint8Array(await file.arrayBuffer());
    const FS = page.module.FS;
    FS.writeFile(PICKED, bytes);
    const why = text(page.module._tidemew_web_check_save(english()));
    FS.unlink(PICKED);
    if (why) return page.toast(say("无法导入，什么都没有改变：", "Import refused, nothing changed: ") + why);
    if (!(await confirmReplace())) return;
    FS.writeFile(PENDING, bytes);
    page.reloadKeepingSaves();
  }

  const input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.hidden = true;
  input.addEventListener("change", () => {
    const file = input.files && input.files[0];
    input.value = "";
    if (file) picked(file);
  });
  document.body.appendChild(input);

  page.addMenuButton(["导出存档", "Export save"], exportSave);
  page.addMenuButton(["导入存档", "Import save"], () => input.click());

  // A confirmed save is applied before the game opens the saves, then the player is told what
  // changed once the game shows.
  window.addEventListener("tidemew:beforestart", (e) => {
    let exists = true;
    try { e.detail.FS.stat(PENDING); } catch (err) { exists = false; }
    if (!exists) return;
    const result = JSON.parse(text(page.module._tidemew_web_apply_import(english())) || "null");
    page.syncStorage(true);
    if (!result) return;
    const told = result.ok ? say("存档已导入：", "Save imported: ") + result.lines.join(say("，", ", "))
      : say("无法导入，什么都没有改变：", "Import refused, nothing changed: ") + result.error;
    window.addEventListener("tidemew:started", () => page.toast(told), { once: true });
  });
})();
