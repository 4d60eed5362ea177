#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/HostTexts.h"
#include "host/desktop/DesktopSide.h"

namespace tidemew::host {
namespace {

using namespace std::chrono_literals;

// Filled on the side's thread and read by the test, so both lists need the mutex.
struct Answers {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<int32_t> values;
    std::vector<std::thread::id> threads;
};

TEST(DesktopSide, AnswersLaterFromItsOwnThreadInOrder) {
    Answers answers;
    DesktopCallbacks callbacks;
    callbacks.pointEntry = [&answers](int32_t balance) {
        std::lock_guard<std::mutex> lock(answers.mutex);
        answers.values.push_back(balance);
        answers.threads.push_back(std::this_thread::get_id());
        answers.arrived.notify_all();
    };
    DesktopSide side(callbacks, 20ms);
    side.answerPoint(3);
    side.answerPoint(8);
    {
        std::lock_guard<std::mutex> lock(answers.mutex);
        EXPECT_TRUE(answers.values.empty());  // never inside the call
    }
    std::unique_lock<std::mutex> lock(answers.mutex);
    // The predicate covers answers that came before the wait began; ten seconds is only the limit
    // for a failure.
    ASSERT_TRUE(answers.arrived.wait_for(lock, 10s, [&] { return answers.values.size() == 2; }));
    EXPECT_EQ(answers.values, (std::vector<int32_t>{3, 8}));
    EXPECT_NE(answers.threads[0], std::this_thread::get_id());
}

TEST(DesktopSide, StopDropsPendingAnswers) {
    int calls = 0;
    DesktopCallbacks callbacks;
    callbacks.pointEntry = [&calls](int32_t) { ++calls; };
    // The delay is long enough that the first answer is still waiting when stop is called.
    DesktopSide side(callbacks, 10s);
    side.answerPoint(1);
    side.stop();
    side.answerPoint(2);
    EXPECT_EQ(calls, 0);
}

// PATH for one test, put back after it.
class PathFor {
  public:
    explicit PathFor(const std::string& path) : old_(getenv("PATH") ? getenv("PATH") : "") {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathFor() { setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

struct Shown {
    std::vector<std::string> dialogs;
    std::string language;  // what the side is told the player reads; "" = no getter
    DesktopCallbacks callbacks() {
        DesktopCallbacks c;
        c.dialog = [this](const std::string& title, const std::string& text) {
            dialogs.push_back(title + " | " + text);
        };
        if (!language.empty()) c.language = [this] { return language; };
        return c;
    }
};

// An address nothing can open is named in a dialog: at once without an opener, and at the next
// poll after an opener that fails (as xdg-open does without a browser or mail program). One that
// opens says nothing.
TEST(DesktopSide, AnAddressThatCannotOpenIsNamed) {
    char pattern[] = "/tmp/tidemew-opener-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    for (const auto& [name, status] : {std::pair<const char*, int>{"failing", 3}, {"working", 0}}) {
        std::filesystem::create_directories(dir + "/" + name);
        const std::string opener = dir + "/" + name + "/xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nexit " << status << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    struct Case {
        std::string path;
        std::string address;
        std::string language;
        std::string want;  // the dialog, or empty for none
    } cases[] = {
        {dir + "/none", "https://example.org/faq", "",
         "无法打开 | "
         "这台电脑上没有能打开网页的程序。\n请在浏览器中打开：\nhttps://example.org/faq"},
        {dir + "/none", "https://example.org/faq", "en",
         "Cannot Open | No program on this computer can open web pages.\nPlease open this in a "
         "browser:\nhttps://example.org/faq"},
        {dir + "/failing", "mailto:help@example.org?subject=x", "ja",
         std::string(text::kOpenTitle.chinese) + " | " + text::kNoMailProgram.chinese +
             "help@example.org"},
        {dir + "/failing", "mailto:help@example.org?subject=x", "en",
         std::string("Cannot Open | ") + text::kNoMailProgram.english + "help@example.org"},
        {dir + "/working", "https://example.org/faq", "en", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Shown shown;
        shown.language = c.language;
        DesktopSide side(shown.callbacks());
        {
            PathFor path(c.path);
            side.openAddress({"xdg-open", c.address});
        }
        // the opener's end is heard on a thread of its own; the dialog waits for the next poll
        for (int i = 0; i < 200 && shown.dialogs.empty(); ++i) {
            std::this_thread::sleep_for(10ms);
            side.poll();
        }
        if (c.want.empty()) {
            EXPECT_TRUE(shown.dialogs.empty()) << c.path;
        } else {
            ASSERT_EQ(shown.dialogs.size(), 1u) << c.path;
            EXPECT_EQ(shown.dialogs[0], c.want);
        }
    }
    std::filesystem::remove_all(dir);
}

// The game's untitled message after a saved picture names the file, in the player's language;
// the ones after it do not.
TEST(DesktopSide, TheSavedPictureMessageSaysWhereTheFileWent) {
    for (const auto& [language, savedTo] :
         {std::pair<std::string, std::string>{"", "已保存到：\n"}, {"en", "Saved to:\n"}}) {
        Shown shown;
        shown.language = language;
        DesktopSide side(shown.callbacks());
        side.pictureSaved("/home/p/Pictures/Tidemew/image_file_3.png");
        side.showDialog("", "saved");
        side.showDialog("", "later");
        EXPECT_EQ(shown.dialogs,
                  (std::vector<std::string>{
                      " | saved\n\n" + savedTo + "/home/p/Pictures/Tidemew/image_file_3.png",
                      " | later"}));
    }
}

}  // namespace
}  // namespace tidemew::host
