/*
 * Feeds text commands to the command host and checks what comes out on three sides: the balance,
 * the records in the store, and the requests made to the player's side. A test sets up the shared
 * config, opens a store in memory or in a temporary folder, and builds a host over both. The
 * recording side then logs each request in one list, so the order can be compared as well as the
 * content. Time is a plain number in the fixture that tests move forward by hand. The last tests
 * check the count and photo name parsers directly, without a host.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/CommandHost.h"
#include "host/HostAddress.h"
#include "host/HostTexts.h"

namespace tidemew::host {
namespace {

namespace fs = std::filesystem;

// Records what the host asks of its side, in order.
struct RecordingSide : HostSide {
    // One list takes the calls of every kind, so a test can check the order between them. Values
    // that the short entries leave out, such as the balance and the opened arguments, go into the
    // two lists below.
    std::vector<std::string> calls;
    std::vector<int32_t> answers;
    std::vector<std::vector<std::string>> opened;
    void answerPoint(int32_t balance) override {
        answers.push_back(balance);
        calls.push_back("answer");
    }
    void openAddress(const std::vector<std::string>& argv) override {
        opened.push_back(argv);
        calls.push_back("open");
    }
    void notify(const std::string& text) override { calls.push_back("notify " + text); }
    void showDialog(const std::string& title, const std::string& text) override {
        calls.push_back("dialog " + title + " | " + text);
    }
    bool confirmExit() override {
        calls.push_back("ask");
        return answerYes;
    }
    void exitApp() override { calls.push_back("exit"); }
    void offersCredited(const std::string& title, const std::string& text) override {
        calls.push_back("credited " + title + " | " + text);
    }
    bool answerYes = true;  // the answer to the quit question
    void log(const std::string& text) override { calls.push_back("log " + text); }
};

// The test framework builds a new fixture for each test, so the folder, the clock and the recorded
// calls start fresh. Within one test they are shared by all its cases, and a loop has to reset
// what it compares.
class CommandHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/tidemew-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        config_.picturesDir = dir_ + "/pictures";
        // An empty string stands for a resource that does not exist, which the test with a valid
        // but absent picture relies on.
        config_.resourcePath = [this](const std::string& name) {
            fs::path p = fs::path(dir_) / "res" / name;
            return fs::exists(p) ? p.string() : std::string();
        };
        // The lambda reads the member at each call, so a test can advance now_ while a host is
        // alive.
        config_.now = [this] { return now_; };
        // The handler writes into the same list as the side, which makes its place before the exit
        // visible.
        config_.background = [this] { side_.calls.push_back("background"); };
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Asks for the balance the way the game does. Old answers are cleared first so that a missing
    // answer cannot be hidden by an earlier one; it then shows as -1, which no balance can be.
    int32_t answerTo(CommandHost& host) {
        side_.answers.clear();
        host.perform("getPoint");
        return side_.answers.empty() ? -1 : side_.answers.back();
    }

    std::string dir_;
    int64_t now_ = 1767268800;
    RecordingSide side_;
    CommandHostConfig config_;
};

TEST_F(CommandHostTest, BalanceArithmetic) {
    struct Case {
        int32_t start;
        const char* command;
        int32_t balance;
    };
    // The sum has to be limited before it is stored: INT32_MAX - 1 plus 5 does not fit in 32 bits,
    // and the long counts do not even fit in 64. They count as huge numbers, not as malformed
    // ones, so adding fills the balance and using empties it.
    const Case cases[] = {
        {10, "usePoint@3", 7},
        {10, "usePoint@0", 10},
        {2, "usePoint@5", 0},  // never below 0
        {10, "addPoint@5", 15},
        {INT32_MAX - 1, "addPoint@5", INT32_MAX},  // saturates
        {5, "addPoint@99999999999999999999999", INT32_MAX},
        {5, "usePoint@99999999999999999999999", 0},
        // A malformed count changes nothing.
        {10, "usePoint@", 10},
        {10, "usePoint", 10},
        {10, "usePoint@-3", 10},
        {10, "addPoint@-3", 10},
        {10, "usePoint@3x", 10},
        {10, "usePoint@ 3", 10},
        {10, "addPoint@3@4", 10},
        {10, "addPoint@1.5", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new store for each case keeps the balance of one from reaching the next.
        HostStore store(":memory:");
        CommandHost host(store, side_, config_);
        host.setBalance(c.start);
        host.perform(c.command);
        EXPECT_EQ(host.balance(), c.balance);
        // The balance is read directly and through the answer to the game, which must agree.
        EXPECT_EQ(answerTo(host), c.balance);
    }
}

TEST_F(CommandHostTest, OffersCreditAtTheNextCheck) {
    HostStore store(":memory:");
    config_.offerCredit = 4;
    CommandHost host(store, side_, config_);
    host.setBalance(1);
    host.perform("cpiAd");
    EXPECT_EQ(answerTo(host), 1);  // nothing before a check
    host.perform("cpi3Ad");
    // The check commands pay out one common pending sum, whichever offer command earned it: 1 + 2
    // * 4 = 9.
    host.perform("checkCpi2Point");
    EXPECT_EQ(answerTo(host), 9);
    host.perform("checkPoint");  // credited once only
    EXPECT_EQ(answerTo(host), 9);
    // A credit set from outside joins the same pending sum, so 9 becomes 11 at the next check.
    host.setPendingCredit(2);
    host.perform("checkContactPoint");
    EXPECT_EQ(answerTo(host), 11);
}

// The offer wall gives three offers a (local) day, like a real one with a few new partner apps a
// day; the fourth press says none is left and earns nothing; the next day there are new ones. What
// it says and what the check credits is told in the player's language, read as it speaks.
TEST_F(CommandHostTest, OffersAreAFewADayAndTheirCreditIsAnnounced) {
    struct Case {
        const char* code;  // what the language getter answers; null = no getter
        const char* title;
        const char* credit;  // in the first offer's dialog
        const char* left;
        const char* credited;
    } cases[] = {
        {nullptr, "免费罐头", "5个罐头", "还可以再试用2个", "获得了15个罐头"},
        {"ja", "免费罐头", "5个罐头", "还可以再试用2个", "获得了15个罐头"},
        {"en", "Free Cans", "get 5 cans", "Apps left to try today: 2.", "you got 15 cans!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "no getter");
        // The side is shared by the three cases, so the dialogs of the previous language must go
        // before they are counted.
        side_.calls.clear();
        HostStore store(":memory:");
        config_.offerCredit = 5;
        // The case without a getter must come first: config_ lives through the whole loop, and a
        // getter set by an earlier case would still be there.
        if (c.code) config_.language = [code = std::string(c.code)] { return code; };
        // The clock is set back for each case because the end of the loop moves it a day ahead.
        now_ = 1767268800;  // a midday, far from any day's change in every time zone it matters
        CommandHost host(store, side_, config_);
        host.setBalance(0);
        for (int i = 0; i < 4; ++i) host.perform("cpiAd");
        // The list is built anew at each call, from the entries that begin with the dialog mark.
        auto dialogs = [&] {
            std::vector<std::string> out;
            for (const auto& call : side_.calls)
                if (call.rfind("dialog ", 0) == 0) out.push_back(call);
            return out;
        };
        ASSERT_EQ(dialogs().size(), 4u);
        EXPECT_EQ(dialogs()[0].rfind(std::string("dialog ") + c.title + " | ", 0), 0u)
            << dialogs()[0];
        EXPECT_NE(dialogs()[0].find(c.credit), std::string::npos) << dialogs()[0];
        EXPECT_NE(dialogs()[0].find(c.left), std::string::npos) << dialogs()[0];
        // Without a getter the host speaks as it does for ja, so the expected text is looked up
        // under that code.
        const std::string code = c.code ? c.code : "ja";
        EXPECT_EQ(dialogs()[3],
                  std::string("dialog ") + c.title + " | " + text::in(code, text::kOfferNoneLeft));
        host.perform("checkPoint");
        // Four presses earn three credits of 5, since the fourth found no offer left.
        EXPECT_EQ(answerTo(host), 15);
        EXPECT_NE(std::find_if(side_.calls.begin(), side_.calls.end(),
                               [&](const std::string& call) {
                                   return call.rfind("credited ", 0) == 0 &&
                                          call.find(c.credited) != std::string::npos;
                               }),
                  side_.calls.end());
        // A full day later the daily count starts again, so one more press earns 5 and the balance
        // goes from 15 to 20.
        now_ += 24 * 3600;
        host.perform("cpiAd");
        host.perform("checkContactPoint");
        EXPECT_EQ(answerTo(host), 20);
    }
}

// The host's own save speaks in the player's language too: a damaged record moved aside names
// where it went, under the cans' title.
TEST_F(CommandHostTest, TheHostsStoreNoticesFollowTheLanguage) {
    const std::string path = dir_ + "/host.sqlite3";
    for (const auto& [code, want] :
         {std::pair<std::string, std::string>{"ja", "罐头 | 罐头的记录已损坏，已将其移至：\n"},
          {"en", "Cans | The record of your cans was damaged and has been moved to:\n"}}) {
        SCOPED_TRACE(code);
        { std::ofstream(path, std::ios::trunc) << std::string(8192, '\x5a'); }
        // RecordingSide does not record store notices, so this test adds the one override it
        // needs.
        struct NoticeSide : RecordingSide {
            void storeNotice(const std::string& title, const std::string& text) override {
                calls.push_back(title + " | " + text);
            }
        } side;
        // The file holds 8192 equal bytes and no SQLite header, so it cannot be opened as a
        // database and is moved aside. Each round writes it anew, over the store the previous
        // round left at the same path.
        HostStore store(path);
        // The language must be set before the host is built: the notice is already there right
        // after construction, without any command.
        config_.language = [code = code] { return code; };
        CommandHost host(store, side, config_);
        ASSERT_EQ(side.calls.size(), 1u);
        EXPECT_EQ(side.calls[0].rfind(want, 0), 0u) << side.calls[0];
        // Only the folder is checked, as the wanted text ends where the new path begins.
        EXPECT_NE(side.calls[0].find(dir_), std::string::npos) << side.calls[0];
    }
}

TEST_F(CommandHostTest, StateSurvivesARestart) {
    std::string path = dir_ + "/host.sqlite3";
    {
        // The inner block ends the first host and then its store before the file is opened again,
        // so the second pair can only know what was written to disk.
        HostStore store(path);
        // Without this check a store that failed to use the file would show up only as puzzling
        // differences further down.
        ASSERT_TRUE(store.isPersistent());
        CommandHost host(store, side_, config_);
        host.setBalance(20);
        host.perform("usePoint@3");
        host.perform("cpi4Ad");
        host.perform("startNotification@60@钓鱼结束了喵！");
        host.perform("setAchievement@GotFishes300@100@show");
        host.perform("setLeaderboard@NumberOfFish@301");
    }
    HostStore store(path);
    CommandHost host(store, side_, config_);
    EXPECT_EQ(answerTo(host), 17);
    host.perform("checkPoint");
    // The credit earned before the restart was still pending and is paid now: 17 plus the default
    // credit of 3.
    EXPECT_EQ(answerTo(host), 20);
    ASSERT_EQ(store.notifications().size(), 1u);
    // The due time is stored as a point in time, not as a remaining delay, so a restart does not
    // push it back.
    EXPECT_EQ(store.notifications()[0].due, now_ + 60);
    ASSERT_EQ(store.achievements().size(), 1u);
    EXPECT_TRUE(store.achievements()[0].shown);
    EXPECT_EQ(store.leaderboards().at(0).second, 301);
}

TEST_F(CommandHostTest, NotificationsComeDueOrAreCancelled) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    // Only the first mark after the seconds separates fields. The rest is the text, with its own
    // marks kept.
    host.perform("startNotification@60@first@with@marks");
    host.perform("startNotification@120@second");
    // A notification is cancelled by its text, which serves as its name.
    host.perform("stopNotification@second");
    // The delay is not a number, so nothing is stored. An entry left behind would fail the empty
    // check at the end.
    host.perform("startNotification@x@bad");
    // One second short of the due time nothing may be shown. The later jump goes far past it, and
    // a late poll must still deliver.
    now_ += 59;
    host.pollNotifications();
    EXPECT_EQ(std::count(side_.calls.begin(), side_.calls.end(), "notify first@with@marks"), 0);
    now_ += 1000;
    host.pollNotifications();
    // A second poll finds nothing to deliver, because a shown notification is removed from the
    // store.
    host.pollNotifications();
    EXPECT_EQ(std::count(side_.calls.begin(), side_.calls.end(), "notify first@with@marks"), 1);
    EXPECT_EQ(std::count(side_.calls.begin(), side_.calls.end(), "notify second"), 0);
    EXPECT_TRUE(store.notifications().empty());
}

// The game names the fishing run's notification by its Chinese text in both languages; the
// player reads it in theirs when it comes due, and other texts as they were asked for.
TEST_F(CommandHostTest, TheFishingNotificationIsShownInThePlayersLanguage) {
    for (const auto& [code, want] :
         {std::pair<std::string, std::string>{"ja", "notify 钓鱼结束了喵！"},
          {"en", "notify Fishing's done, meow!"}}) {
        SCOPED_TRACE(code);
        // A side of its own for each language keeps the counts apart. It hides nothing the test
        // needs, as the background handler is not called here.
        RecordingSide side;
        HostStore store(":memory:");
        config_.language = [code = code] { return code; };
        CommandHost host(store, side, config_);
        host.perform("startNotification@60@钓鱼结束了喵！");
        host.perform("startNotification@60@other");
        // The clock lands exactly on the due time, so a notification is due at that second and not
        // one later.
        now_ += 60;
        host.pollNotifications();
        EXPECT_EQ(std::count(side.calls.begin(), side.calls.end(), want), 1);
        EXPECT_EQ(std::count(side.calls.begin(), side.calls.end(), "notify other"), 1);
    }
}

TEST_F(CommandHostTest, SavePhotoTakesOnlyBareNames) {
    fs::create_directories(dir_ + "/res");
    // The unnamed stream closes at the end of the statement, so the picture is complete before the
    // host copies it.
    std::ofstream(dir_ + "/res/image_file_3.png") << "png";
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    // A name must be the fixed prefix, at least one digit and the ending, with nothing before,
    // between or after. That rules out folders, a sign, a longer ending and a second argument.
    const char* refused[] = {"savePhoto@../x.png",
                             "savePhoto@image_file_1.png/..",
                             "savePhoto@a/image_file_1.png",
                             "savePhoto@image_file_.png",
                             "savePhoto@image_file_1.pngx",
                             "savePhoto@/image_file_1.png",
                             "savePhoto@image_file_-1.png",
                             "savePhoto@image_file_1.png@x",
                             "savePhoto@"};
    for (const char* c : refused) {
        host.perform(c);
        // A refused name must not even create the pictures folder.
        EXPECT_FALSE(fs::exists(config_.picturesDir)) << c;
    }
    // The name passes the check but resourcePath answers with an empty string, so there is nothing
    // to copy.
    host.perform("savePhoto@image_file_9.png");  // valid name, not in the resources
    EXPECT_FALSE(fs::exists(config_.picturesDir + "/image_file_9.png"));
    host.perform("savePhoto@image_file_3.png");
    std::ifstream saved(config_.picturesDir + "/image_file_3.png");
    std::string content;
    saved >> content;
    EXPECT_EQ(content, "png");
}

TEST_F(CommandHostTest, OpensOnlyAddressesItBuilds) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    struct Case {
        const char* command;
        const char* opened;  // nullptr = refused
    };
    // A mail address contains the separator itself, so it takes the first two fields, followed by
    // subject and body; with only a subject the command is refused. Texts are percent-encoded byte
    // by byte, so a space becomes %20 and an ampersand %26, which keeps it from starting a new
    // parameter. Facebook takes the text first and the address second.
    const Case cases[] = {
        {"url@https://www.tidemew.example/faq", "https://www.tidemew.example/faq"},
        {"url@http://a.example/x?y=1", "http://a.example/x?y=1"},
        {"url@file:///etc/passwd", nullptr},
        {"url@javascript:alert(1)", nullptr},
        {"url@-https://a.example", nullptr},
        {"url@https://a.example/x y", nullptr},
        {"url@https://", nullptr},
        {"url@", nullptr},
        {"mail@support@tidemew.example@Tidemew 客服:@ ",
         "mailto:support@tidemew.example?subject=Tidemew%20%E5%AE%A2%E6%9C%8D%3A&body=%20"},
        {"mail@x;rm -rf@evil.example@s@b", nullptr},
        {"mail@support@tidemew.example@only-subject", nullptr},
        {"twitter@a b\n@", "https://share.tidemew.example/twitter?text=a%20b%0A"},
        {"facebook@hi@https://apps.tidemew.example/iphone",
         "https://share.tidemew.example/facebook?u=https%3A%2F%2Fapps.tidemew.example%2Fiphone"
         "&quote=hi"},
        {"line@x&y=1", "https://share.tidemew.example/line?text=x%26y%3D1"},
        // Control characters (C0, C1), marks that turn the text's direction, broken UTF-8 and
        // addresses longer than 2048 bytes are refused.
        {"url@https://a.example/\x01", nullptr},
        {"url@https://a.example/\xC2\x85next", nullptr},
        {"url@https://a.example/\xC2\x9B", nullptr},
        {"url@https://a.example/\xE2\x80\xAEgnp.exe", nullptr},
        {"url@https://a.example/\xE2\x81\xA6x", nullptr},
        {"url@https://a.example/\xD8\x9Cx", nullptr},
        {"url@https://a.example/\xE2\x80\x8Fx", nullptr},
        {"url@https://a.example/\xFF", nullptr},
        {"url@https://a.example/\xC0\xAF", nullptr},
        {"url@https://a.example/\xE7\x8C\xAB", "https://a.example/\xE7\x8C\xAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The side is shared by all cases, so the list is emptied to make one entry mean this
        // command.
        side_.opened.clear();
        host.perform(c.command);
        if (!c.opened) {
            EXPECT_TRUE(side_.opened.empty());
            continue;
        }
        ASSERT_EQ(side_.opened.size(), 1u);
        // The address is one element of an argument list, so it reaches the opener whole and no
        // shell splits or interprets it.
        EXPECT_EQ(side_.opened[0], (std::vector<std::string>{"xdg-open", c.opened}));
    }
}

TEST_F(CommandHostTest, AddressesLongerThan2048BytesAreRefusedAndLoggedShort) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    const std::string base = "https://a.example/";
    // The filling makes the address exactly 2048 bytes long, the greatest length still accepted.
    host.perform("url@" + base + std::string(2048 - base.size(), 'x'));
    EXPECT_EQ(side_.opened.size(), 1u);
    // Only the calls are cleared. The opened list keeps its one entry, so a size of 1 after the
    // next command means nothing was added.
    side_.calls.clear();
    host.perform("url@" + base + std::string(300 * 1024, 'x'));
    EXPECT_EQ(side_.opened.size(), 1u);
    ASSERT_EQ(side_.calls.size(), 1u);
    EXPECT_EQ(side_.calls[0].rfind("log address refused: ", 0), 0u);
    // The log entry must not carry the 300 KB address in full.
    EXPECT_LT(side_.calls[0].size(), 400u);
}

// A saved picture never writes through a link planted at its name; a folder there is refused.
TEST_F(CommandHostTest, SavePhotoReplacesWhatStandsAtTheNameWithoutFollowingLinks) {
    fs::create_directories(dir_ + "/res");
    std::ofstream(dir_ + "/res/image_file_3.png") << "png";
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    const std::string target = config_.picturesDir + "/image_file_3.png";
    const std::string outside = dir_ + "/outside";
    struct Case {
        const char* what;
        // Puts one kind of obstacle at the target name. It runs after the folders are reset, since
        // a link needs its parent folder to exist.
        std::function<void()> plant;
        bool saved;
    };
    const Case cases[] = {
        {"a link to a file",
         [&] {
             std::ofstream(outside) << "mine";
             fs::create_symlink(outside, target);
         },
         true},
        {"a link to a folder",
         [&] {
             fs::create_directories(outside);
             fs::create_symlink(outside, target);
         },
         true},
        {"a dangling link", [&] { fs::create_symlink(outside + "/none", target); }, true},
        {"an older picture", [&] { std::ofstream(target) << "old"; }, true},
        {"a folder", [&] { fs::create_directories(target + "/inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a link takes away the link and not what it points to, so both places are
        // cleared separately.
        fs::remove_all(config_.picturesDir);
        fs::remove_all(outside);
        fs::create_directories(config_.picturesDir);
        c.plant();
        // Taken before the command, because only the first case has a file whose content must
        // survive. In the others there is none to read.
        const bool outsideWasFile = fs::is_regular_file(outside);
        host.perform("savePhoto@image_file_3.png");
        if (outsideWasFile) {
            std::ifstream kept(outside);
            std::string mine;
            kept >> mine;
            EXPECT_EQ(mine, "mine");
        }
        // A copy that followed the link to a folder would have put the picture inside it, under
        // its own name.
        EXPECT_FALSE(fs::exists(outside + "/image_file_3.png"));
        // The link itself must be gone, replaced by a regular file.
        EXPECT_EQ(fs::is_symlink(target), false);
        EXPECT_EQ(fs::is_regular_file(target), c.saved);
        if (!c.saved) {
            // The refused folder keeps its content, so the host must not clear the name before it
            // knows what stands there.
            EXPECT_TRUE(fs::exists(target + "/inside"));
        } else {
            std::ifstream saved(target);
            std::string content;
            saved >> content;
            EXPECT_EQ(content, "png");
        }
        // Nothing but the picture is left in the folder (no temporary file).
        EXPECT_EQ(
            std::distance(fs::directory_iterator(config_.picturesDir), fs::directory_iterator()),
            1);
    }
}

TEST_F(CommandHostTest, ExitRunsTheBackgroundHandlerFirst) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    host.perform("ExitAd");
    // The question comes first and the background handler runs before the exit, while there is
    // still an app to run it.
    EXPECT_EQ(side_.calls, (std::vector<std::string>{"ask", "background", "exit"}));
}

TEST_F(CommandHostTest, ExitAnsweredNoChangesNothing) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    side_.answerYes = false;
    host.perform("ExitAd");
    // After a no neither the background handler nor the exit may appear. The refusal is only
    // logged.
    EXPECT_EQ(side_.calls, (std::vector<std::string>{"ask", "log ExitAd: the player stays"}));
}

TEST_F(CommandHostTest, DialogsRecordsAndUnknownCommands) {
    HostStore store(":memory:");
    CommandHost host(store, side_, config_);
    // The second argument decides: with the title "command" the text is carried out as a command,
    // with another title, here an empty one, it is shown as a dialog.
    host.messageBox("故事已重置。", "");
    host.messageBox("getPoint", "command");
    host.messageBox("gaView@index", "command");
    host.messageBox("getKiip@Got all rods", "command");
    host.messageBox("setAchievement@GotHearts10@100@no", "command");
    host.messageBox("launchMissiles@now", "command");
    // The title is recorded before the text, the reverse of the argument order, so the empty title
    // leaves two spaces in a row.
    EXPECT_EQ(side_.calls[0], "dialog  | 故事已重置。");
    EXPECT_EQ(side_.calls[1], "answer");
    EXPECT_EQ(side_.calls.back(), "log unknown command: launchMissiles@now");
    // These two commands only leave an event, made of the name and everything after the first
    // mark, spaces included.
    EXPECT_EQ(store.events(), (std::vector<std::pair<std::string, std::string>>{
                                  {"gaView", "index"}, {"getKiip", "Got all rods"}}));
    ASSERT_EQ(store.achievements().size(), 1u);
    // The last field was "no". The restart test sends "show" and gets true.
    EXPECT_FALSE(store.achievements()[0].shown);
}

TEST(HostAddress, ParseCount) {
    EXPECT_EQ(parseCount("0"), 0);
    // Leading zeros are skipped and the number stays decimal, not octal.
    EXPECT_EQ(parseCount("0042"), 42);
    // Too many digits give the greatest value instead of a failure, so a caller can tell a huge
    // count from a malformed one.
    EXPECT_EQ(parseCount("99999999999999999999"), INT64_MAX);
    // Only digits are accepted: no sign, no space on either side, no exponent and no hexadecimal
    // form. An empty text is not taken as 0.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1e3", "0x10"}) {
        EXPECT_FALSE(parseCount(bad).has_value()) << bad;
    }
}

TEST(HostAddress, PhotoNames) {
    EXPECT_TRUE(isPhotoName("image_file_1.png"));
    EXPECT_TRUE(isPhotoName("image_file_120.png"));
    // The ending is compared with its case, and a letter after the digits spoils the name.
    for (const char* bad : {"../x.png", "image_file_1.png/..", "a/image_file_1.png",
                            "image_file_.png", "image_file_1.PNG", "image_file_1a.png", ""}) {
        EXPECT_FALSE(isPhotoName(bad)) << bad;
    }
}

}  // namespace
}  // namespace tidemew::host
