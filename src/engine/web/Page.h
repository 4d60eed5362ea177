#pragma once
#include <string>
#include <vector>

// What the game asks of the page around its canvas (web/tidemew-page.js answers). Every call
// returns at once; a dialog's answer comes back later through tidemew_web_dialog_answer.
namespace eng::web {

// A dialog drawn in the page in the game's style, never the browser's alert(); `id` is handed
// back with the index of the button chosen.
void showDialog(int id, const std::string& title, const std::string& text,
                const std::vector<std::string>& buttons);
// A new browser tab or window on `address` (already checked by the host's address rules).
void openAddress(const std::string& address);
// Offers the file at `path` in the page's file system as a download named `name`.
void offerDownload(const std::string& path, const std::string& name);
// A Web Notification (asked permission for on first use); a page line when refused.
void notify(const std::string& text);
// Copies the saves to the browser's storage when a file under /data changed since the last copy.
// Several changes in one frame make one copy.
void syncStorageIfChanged();
// Copies the saves now, whatever changed (the page is being hidden or left).
void syncStorageNow();
// Whether the mixer may read and decode the tune at `path` now: its file has come (the page
// fetches tunes in the background and leaves an empty stand-in until then) and the browser lets
// sound play. True outside a page.
bool soundReady(const std::string& path);

// The game has ended in this page: the page says so and offers to play again.
void leaveGame();

}  // namespace eng::web
