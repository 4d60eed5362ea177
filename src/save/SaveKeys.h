#pragma once
#include <cstdint>
#include <string>

// Every key of the game's persistent store is spelled here and nowhere else.
// Missing integer keys read 0 and missing text keys "", which is the fresh-install state.
namespace tidemew::save {

// --- key names ---
namespace key {
// Settings: 0 on, 1 off.
inline const char* bgm() {
    return "bgm";
}
inline const char* se() {
    return "se";
}
inline const char* notice() {
    return "notice";
}
// The player's language: "en" for English; anything else, or nothing, is "ja" (the Chinese texts).
inline const char* languageStr() {
    return "languageStr";
}
// Fishing run and the catch on screen.
inline const char* timerTimeNew() {
    return "timerTimeNew";
}
inline const char* localTimeNum() {
    return "localTimeNum";
}
inline const char* lastTimerSettingNew() {
    return "lastTimerSettingNew";
}
inline const char* localPauseTimeNum() {
    return "localPauseTimeNum";
}
inline const char* fishInfoStr() {
    return "fishInfoStr";
}
// The highest elapsed second of the running timer whose catch moment was already accounted for.
inline const char* timerAccountedNum() {
    return "timerAccountedNum";
}
// The slots whose catch has dried, in the form of "fishInfoStr" ("0=0" for the others).
inline const char* himonoInfoStr() {
    return "himonoInfoStr";
}
inline const char* firstHowto() {
    return "firstHowto";
}
inline const char* coinNum() {
    return "coinNum";
}
inline const char* totalFishNum() {
    return "totalFishNum";
}
// Fish records by fish row.
std::string fishHave(int fish);
std::string fishTotal(int fish);
std::string fishFished(int fish);
std::string fishView(int fish);
// Items in use and owned, by row.
inline const char* esaNum() {
    return "esaNum";
}
inline const char* saoNum() {
    return "saoNum";
}
std::string selectEsa(int row);
std::string selectSao(int row);
std::string selectSpecial(int row);
// Story, by character 1-5.
inline const char* scriptNumber() {
    return "scriptNumber";
}
inline const char* hartNum() {
    return "hartNum";
}
std::string hartChara(int chara);
std::string hartCharaTotal(int chara);
inline const char* hartCharaCopyFlg() {
    return "hartCharaCopyFlg";
}
std::string storyClear(int chara);
std::string storyClearTotal(int chara);
inline const char* numberOfAllClear() {
    return "NumberOfAllClear";
}
std::string nowMission(int chara);
// Mission slot 0-2 of a character: the fish row asked for and how many.
std::string missionFish(int chara, int slot);
std::string missionFishTarget(int chara, int slot);
// "achievement_" + the host's achievement name.
std::string achievement(const std::string& name);
}  // namespace key

// The value an achievement key holds once it has been reported to the host.
constexpr int32_t kAchievementReported = 100;

// --- generic access ---
int32_t getInt(const std::string& key);
void setInt(const std::string& key, int32_t value);
std::string getText(const std::string& key);
void setText(const std::string& key, const std::string& value);
// Adds with saturation and stores the result, which it returns.
int32_t addInt(const std::string& key, int64_t delta);

// a + b clamped to the 32-bit range: counters stop at the limits instead of wrapping.
int32_t addSaturating(int32_t a, int64_t b);

// Calendar times are kept as their low 32 bits and read back as the instant nearest to now with
// those bits, so they stay right after January 2038 (when they wrap negative) and after 2106.
// 0 stays 0: it is what a time that was never written reads as.
int64_t timeFromStored(int32_t stored, int64_t now);
int32_t timeToStored(int64_t seconds);
int64_t readTime(const std::string& key);
void writeTime(const std::string& key, int64_t seconds);

// --- typed accessors ---
int32_t bgm();
void setBgm(int32_t v);
int32_t se();
void setSe(int32_t v);
int32_t notice();
void setNotice(int32_t v);
// The language code every screen keeps: "en" when the player chose English, else "ja".
std::string languageCode();
// Stores the choice; only "ja" and "en" are kept (anything else is ignored and returns false).
bool setLanguageCode(const std::string& code);
bool isLanguageCode(const std::string& code);

int32_t timerTimeNew();
void setTimerTimeNew(int32_t seconds);
int64_t localTimeNum();
void setLocalTimeNum(int64_t seconds);
int32_t lastTimerSettingNew();
void setLastTimerSettingNew(int32_t seconds);
int64_t localPauseTimeNum();
void setLocalPauseTimeNum(int64_t seconds);
std::string fishInfoStr();
void setFishInfoStr(const std::string& text);
int32_t timerAccountedNum();
void setTimerAccountedNum(int32_t seconds);
std::string himonoInfoStr();
void setHimonoInfoStr(const std::string& text);
int32_t firstHowto();
void setFirstHowto(int32_t v);
int32_t coinNum();
void setCoinNum(int32_t v);
int32_t addCoinNum(int64_t delta);
int32_t totalFishNum();
void setTotalFishNum(int32_t v);
int32_t addTotalFishNum(int64_t delta);

int32_t fishHave(int fish);
void setFishHave(int fish, int32_t v);
int32_t addFishHave(int fish, int64_t delta);
int32_t fishTotal(int fish);
void setFishTotal(int fish, int32_t v);
int32_t addFishTotal(int fish, int64_t delta);
int32_t fishFished(int fish);
void setFishFished(int fish, int32_t v);
int32_t fishView(int fish);
void setFishView(int fish, int32_t v);

int32_t esaNum();
void setEsaNum(int32_t row);
int32_t saoNum();
void setSaoNum(int32_t row);
int32_t selectEsa(int row);
void setSelectEsa(int row, int32_t v);
int32_t selectSao(int row);
void setSelectSao(int row, int32_t v);
int32_t selectSpecial(int row);
void setSelectSpecial(int row, int32_t v);

int32_t scriptNumber();
void setScriptNumber(int32_t v);
int32_t hartNum();
void setHartNum(int32_t v);
int32_t addHartNum(int64_t delta);
int32_t hartChara(int chara);
void setHartChara(int chara, int32_t v);
int32_t addHartChara(int chara, int64_t delta);
int32_t hartCharaTotal(int chara);
void setHartCharaTotal(int chara, int32_t v);
int32_t addHartCharaTotal(int chara, int64_t delta);
int32_t hartCharaCopyFlg();
void setHartCharaCopyFlg(int32_t v);
int32_t storyClear(int chara);
void setStoryClear(int chara, int32_t v);
int32_t storyClearTotal(int chara);
void setStoryClearTotal(int chara, int32_t v);
int32_t addStoryClearTotal(int chara, int64_t delta);
int32_t numberOfAllClear();
void setNumberOfAllClear(int32_t v);
int32_t addNumberOfAllClear(int64_t delta);
int32_t nowMission(int chara);
void setNowMission(int chara, int32_t v);
int32_t missionFish(int chara, int slot);
void setMissionFish(int chara, int slot, int32_t fish);
int32_t missionFishTarget(int chara, int slot);
void setMissionFishTarget(int chara, int slot, int32_t count);

int32_t achievement(const std::string& name);
bool isAchievementReported(const std::string& name);
void setAchievementReported(const std::string& name);

}  // namespace tidemew::save
