/*
 * Carries out the host's requests on a desktop. The answer thread sleeps in run() until a queued
 * balance is due, then passes it to pointEntry. A started opener gets a watcher thread that leaves
 * a failure in late_, and poll() turns these into dialogs on its caller's thread. Dialogs go
 * through showDialog, which falls back to the log when no callback is set.
 */
#include "host/desktop/DesktopSide.h"

#include <iostream>

#include "host/HostTexts.h"
#include "host/desktop/Spawn.h"

namespace tidemew::host {

// The thread starts during construction, so what run() uses (mutex_, wake_, answers_, stopping_)
// has to stay declared before thread_.
DesktopSide::DesktopSide(DesktopCallbacks callbacks, std::chrono::milliseconds answerDelay)
    : callbacks_(std::move(callbacks)), delay_(answerDelay), thread_([this] { run(); }) {}

DesktopSide::~DesktopSide() {
    stop();
}

void DesktopSide::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        answers_.clear();
    }
    wake_.notify_all();
    // Waits for a pointEntry call in progress, so that callback must not call stop(): the thread
    // would join itself. A second stop() finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

void DesktopSide::answerPoint(int32_t balance) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        // The delay is the same for each answer, so the queue stays ordered by due time and run()
        // need only look at the front.
        answers_.push_back({std::chrono::steady_clock::now() + delay_, balance});
    }
    wake_.notify_all();
}

void DesktopSide::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (answers_.empty()) {
            wake_.wait(lock);
            continue;
        }
        Answer next = answers_.front();
        // A wake before the due time, from a new answer or stop(), goes back to the loop's test.
        if (wake_.wait_until(lock, next.due) != std::cv_status::timeout) continue;
        answers_.pop_front();
        // Unlocked for the callback, which may then call answerPoint() without deadlock.
        lock.unlock();
        if (callbacks_.pointEntry) callbacks_.pointEntry(next.balance);
        lock.lock();
    }
}

namespace {

std::string cannotOpenText(const std::string& address, const std::string& code) {
    const bool mail = address.rfind("mailto:", 0) == 0;
    if (!mail) return text::in(code, text::kNoBrowser) + address;
    // The mail address lies between "mailto:" (7 characters) and any '?': with '?' at index 20,
    // substr(7, 13) takes it.
    const size_t end = address.find('?');
    return text::in(code, text::kNoMailProgram) +
           address.substr(7, end == std::string::npos ? end : end - 7);
}

}  // namespace

void DesktopSide::openAddress(const std::vector<std::string>& argv) {
    const std::string address = argv.size() > 1 ? argv[1] : std::string();
    // Read here, on the thread that runs the game: the watcher below runs on its own.
    const std::string code = language();
    const std::string title = text::in(code, text::kOpenTitle);
    if (!inPath(argv.empty() ? "" : argv[0])) {
        log("no opener, not opened: " + address);
        showDialog(title, cannotOpenText(address, code));
        return;
    }
    // The watcher can outlive this object; the weak pointer lets it drop its result then.
    std::weak_ptr<Late> late = late_;
    bool started = spawnWatched(argv, [late, address, code, title](int status) {
        if (status == 0) return;
        if (auto l = late.lock()) {
            std::lock_guard<std::mutex> lock(l->mutex);
            l->dialogs.emplace_back(title, cannotOpenText(address, code));
        }
    });
    // When spawnWatched returns false the callback never runs, so the player gets one dialog, not
    // two.
    if (!started) {
        log("could not start " + argv[0]);
        showDialog(title, cannotOpenText(address, code));
    }
}

void DesktopSide::poll() {
    std::deque<std::pair<std::string, std::string>> due;
    {
        std::lock_guard<std::mutex> lock(late_->mutex);
        due.swap(late_->dialogs);
    }
    for (const auto& d : due) {
        log("not opened: " + d.second);
        showDialog(d.first, d.second);
    }
}

void DesktopSide::pictureSaved(const std::string& path) {
    savedPicture_ = path;
}

void DesktopSide::offersCredited(const std::string& title, const std::string& text) {
    showDialog(title, text);
}

void DesktopSide::notify(const std::string& text) {
    if (!inPath("notify-send") || !spawnDetached({"notify-send", "Tidemew", text})) {
        log("notification: " + text);
    }
}

void DesktopSide::showDialog(const std::string& title, const std::string& text) {
    std::string shown = text;
    // The game follows a saved picture with an untitled message about the phone's gallery; here
    // the gallery is a folder, so the message names the file.
    if (!savedPicture_.empty() && title.empty())
        shown += "\n\n" + (text::in(language(), text::kSavedTo) + savedPicture_);
    // A titled dialog in between leaves the path waiting for the next untitled one.
    if (title.empty()) savedPicture_.clear();
    if (callbacks_.dialog) {
        callbacks_.dialog(title, shown);
        return;
    }
    log("dialog: " + title + " | " + shown);
}

std::string DesktopSide::language() const {
    // text::in gives Chinese for any code but "en", so this one selects it too.
    return callbacks_.language ? callbacks_.language() : "ja";
}

bool DesktopSide::confirmExit() {
    return !callbacks_.confirmExit || callbacks_.confirmExit();
}

void DesktopSide::exitApp() {
    if (callbacks_.quit) callbacks_.quit();
}

void DesktopSide::log(const std::string& text) {
    std::cerr << "host: " << text << '\n';
}

}  // namespace tidemew::host
