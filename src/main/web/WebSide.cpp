#include "main/web/WebSide.h"

#include <cstdio>
#include <utility>

#include "engine/web/Page.h"

namespace tidemew::web {

namespace {

// Dialogs the host shows need no answer; their ids stay clear of the ones the program waits on.
constexpr int kHostDialog = 0;

std::string fileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WebSide::WebSide(std::function<void(int32_t)> pointEntry, std::function<void()> ask,
                 std::function<void()> exit)
    : pointEntry_(std::move(pointEntry)), ask_(std::move(ask)), exit_(std::move(exit)) {}

void WebSide::deliverPendingAnswers() {
    std::vector<int32_t> due;
    due.swap(answers_);
    for (int32_t balance : due) pointEntry_(balance);
}

void WebSide::answerPoint(int32_t balance) {
    answers_.push_back(balance);
}

// The desktop's opener is argv[0]; the address it was given is the last argument.
void WebSide::openAddress(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return;
    eng::web::openAddress(argv.back());
}

void WebSide::notify(const std::string& text) {
    eng::web::notify(text);
}

void WebSide::showDialog(const std::string& title, const std::string& text) {
    eng::web::showDialog(kHostDialog, title, text, {"OK"});
}

bool WebSide::confirmExit() {
    ask_();
    return false;
}

void WebSide::exitApp() {
    exit_();
}

void WebSide::log(const std::string& text) {
    std::printf("log: %s\n", text.c_str());
}

void WebSide::offersCredited(const std::string& title, const std::string& text) {
    showDialog(title, text);
}

void WebSide::pictureSaved(const std::string& path) {
    eng::web::offerDownload(path, fileName(path));
}

}  // namespace tidemew::web
