/*
 * Carries out the text commands the game sends as message boxes titled "command" and shows other
 * boxes as dialogs. perform splits a command at "@" and picks a handler by the first piece;
 * handlers with free text cut it from the whole command, so an "@" inside the text survives.
 * Lasting state such as the balance, pending credit, events and notifications goes to HostStore,
 * while dialogs, notices, opened addresses and log lines go to HostSide. Commands that fail their
 * checks are logged and dropped. Due notifications appear when pollNotifications is called.
 */
#include "host/CommandHost.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/TimeMath.h"
#include "host/HostAddress.h"
#include "host/HostTexts.h"
#include "host/SafeFile.h"

namespace tidemew::host {

namespace {

// Ends with a colon and a line break because the handler set in the constructor appends the detail
// of the notice to it.
constexpr text::Text kMovedAsideText{
    "罐头的记录已损坏，已将其移至：\n",
    "The record of your cans was damaged and has been moved to:\n"};

// What the player reads for each notice of the host's store but the damaged file's.
text::Text noticeText(eng::StoreNotice notice) {
    switch (notice) {
        case eng::StoreNotice::ReadOnly:
            return {"罐头的记录是只读的，罐头的变化暂时不会被保存。\n游戏会继续尝试保存。",
                    "The record of your cans is read-only, so changes to your cans are not "
                    "being saved for now.\nThe game will keep trying."};
        case eng::StoreNotice::DiskFull:
            return {"磁盘已满，罐头的变化暂时不会被保存。\n游戏会继续尝试保存。",
                    "The disk is full, so changes to your cans are not being saved for now."
                    "\nThe game will keep trying."};
        case eng::StoreNotice::InUse:
            return {"罐头的记录正被其他程序使用，罐头的变化暂时不会被保存。\n游戏会继续尝试保存。",
                    "Another program is using the record of your cans, so changes to your "
                    "cans are not being saved for now.\nThe game will keep trying."};
        case eng::StoreNotice::Unreadable:
            return {"无法读取罐头的记录，它保持原样，这次罐头的变化不会被保存。",
                    "The record of your cans could not be read. It has been left as it was, "
                    "and this time changes to your cans will not be saved."};
        case eng::StoreNotice::SavingAgain:
            return {"罐头的记录又可以写入了，罐头的变化已经保存。",
                    "The record of your cans can be written again, and the changes have been "
                    "saved."};
        // NotSaving takes the general text below. MovedAside is listed so that the switch names it
        // too, but both callers pick kMovedAsideText for it beforehand.
        case eng::StoreNotice::NotSaving:
        case eng::StoreNotice::MovedAside:
            break;
    }
    return {"无法写入罐头的记录，罐头的变化暂时不会被保存。\n游戏会继续尝试保存。",
            "The record of your cans cannot be written, so changes to your cans are not being "
            "saved for now.\nThe game will keep trying."};
}

// Offers a day, as an offer wall gives a few new partner apps a day, each to be tried once.
constexpr int kOffersPerDay = 3;
// showOfferWall counts today's events of this name. record stores only its own three verbs, so a
// command cannot add to the count.
constexpr const char* kOfferEvent = "offerTaken";

// Text beyond 255 bytes is cut off. A pattern that prints one number simply ignores b.
std::string formatCount(const char* pattern, int a, int b = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The local calendar day of a time, as "YYYY-MM-DD".
std::string localDay(int64_t seconds) {
    // Uses the local time zone, so the daily offers renew at the player's own midnight.
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

// Brings a 64-bit sum back into the range of a can count: 5 - 8 gives 0, and a sum above INT32_MAX
// stays at INT32_MAX.
int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < 0) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

namespace text {
Text storeNotice(eng::StoreNotice notice) {
    return notice == eng::StoreNotice::MovedAside ? kMovedAsideText : noticeText(notice);
}
}  // namespace text

// Keeps empty pieces: "twitter@hi@" gives "twitter", "hi" and "". Even an empty command gives one
// piece, which is why perform may read a[0] unchecked.
std::vector<std::string> splitCommand(const std::string& command) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = command.find('@', start);
        pieces.push_back(command.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

// Skips n pieces and returns the rest uncut: for "startNotification@60@a@b" and n = 2 that is
// "a@b". With fewer than n separators the result is empty.
std::string restAfter(const std::string& command, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t at = command.find('@', pos);
        if (at == std::string::npos) return {};
        pos = at + 1;
    }
    return command.substr(pos);
}

CommandHost::CommandHost(HostStore& store, HostSide& side, CommandHostConfig config)
    : store_(store), side_(side), config_(std::move(config)) {
    // The language is asked for when a notice arrives, not when the host is built, so a later
    // switch of language is respected.
    store_.setNoticeHandler([this](eng::StoreNotice n, const std::string& detail) {
        const std::string code = language();
        if (n == eng::StoreNotice::MovedAside)
            return side_.storeNotice(text::in(code, text::kNoticeTitle),
                                     text::in(code, kMovedAsideText) + detail);
        side_.storeNotice(text::in(code, text::kNoticeTitle), text::in(code, noticeText(n)));
    });
}

// The handler captures this, so it must be taken out of the store, which is held by reference and
// outlives the host.
CommandHost::~CommandHost() {
    store_.setNoticeHandler({});
}

void CommandHost::messageBox(const std::string& text, const std::string& title) {
    // The title alone separates commands from dialogs, so a real dialog must not be titled
    // "command".
    if (title == "command") {
        perform(text);
        return;
    }
    side_.showDialog(title, text);
}

void CommandHost::perform(const std::string& command) {
    // Handlers get the pieces for checking their number and, where needed, the whole command for
    // text that may itself contain "@".
    Args a = splitCommand(command);
    const std::string& verb = a[0];
    if (verb == "getPoint") return side_.answerPoint(store_.balance());
    if (verb == "usePoint") return changeBalance(a, -1);
    if (verb == "addPoint") return changeBalance(a, +1);
    if (verb == "checkPoint" || verb == "checkCpi2Point" || verb == "checkContactPoint")
        return creditOffers();
    if (verb == "cpiAd" || verb == "cpi3Ad" || verb == "cpi4Ad") return showOfferWall();
    if (verb == "startNotification") return startNotification(a, command);
    if (verb == "stopNotification") return stopNotification(command);
    if (verb == "setAchievement") return setAchievement(a, command);
    if (verb == "setLeaderboard") return setLeaderboard(a, command);
    if (verb == "getKiip" || verb == "gaView" || verb == "gaEvent") return record(a, command);
    if (verb == "twitter" || verb == "facebook" || verb == "line") return share(a, command);
    if (verb == "mail") return mail(a, command);
    if (verb == "url") return open(restAfter(command, 1), command);
    if (verb == "savePhoto") return savePhoto(a, command);
    if (verb == "ExitAd") return exitApp();
    if (verb == "glScale" || verb == "initAd" || verb == "iconAd") return side_.log(command);
    // An unknown verb is logged and otherwise ignored, so the game carries on.
    side_.log("unknown command: " + command);
}

void CommandHost::setBalance(int32_t cans) {
    store_.setBalance(cans < 0 ? 0 : cans);
}

void CommandHost::changeBalance(const Args& a, int sign) {
    // Exactly one argument is accepted: "usePoint@3" passes, while "usePoint" and "usePoint@3@4"
    // are logged and leave the balance alone.
    std::optional<int64_t> n = a.size() == 2 ? parseCount(a[1]) : std::nullopt;
    if (!n) {
        side_.log("malformed count ignored: " + a[0] + (a.size() > 1 ? "@" + a[1] : ""));
        return;
    }
    int64_t cans = *n > INT32_MAX ? INT32_MAX : *n;  // keeps the sum inside 64 bits
    // Spending more than the balance empties it rather than failing: 5 cans less 8 leaves 0.
    store_.setBalance(saturate(int64_t{store_.balance()} + sign * cans));
}

void CommandHost::creditOffers() {
    int64_t credit = store_.pendingCredit();
    if (credit <= 0) return;
    // Paying and clearing go through one store call, so there is no step here at which the credit
    // is paid but still pending.
    store_.setBalanceAndPendingCredit(saturate(int64_t{store_.balance()} + credit), 0);
    const std::string code = language();
    side_.offersCredited(text::in(code, text::kOfferTitle),
                         formatCount(text::in(code, text::kOffersCredited), saturate(credit)));
}

// Each press tries one of today's partner apps: a few a day, each credited once at the next check.
void CommandHost::showOfferWall() {
    // The day's limit is counted from stored events rather than from a counter in memory, so it
    // does not depend on how long this object lives.
    const std::string today = localDay(now());
    int taken = 0;
    for (const auto& e : store_.events())
        if (e.first == kOfferEvent && e.second == today) ++taken;
    const std::string code = language();
    if (taken >= kOffersPerDay) {
        side_.showDialog(text::in(code, text::kOfferTitle), text::in(code, text::kOfferNoneLeft));
        return;
    }
    int32_t credit = config_.offerCredit < 0 ? 0 : config_.offerCredit;
    store_.recordEvent(kOfferEvent, today);
    // The credit waits as pending; creditOffers moves it to the balance at the next check. Several
    // presses before that add up.
    store_.setPendingCredit(saturate(int64_t{store_.pendingCredit()} + credit));
    side_.showDialog(
        text::in(code, text::kOfferTitle),
        formatCount(text::in(code, text::kOfferTaken), credit, kOffersPerDay - taken - 1));
}

void CommandHost::startNotification(const Args& a, const std::string& command) {
    // At least three pieces rather than exactly three, because an "@" in the notice text yields
    // more.
    std::optional<int64_t> seconds = a.size() >= 3 ? parseCount(a[1]) : std::nullopt;
    if (!seconds) {
        side_.log("malformed notification ignored: " + command);
        return;
    }
    int64_t delay = *seconds > INT32_MAX ? INT32_MAX : *seconds;
    // Stores the moment the notice is due, not the delay, so pollNotifications only has to compare
    // with the clock.
    store_.addNotification(restAfter(command, 2), eng::timemath::add(now(), delay));
}

void CommandHost::stopNotification(const std::string& command) {
    // Skips one piece where the start skips two, as there are no seconds here; both therefore
    // arrive at the same text.
    store_.removeNotification(restAfter(command, 1));
}

void CommandHost::pollNotifications() {
    // Each poll also gives the store a chance to repeat a save, before the due notices are taken.
    store_.retry();
    for (const HostStore::Notification& n : store_.takeDue(now()))
        side_.notify(text::shownNotification(language(), n.text));
}

void CommandHost::setAchievement(const Args& a, const std::string& command) {
    // The form is exact: verb, name, percent and display word. An "@" in the name makes five
    // pieces and is refused.
    std::optional<int64_t> percent = a.size() == 4 ? parseCount(a[2]) : std::nullopt;
    if (!percent || a[1].empty()) {
        side_.log("malformed achievement ignored: " + command);
        return;
    }
    store_.recordAchievement(a[1], *percent, a[3] == "show");
}

void CommandHost::setLeaderboard(const Args& a, const std::string& command) {
    std::optional<int64_t> score;
    // The minus sign is taken off before parsing and put back afterwards: "-5" is parsed as "5"
    // and stored as -5.
    if (a.size() == 3 && !a[2].empty() && a[2][0] == '-') {
        score = parseCount(a[2].substr(1));
        if (score) *score = -*score;
    } else if (a.size() == 3) {
        score = parseCount(a[2]);
    }
    if (!score || a[1].empty()) {
        side_.log("malformed leaderboard ignored: " + command);
        return;
    }
    store_.recordLeaderboard(a[1], *score);
}

void CommandHost::record(const Args& a, const std::string& command) {
    store_.recordEvent(a[0], restAfter(command, 1));
}

void CommandHost::share(const Args& a, const std::string& command) {
    const std::string& verb = a[0];
    // twitter@TEXT@ and facebook@TEXT@LINK carry one trailing argument; line@TEXT none.
    if (verb == "line") return open(lineShareAddress(restAfter(command, 1)), command);
    if (a.size() < 3) {
        side_.log("malformed share ignored: " + command);
        return;
    }
    // Cut from the whole command at the last "@", so that the text may hold more of them:
    // "twitter@a@b@" gives "a@b".
    std::string text = command.substr(verb.size() + 1);
    text = text.substr(0, text.rfind('@'));
    std::string last = command.substr(command.rfind('@') + 1);
    if (verb == "twitter") return open(twitterShareAddress(text), command);
    open(facebookShareAddress(text, last), command);
}

void CommandHost::mail(const Args& a, const std::string& command) {
    // The address holds one "@": verb, the address's two halves, subject, body.
    if (a.size() < 5) {
        side_.log("malformed mail ignored: " + command);
        return;
    }
    // Joins the two halves that the split took apart. The body is the rest after four pieces, so
    // it may contain "@", but the subject may not.
    std::string address = mailtoAddress(a[1] + "@" + a[2], a[3], restAfter(command, 4));
    if (address.empty()) {
        side_.log("mail address refused: " + command);
        return;
    }
    open(address, command);
}

void CommandHost::open(const std::string& address, const std::string& command) {
    // Shares, mails and plain links all pass through here, so this one check covers whatever is
    // handed to the desktop.
    if (!isOpenableAddress(address)) {
        side_.log("address refused: " + printable(command));
        return;
    }
    // Program and address are separate list elements, so the address is not pasted into a command
    // line.
    side_.openAddress({"xdg-open", address});
}

void CommandHost::savePhoto(const Args& a, const std::string& command) {
    // The name is used both to find the resource and to build the target path, so it is checked
    // before either.
    if (a.size() != 2 || !isPhotoName(a[1])) {
        side_.log("picture name refused: " + command);
        return;
    }
    std::string source = resourcePath(a[1]);
    if (source.empty()) {
        side_.log("picture not found: " + a[1]);
        return;
    }
    std::error_code ec;
    std::filesystem::path dir = picturesDir();
    // With the error code given, a failure does not throw; a folder that could not be made then
    // shows up in the reason from replaceFile.
    std::filesystem::create_directories(dir, ec);
    std::string target = (dir / a[1]).string();
    // An empty reason means success; only then is pictureSaved told.
    std::string why = replaceFile(source, target);
    side_.log(why.empty() ? "picture saved: " + target : "picture not saved: " + why);
    if (why.empty()) side_.pictureSaved(target);
}

void CommandHost::exitApp() {
    // A player who answers No goes on playing where they were.
    if (!side_.confirmExit()) {
        side_.log("ExitAd: the player stays");
        return;
    }
    // The background step runs before the exit, through the configured function or else the
    // running engine. With neither, the host exits directly.
    if (config_.background) {
        config_.background();
    } else if (eng::Engine::current()) {
        eng::Engine::current()->enterBackground();
    }
    side_.exitApp();
}

std::string CommandHost::picturesDir() const {
    if (!config_.picturesDir.empty()) return config_.picturesDir;
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    // Only an absolute path counts here and for HOME. The first is returned as it is, while the
    // HOME fallback, or the current folder, gets "Pictures/Tidemew" appended.
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && home[0] == '/' ? home : ".";
    return (base / "Pictures" / "Tidemew").string();
}

std::string CommandHost::resourcePath(const std::string& name) const {
    if (config_.resourcePath) return config_.resourcePath(name);
    // Without an engine there are no resources to search; savePhoto reads the empty result as "not
    // found".
    if (!eng::Engine::current()) return {};
    return eng::resources().fullPath(name);
}

std::string CommandHost::language() const {
    return config_.language ? config_.language() : "ja";
}

int64_t CommandHost::now() const {
    // The configured clock comes first, then the engine's, then the system's, so commands can also
    // be timed with no engine running.
    if (config_.now) return config_.now();
    if (eng::Engine::current()) return eng::clock().now();
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace tidemew::host
