#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Store.h"

namespace eng {

class StoreLock;

// What a store does when its file fails, the same for the game's store and the host's:
//
// - only one process runs on a file: a lock beside it is held while the store is open, and a
//   path that is not a regular file, or a lock that cannot be taken, is refused and left alone;
// - a damaged file (not a database, failing its check, of the wrong shape) is moved aside with
//   its log and index, the player is told where, and a fresh file starts;
// - a file that cannot be read or written is never moved: the values live in memory, later
//   writes try the file again (after a pause, a second unless changed), and the player is told
//   once per spell which fault it is, and once when saving works again; a file that could not
//   even be read is never written, so nothing the player cannot see is overwritten;
// - a file busy with another program is waited for briefly and written later without troubling
//   the player.
//
// The store keeps its values and its connection; this keeps what was decided and said.
class StoreFailurePolicy {
  public:
    using LogFn = std::function<void(const std::string&)>;

    // `log` receives every line (the store adds its own prefix).
    StoreFailurePolicy(std::string path, LogFn log);
    ~StoreFailurePolicy();
    StoreFailurePolicy(const StoreFailurePolicy&) = delete;
    StoreFailurePolicy& operator=(const StoreFailurePolicy&) = delete;

    // --- opening ---

    // Takes the lock beside the file: true when this process may run on it. Else refusal() says
    // why (logged, with `heldElsewhereTail` after it when another game holds the file and "it is
    // left alone" otherwise) and nothing is ever written.
    bool admit(const std::string& heldElsewhereTail);
    const std::string& refusal() const { return refusal_; }
    bool lockedElsewhere() const;
    // The file failed its check (`code`): moved aside and told, so that a fresh file may start.
    // False when it is there and cannot be moved: it is then left as it is and never written.
    bool damaged(int code);
    // Opening for writing failed with `code` (not damage, not busy); `read` tells whether the
    // file's values were read all the same.
    void openFailed(int code, int systemError, bool read);
    // Another program held the file while it was opened: written later when its values were
    // read, else never (they are kept in memory only).
    void openedBusy(bool read);

    // --- writing ---

    // What is in memory may be written to the file: its contents were read (or there was no
    // file) and no other game holds it.
    bool mayWrite() const { return baseKnown_ && refusal_.empty(); }
    // A write may be tried now: always when `last` (the store ends or goes to the background),
    // else once the pause after a failure has passed.
    bool due(bool last) const;
    // Starts the pause before the next try, for a store that tries again on a write of its own.
    void pauseRetries();
    // A write failed with `code`; the values stay in memory for a later try.
    void writeFailed(int code, int systemError);
    // A copy of the file that failed to be written was taken again: `read` tells whether it
    // could be read (a file that could not be is never written over).
    void keptInMemory(bool read);
    // Everything in memory reached the file: a spell of failures ends.
    void written();
    // The last write failed for another reason than a busy file.
    bool failing() const { return failing_; }

    // --- what the player is told ---

    // Receives the notices raised so far at once, and every later one.
    void setNoticeHandler(StoreNoticeHandler handler);
    // How long a file that could not be written rests before it is tried again (a second;
    // tests shorten it). A pause already running ends no later than the new one.
    void setRetryPause(std::chrono::steady_clock::duration pause);
    void log(const std::string& line) const;

  private:
    void notice(StoreNotice n, const std::string& detail);
    void tellNotSaving(StoreNotice which);
    void busy();

    std::string path_;
    LogFn log_;
    std::unique_ptr<StoreLock> lock_;
    std::string refusal_;
    bool baseKnown_ = true;
    bool failing_ = false;
    bool busyTold_ = false;
    bool notSavingTold_ = false;  // in the current spell of failures
    std::chrono::steady_clock::duration retryPause_ = std::chrono::seconds(1);
    std::chrono::steady_clock::time_point nextTry_{};
    std::vector<std::pair<StoreNotice, std::string>> queued_;
    StoreNoticeHandler handler_;
};

}  // namespace eng
