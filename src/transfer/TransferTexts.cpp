/*
 * Words the transfer's messages in a language kept for each thread: MessageLanguage swaps it for a
 * scope, and say and notARegularFile read it at the moment they word a text. A thread started
 * inside such a scope begins with English again. storeLanguage only returns a code and leaves the
 * thread's language as it is.
 */
#include "transfer/TransferTexts.h"

#include <sys/stat.h>

#include <vector>

#include "engine/StoreLock.h"
#include "save/SaveKeys.h"
#include "transfer/StoreRows.h"

namespace tidemew::transfer {

namespace {

thread_local std::string gLanguage = "en";

}  // namespace

MessageLanguage::MessageLanguage(const std::string& code) : before_(gLanguage) {
    // Every code but "en" becomes "ja", also the "" that storeLanguage gives for a store it cannot
    // read.
    gLanguage = code == "en" ? "en" : "ja";
}

MessageLanguage::~MessageLanguage() {
    gLanguage = before_;
}

const std::string& messageLanguage() {
    return gLanguage;
}

std::string say(const Text& text, std::initializer_list<std::string> args) {
    return host::text::in(gLanguage, text, args);
}

std::string notARegularFile(const std::string& path, bool followLinks) {
    std::string english = eng::notARegularFile(path, followLinks);
    if (english.empty() || gLanguage == "en") return english;
    // The engine has told that it is not a regular file; what it is instead is asked again.
    struct stat st {};
    // With followLinks, stat fails on a link whose target is gone; lstat then still tells that it
    // is a link.
    const bool known =
        (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0 ||
        ::lstat(path.c_str(), &st) == 0;
    // Stays the answer when both calls fail, as when the file vanished in between.
    const char* what = "不是普通文件";
    if (known && S_ISDIR(st.st_mode)) what = "是文件夹";
    if (known && S_ISFIFO(st.st_mode)) what = "是FIFO，不是普通文件";
    if (known && S_ISSOCK(st.st_mode)) what = "是套接字，不是普通文件";
    if (known && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) what = "是设备，不是普通文件";
    if (known && S_ISLNK(st.st_mode)) what = "是链接，不是普通文件";
    return eng::printablePath(path) + what;
}

std::string storeLanguage(const std::string& storePath) {
    std::vector<StoreRows::Row> rows;
    std::string ignored;
    if (!StoreRows::read(storePath, rows, ignored)) return "";
    for (const StoreRows::Row& row : rows) {
        // A row of another type under this key does not count, so the answer is then "ja".
        if (row.key == save::key::languageStr() && row.isText && row.text == "en") return "en";
    }
    return "ja";
}

}  // namespace tidemew::transfer
