/*
 * Pins the exact text that the cmd functions build for the host: a verb, then its arguments,
 * separated by '@'. A table covers the plain commands, and two more tests cover sharing and mail,
 * whose arguments are long or contain the separator themselves. The comparisons are on whole
 * strings, so a change of order, number format or trailing separator fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "core/Commands.h"

namespace tidemew {
namespace {

// Each comparison adds 0 or 1, so the result is the number of separators, one less than the number
// of pieces.
size_t countAt(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '@';
    return n;
}

// The commands that carry arguments: how each argument is written into the text.
TEST(Commands, Formats) {
    struct Case {
        std::string got;
        std::string want;
    };
    // Floats are written with six decimals, so 1.0f / 3 becomes 0.333333. The flag of
    // setAchievement picks the last piece, show or no, and the 100 stays the same. addPoint
    // accepts text as well as a number, and a negative number keeps its sign.
    const Case cases[] = {
        {cmd::usePoint("0"), "usePoint@0"},
        {cmd::usePoint("3"), "usePoint@3"},
        {cmd::addPoint("5"), "addPoint@5"},
        {cmd::addPoint(-2), "addPoint@-2"},
        {cmd::glScale(2.0f), "glScale@2.000000"},
        {cmd::glScale(1.5f), "glScale@1.500000"},
        {cmd::glScale(1.0f / 3), "glScale@0.333333"},
        {cmd::iconAd(0), "iconAd@0"},
        {cmd::iconAd(1), "iconAd@1"},
        {cmd::gaView("story_top"), "gaView@story_top"},
        {cmd::gaViewStory(3), "gaView@story_3"},
        {cmd::gaViewStoryEnd(5), "gaView@story_end_5"},
        {cmd::gaViewHowto(2), "gaView@howto_2"},
        {cmd::gaViewWallpaperDl(12), "gaView@wallpaper_dl_12"},
        {cmd::gaEvent("esa", 4), "gaEvent@esa@buy@item@4"},
        {cmd::gaEvent("special", 0), "gaEvent@special@buy@item@0"},
        {cmd::setAchievement("GotFishes300", true), "setAchievement@GotFishes300@100@show"},
        {cmd::setAchievement("GotHearts10", false), "setAchievement@GotHearts10@100@no"},
        {cmd::setLeaderboard("NumberOfHart3", 42), "setLeaderboard@NumberOfHart3@42"},
        {cmd::getKiip(cmd::kKiipAllRods), "getKiip@Got all rods"},
        {cmd::startNotification(1800, cmd::kNotificationText),
         "startNotification@1800@钓鱼结束了喵！"},
        {cmd::stopNotification(cmd::kNotificationText), "stopNotification@钓鱼结束了喵！"},
        {cmd::url("https://a.example/x"), "url@https://a.example/x"},
        {cmd::savePhoto(7), "savePhoto@image_file_7.png"},
    };
    // EXPECT rather than ASSERT, so one run lists every format that differs.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Commands, ShareTextAndItsThreeCommands) {
    std::string share = cmd::shareText(42, "ja");
    EXPECT_EQ(share, std::string("鱼一共钓了 42条！#Tidemew\n【iPhone】") +
                         config::kIphoneShortUrl + "\n【Android】" + config::kAndroidShortUrl +
                         "\n");
    // twitter ends with "@" and an empty argument; line has no argument after the text.
    EXPECT_EQ(cmd::twitter(share), "twitter@" + share + "@");
    // The store address is a second argument after the text, where twitter has an empty one.
    EXPECT_EQ(cmd::facebook(share), "facebook@" + share + "@" + config::kIphoneStoreUrl);
    EXPECT_EQ(cmd::line(share), "line@" + share);
    // This also proves that the share text and the short addresses in it hold no '@', since the
    // one found is the separator after the verb.
    EXPECT_EQ(countAt(cmd::line(share)), 1u);
}

TEST(Commands, MailCarriesFivePieces) {
    std::string mail = cmd::mail("Tidemew 客服:", " ");
    EXPECT_EQ(mail, std::string("mail@") + config::kSupportMail + "@Tidemew 客服:@ ");
    // The address brings its own '@', which a split cannot tell from a separator; that is why
    // three arguments make five pieces.
    EXPECT_EQ(countAt(config::kSupportMail), 1u);
    EXPECT_EQ(countAt(mail), 4u);  // verb, the address's two halves, subject, body
}

}  // namespace
}  // namespace tidemew
