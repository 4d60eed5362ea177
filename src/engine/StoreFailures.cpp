/*
 * Turns the outcomes a store reports about its file into three things: whether the file may be
 * written, when to try again, and what to log or tell the player. admit comes first, as a refusal
 * blocks mayWrite; the reports on opening may then clear baseKnown_, its other condition. Failed
 * writes start the pause that due checks, and set flags that hold repeated messages back until
 * written clears them.
 */
#include "engine/StoreFailures.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/SqliteFile.h"
#include "engine/StoreLock.h"

namespace eng {

using SteadyClock = std::chrono::steady_clock;

StoreFailurePolicy::StoreFailurePolicy(std::string path, LogFn log)
    : path_(std::move(path)), log_(std::move(log)) {}

StoreFailurePolicy::~StoreFailurePolicy() = default;

void StoreFailurePolicy::log(const std::string& line) const {
    if (log_) log_(line);
}

bool StoreFailurePolicy::admit(const std::string& heldElsewhereTail) {
    refusal_ = notARegularFile(path_);
    // The path is checked before the lock is taken, so no lock file is made beside a folder or a
    // device.
    if (refusal_.empty()) {
        lock_ = std::make_unique<StoreLock>(path_);
        if (lock_->state() == StoreLock::State::Elsewhere)
            refusal_ = printablePath(path_) + " is in use by another running game";
        if (lock_->state() == StoreLock::State::Refused) refusal_ = lock_->problem();
    }
    if (refusal_.empty()) return true;
    baseKnown_ = false;
    log(refusal_ + "; " + (lockedElsewhere() ? heldElsewhereTail : "it is left alone"));
    return false;
}

bool StoreFailurePolicy::lockedElsewhere() const {
    // lock_ is still null when the path itself was refused.
    return lock_ && lock_->state() == StoreLock::State::Elsewhere;
}

bool StoreFailurePolicy::damaged(int code) {
    // With no file left there is nothing to preserve, so a fresh one may start without a notice.
    if (!sqlfile::exists(path_)) return true;
    std::string why;
    const std::string aside = sqlfile::moveAside(path_, why);
    if (aside.empty()) {
        baseKnown_ = false;
        log(printablePath(path_) + " is damaged and could not be moved aside (" + why + ")");
        return false;
    }
    log(printablePath(path_) + " was damaged (" + sqlite3_errstr(code) + "); moved it to " +
        printablePath(aside) + " and started a fresh store");
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(aside, ec);
    notice(StoreNotice::MovedAside, printablePath(ec ? aside : shown.lexically_normal().string()));
    return true;
}

void StoreFailurePolicy::openFailed(int code, int systemError, bool read) {
    // An absent file counts as known: there are no unseen values a later write could replace. The
    // log line and the notice below both depend on this.
    baseKnown_ = read || !sqlfile::exists(path_);
    failing_ = true;
    pauseRetries();
    const std::string what = read ? "could be read but not written" : "cannot be read";
    log(printablePath(path_) + " " + what + " (" + sqlite3_errstr(code) +
        (baseKnown_ ? "); values are kept in memory and saving is tried again later"
                    : "); it is left as it is and values are kept in memory only"));
    tellNotSaving(baseKnown_ ? noticeForFailure(code, systemError) : StoreNotice::Unreadable);
}

void StoreFailurePolicy::openedBusy(bool read) {
    if (read) return busy();
    baseKnown_ = false;
    log(printablePath(path_) +
        " is busy with another program and could not be read; values are kept in memory only");
    tellNotSaving(StoreNotice::InUse);
}

bool StoreFailurePolicy::due(bool last) const {
    // nextTry_ starts at the clock's epoch, so the first write needs no wait.
    return last || SteadyClock::now() >= nextTry_;
}

void StoreFailurePolicy::pauseRetries() {
    nextTry_ = SteadyClock::now() + retryPause_;
}

void StoreFailurePolicy::writeFailed(int code, int systemError) {
    // Comes before the busy test so that a busy file also rests before the next try.
    pauseRetries();
    if (sqlfile::classify(code) == sqlfile::Failure::Busy) return busy();
    if (!failing_)
        log("cannot save to " + printablePath(path_) + " (" + sqlite3_errstr(code) +
            "); values are kept in memory and saving is tried again later");
    failing_ = true;
    tellNotSaving(noticeForFailure(code, systemError));
}

void StoreFailurePolicy::keptInMemory(bool read) {
    // Only ever withdraws the permission to write; a successful read does not restore it.
    if (!read && sqlfile::exists(path_)) baseKnown_ = false;
}

void StoreFailurePolicy::written() {
    if (failing_ || busyTold_) log("saving to " + printablePath(path_) + " again");
    // A spell that was merely busy set no notSavingTold_, so it ends with a log line alone.
    if (notSavingTold_) notice(StoreNotice::SavingAgain, path_);
    failing_ = busyTold_ = notSavingTold_ = false;
}

void StoreFailurePolicy::busy() {
    if (busyTold_) return;
    busyTold_ = true;
    log(printablePath(path_) +
        " is busy with another program; values wait in memory for a later commit");
}

void StoreFailurePolicy::tellNotSaving(StoreNotice which) {
    // The first fault of a spell wins: if DiskFull was told, a later ReadOnly stays silent until
    // written resets the flag.
    if (notSavingTold_) return;
    notSavingTold_ = true;
    notice(which, path_);
}

void StoreFailurePolicy::notice(StoreNotice n, const std::string& detail) {
    if (handler_) return handler_(n, detail);
    queued_.emplace_back(n, detail);
}

void StoreFailurePolicy::setNoticeHandler(StoreNoticeHandler handler) {
    handler_ = std::move(handler);
    if (!handler_) return;
    // The queue is emptied before the calls, so a handler that raises or requests notices cannot
    // disturb the loop or get one twice.
    auto queued = std::move(queued_);
    queued_.clear();
    for (const auto& [n, detail] : queued) handler_(n, detail);
}

void StoreFailurePolicy::setRetryPause(SteadyClock::duration pause) {
    retryPause_ = pause;
    // With 900 ms left, a new pause of 50 ms ends the wait in 50 ms, while one of 5 s leaves the
    // 900 ms as they are.
    nextTry_ = std::min(nextTry_, SteadyClock::now() + pause);
}

}  // namespace eng
