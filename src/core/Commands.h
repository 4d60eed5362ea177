#pragma once
#include <cstdint>
#include <string>

// The host command channel: every command text the game sends is formatted here.
// A command is a verb followed by "@"-introduced arguments, sent through the engine's message
// box with the title "command". The formatters are pure; send() and dialog() do the sending.
namespace tidemew::cmd {

// The text of the end-of-fishing notification.
constexpr const char* kNotificationText = "钓鱼结束了喵！";
constexpr const char* kNotificationTextEnglish = "The cat is done fishing, meow!";

// Texts of "getKiip@", sent right after the matching achievement.
constexpr const char* kKiipManyFishes = "Got many fishes";
constexpr const char* kKiipAllFishes = "Got all fishes";
constexpr const char* kKiipManyHearts = "Got many hearts";
constexpr const char* kKiipAllBaits = "Got all baits";
constexpr const char* kKiipAllRods = "Got all rods";

void send(const std::string& command);
// A dialog for the player (any title but "command").
void dialog(const std::string& title, const std::string& text);

// --- cans ---
std::string getPoint();
std::string usePoint(const std::string& price);
std::string addPoint(const std::string& cans);
std::string addPoint(int32_t cans);
std::string checkPoint();
std::string checkCpi2Point();
std::string checkContactPoint();

// --- advertising and offer walls ---
// "%f": six digits after the point.
std::string glScale(float scale);
std::string initAd();
std::string iconAd(int shown);
std::string exitAd();
std::string cpiAd();
std::string cpi3Ad();
std::string cpi4Ad();

// --- analytics ---
std::string gaView(const std::string& screen);
std::string gaViewStory(int chara);
std::string gaViewStoryEnd(int chara);
std::string gaViewHowto(int category);
std::string gaViewWallpaperDl(int number);
// kind is "esa", "sao" or "special"; row the bought row index.
std::string gaEvent(const std::string& kind, int row);

// --- achievements and leaderboards ---
std::string setAchievement(const std::string& name, bool show);
std::string setLeaderboard(const std::string& board, int32_t score);
std::string getKiip(const std::string& text);
// Reports an achievement once: does nothing when its key already holds 100; otherwise sends
// "setAchievement@" and stores 100. Returns whether it was sent.
bool reportAchievement(const std::string& name, bool show);

// --- notifications, sharing, mail, web, photos ---
std::string startNotification(int seconds, const std::string& text);
std::string stopNotification(const std::string& text);
// The share text: fish count, then the iPhone and Android short links, each line ended by "\n".
std::string shareText(int32_t totalFish, const std::string& languageCode);
std::string twitter(const std::string& share);
std::string facebook(const std::string& share);
std::string line(const std::string& share);
// To the support address (which itself holds one "@").
std::string mail(const std::string& subject, const std::string& body);
std::string url(const std::string& address);
std::string savePhoto(int number);

}  // namespace tidemew::cmd
