/*
 * Builds the command strings for the host and passes them to the engine's message box. Most
 * functions here only join a verb and its arguments and have no effect until the caller gives the
 * result to send. reportAchievement is the exception: it formats, sends and records the report in
 * the save in one call.
 */
#include "core/Commands.h"

#include <cstdio>

#include "core/AppConfig.h"
#include "engine/Engine.h"
#include "save/SaveKeys.h"

namespace tidemew::cmd {

namespace {

std::string withInt(const char* prefix, long long value) {
    return prefix + std::to_string(value);
}

}  // namespace

void send(const std::string& command) {
    // messageBox takes the text first and the title second, the reverse of dialog's own
    // parameters.
    eng::messageBox(command, "command");
}
void dialog(const std::string& title, const std::string& text) {
    eng::messageBox(text, title);
}

std::string getPoint() {
    return "getPoint";
}
std::string usePoint(const std::string& price) {
    return "usePoint@" + price;
}
std::string addPoint(const std::string& cans) {
    return "addPoint@" + cans;
}
std::string addPoint(int32_t cans) {
    return withInt("addPoint@", cans);
}
std::string checkPoint() {
    return "checkPoint";
}
std::string checkCpi2Point() {
    return "checkCpi2Point";
}
std::string checkContactPoint() {
    return "checkContactPoint";
}

std::string glScale(float scale) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "glScale@%f", static_cast<double>(scale));
    return buf;
}
std::string initAd() {
    return "initAd";
}
std::string iconAd(int shown) {
    return withInt("iconAd@", shown);
}
std::string exitAd() {
    return "ExitAd";
}
std::string cpiAd() {
    return "cpiAd";
}
std::string cpi3Ad() {
    return "cpi3Ad";
}
std::string cpi4Ad() {
    return "cpi4Ad";
}

std::string gaView(const std::string& screen) {
    return "gaView@" + screen;
}
std::string gaViewStory(int chara) {
    return withInt("gaView@story_", chara);
}
std::string gaViewStoryEnd(int chara) {
    return withInt("gaView@story_end_", chara);
}
std::string gaViewHowto(int category) {
    return withInt("gaView@howto_", category);
}
std::string gaViewWallpaperDl(int number) {
    return withInt("gaView@wallpaper_dl_", number);
}
std::string gaEvent(const std::string& kind, int row) {
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // during the call. Kind "esa" and row 3 give "gaEvent@esa@buy@item@3".
    return withInt(("gaEvent@" + kind + "@buy@item@").c_str(), row);
}

std::string setAchievement(const std::string& name, bool show) {
    return "setAchievement@" + name + (show ? "@100@show" : "@100@no");
}
std::string setLeaderboard(const std::string& board, int32_t score) {
    return withInt(("setLeaderboard@" + board + "@").c_str(), score);
}
std::string getKiip(const std::string& text) {
    return "getKiip@" + text;
}

bool reportAchievement(const std::string& name, bool show) {
    // The saved mark is checked first and written only after the send, so an exception from send
    // would leave the achievement unmarked and a later call would try again. The return value lets
    // a caller react to the first report alone.
    if (save::isAchievementReported(name)) return false;
    send(setAchievement(name, show));
    save::setAchievementReported(name);
    return true;
}

std::string startNotification(int seconds, const std::string& text) {
    return withInt("startNotification@", seconds) + "@" + text;
}
std::string stopNotification(const std::string& text) {
    return "stopNotification@" + text;
}

std::string shareText(int32_t totalFish, const std::string& languageCode) {
    // Any code other than "en" gets the Chinese text.
    if (languageCode == "en")
        return "I've caught " + std::to_string(totalFish) + " fish! #Tidemew\n[iPhone] " +
               config::kIphoneShortUrl + "\n[Android] " + config::kAndroidShortUrl + "\n";
    return "鱼一共钓了 " + std::to_string(totalFish) + "条！#Tidemew\n【iPhone】" +
           config::kIphoneShortUrl + "\n【Android】" + config::kAndroidShortUrl + "\n";
}
std::string twitter(const std::string& share) {
    // The trailing "@" leaves the last argument empty; facebook puts the store address in that
    // place.
    return "twitter@" + share + "@";
}
std::string facebook(const std::string& share) {
    return "facebook@" + share + "@" + config::kIphoneStoreUrl;
}
std::string line(const std::string& share) {
    return "line@" + share;
}
std::string mail(const std::string& subject, const std::string& body) {
    // Starting from a std::string is necessary, since two plain character pointers cannot be
    // joined with +.
    return std::string("mail@") + config::kSupportMail + "@" + subject + "@" + body;
}
std::string url(const std::string& address) {
    return "url@" + address;
}
std::string savePhoto(int number) {
    return withInt("savePhoto@image_file_", number) + ".png";
}

}  // namespace tidemew::cmd
