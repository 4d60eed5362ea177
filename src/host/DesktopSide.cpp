/*
 * Delivers balance answers from a worker thread and carries out the host's other requests on the
 * calling thread. answerPoint queues an answer with its due time and wakes run, which waits and
 * then calls pointEntry. The mutex guards the queue and the stopping flag.
 */
#include "host/DesktopSide.h"

#include <iostream>

#include "host/Spawn.h"

namespace tidemew::host {

// The thread starts inside the initializer list; thread_ is declared last so that the mutex, queue
// and flag it uses already exist.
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
    // The destructor may follow an explicit stop(); the thread is then no longer joinable.
    // pointEntry must not call stop(), as the thread would join itself.
    if (thread_.joinable()) thread_.join();
}

void DesktopSide::answerPoint(int32_t balance) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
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
        if (wake_.wait_until(lock, next.due) != std::cv_status::timeout) continue;
        answers_.pop_front();
        // Unlocked during the callback, so pointEntry may call answerPoint without deadlocking.
        lock.unlock();
        if (callbacks_.pointEntry) callbacks_.pointEntry(next.balance);
        lock.lock();
    }
}

void DesktopSide::openAddress(const std::vector<std::string>& argv) {
    if (!inPath(argv.empty() ? "" : argv[0])) {
        log("no opener, not opened: " + (argv.size() > 1 ? argv[1] : std::string()));
        return;
    }
    if (!spawnDetached(argv)) log("could not start " + argv[0]);
}

void DesktopSide::notify(const std::string& text) {
    // A missing notify-send and a failed start both fall back to the log.
    if (!inPath("notify-send") || !spawnDetached({"notify-send", "Tidemew", text})) {
        log("notification: " + text);
    }
}

void DesktopSide::showDialog(const std::string& title, const std::string& text) {
    if (callbacks_.dialog) {
        callbacks_.dialog(title, text);
        return;
    }
    log("dialog: " + title + " | " + text);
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
