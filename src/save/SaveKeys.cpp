#include "save/SaveKeys.h"

#include <cstdio>
#include <limits>

#include "engine/Engine.h"
#include "engine/TimeMath.h"

namespace tidemew::save {

namespace {

std::string indexed(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::string indexed2(const char* pattern, int a, int b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

}  // namespace

namespace key {
std::string fishHave(int fish) {
    return indexed("fish_have_%d", fish);
}
std::string fishTotal(int fish) {
    return indexed("fish_total_%d", fish);
}
std::string fishFished(int fish) {
    return indexed("fish_fished_%d", fish);
}
std::string fishView(int fish) {
    return indexed("fish_view_%d", fish);
}
std::string selectEsa(int row) {
    return indexed("select_esa_%d", row);
}
std::string selectSao(int row) {
    return indexed("select_sao_%d", row);
}
std::string selectSpecial(int row) {
    return indexed("select_special_%d", row);
}
std::string hartChara(int chara) {
    return indexed("hartChara%dNum", chara);
}
std::string hartCharaTotal(int chara) {
    return indexed("hartCharaTotal%dNum", chara);
}
std::string storyClear(int chara) {
    return indexed("story%dClearNum", chara);
}
std::string storyClearTotal(int chara) {
    return indexed("story%dClearTotalNum", chara);
}
std::string nowMission(int chara) {
    return indexed("nowMission%dNum", chara);
}
std::string missionFish(int chara, int slot) {
    return indexed2("mission%dFish%dNum", chara, slot);
}
std::string missionFishTarget(int chara, int slot) {
    return indexed2("mission%dFish%dTargetNum", chara, slot);
}
std::string achievement(const std::string& name) {
    return "achievement_" + name;
}
}  // namespace key

int32_t getInt(const std::string& key) {
    return eng::store().getInt(key);
}
void setInt(const std::string& key, int32_t value) {
    eng::store().setInt(key, value);
}
std::string getText(const std::string& key) {
    return eng::store().getText(key);
}
void setText(const std::string& key, const std::string& value) {
    eng::store().setText(key, value);
}

int32_t addInt(const std::string& key, int64_t delta) {
    int32_t value = addSaturating(getInt(key), delta);
    setInt(key, value);
    return value;
}

int32_t addSaturating(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // b is clamped first so that a + b cannot overflow 64 bits either.
    if (b > hi - lo) b = hi - lo;
    if (b < lo - hi) b = lo - hi;
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > hi) return static_cast<int32_t>(hi);
    if (sum < lo) return static_cast<int32_t>(lo);
    return static_cast<int32_t>(sum);
}

int64_t timeFromStored(int32_t stored, int64_t now) {
    if (stored == 0) return 0;
    return eng::timemath::fromStored(stored, now);
}

int32_t timeToStored(int64_t seconds) {
    return eng::timemath::toStored(seconds);
}

int64_t readTime(const std::string& key) {
    return timeFromStored(getInt(key), eng::clock().now());
}
void writeTime(const std::string& key, int64_t seconds) {
    setInt(key, timeToStored(seconds));
}

int32_t bgm() {
    return getInt(key::bgm());
}
void setBgm(int32_t v) {
    setInt(key::bgm(), v);
}
int32_t se() {
    return getInt(key::se());
}
void setSe(int32_t v) {
    setInt(key::se(), v);
}
int32_t notice() {
    return getInt(key::notice());
}
void setNotice(int32_t v) {
    setInt(key::notice(), v);
}

int32_t timerTimeNew() {
    return getInt(key::timerTimeNew());
}
void setTimerTimeNew(int32_t seconds) {
    setInt(key::timerTimeNew(), seconds);
}
bool isLanguageCode(const std::string& code) {
    return code == "ja" || code == "en";
}
std::string languageCode() {
    return getText(key::languageStr()) == "en" ? "en" : "ja";
}
bool setLanguageCode(const std::string& code) {
    if (!isLanguageCode(code)) return false;
    setText(key::languageStr(), code);
    return true;
}
int64_t localTimeNum() {
    return readTime(key::localTimeNum());
}
void setLocalTimeNum(int64_t seconds) {
    writeTime(key::localTimeNum(), seconds);
}
int32_t lastTimerSettingNew() {
    return getInt(key::lastTimerSettingNew());
}
void setLastTimerSettingNew(int32_t seconds) {
    setInt(key::lastTimerSettingNew(), seconds);
}
int64_t localPauseTimeNum() {
    return readTime(key::localPauseTimeNum());
}
void setLocalPauseTimeNum(int64_t seconds) {
    writeTime(key::localPauseTimeNum(), seconds);
}
std::string fishInfoStr() {
    return getText(key::fishInfoStr());
}
void setFishInfoStr(const std::string& text) {
    setText(key::fishInfoStr(), text);
}
int32_t timerAccountedNum() {
    return getInt(key::timerAccountedNum());
}
void setTimerAccountedNum(int32_t seconds) {
    setInt(key::timerAccountedNum(), seconds);
}
std::string himonoInfoStr() {
    return getText(key::himonoInfoStr());
}
void setHimonoInfoStr(const std::string& text) {
    setText(key::himonoInfoStr(), text);
}
int32_t firstHowto() {
    return getInt(key::firstHowto());
}
void setFirstHowto(int32_t v) {
    setInt(key::firstHowto(), v);
}
int32_t coinNum() {
    return getInt(key::coinNum());
}
void setCoinNum(int32_t v) {
    setInt(key::coinNum(), v);
}
int32_t addCoinNum(int64_t delta) {
    return addInt(key::coinNum(), delta);
}
int32_t totalFishNum() {
    return getInt(key::totalFishNum());
}
void setTotalFishNum(int32_t v) {
    setInt(key::totalFishNum(), v);
}
int32_t addTotalFishNum(int64_t delta) {
    return addInt(key::totalFishNum(), delta);
}

int32_t fishHave(int fish) {
    return getInt(key::fishHave(fish));
}
void setFishHave(int fish, int32_t v) {
    setInt(key::fishHave(fish), v);
}
int32_t addFishHave(int fish, int64_t delta) {
    return addInt(key::fishHave(fish), delta);
}
int32_t fishTotal(int fish) {
    return getInt(key::fishTotal(fish));
}
void setFishTotal(int fish, int32_t v) {
    setInt(key::fishTotal(fish), v);
}
int32_t addFishTotal(int fish, int64_t delta) {
    return addInt(key::fishTotal(fish), delta);
}
int32_t fishFished(int fish) {
    return getInt(key::fishFished(fish));
}
void setFishFished(int fish, int32_t v) {
    setInt(key::fishFished(fish), v);
}
int32_t fishView(int fish) {
    return getInt(key::fishView(fish));
}
void setFishView(int fish, int32_t v) {
    setInt(key::fishView(fish), v);
}

int32_t esaNum() {
    return getInt(key::esaNum());
}
void setEsaNum(int32_t row) {
    setInt(key::esaNum(), row);
}
int32_t saoNum() {
    return getInt(key::saoNum());
}
void setSaoNum(int32_t row) {
    setInt(key::saoNum(), row);
}
int32_t selectEsa(int row) {
    return getInt(key::selectEsa(row));
}
void setSelectEsa(int row, int32_t v) {
    setInt(key::selectEsa(row), v);
}
int32_t selectSao(int row) {
    return getInt(key::selectSao(row));
}
void setSelectSao(int row, int32_t v) {
    setInt(key::selectSao(row), v);
}
int32_t selectSpecial(int row) {
    return getInt(key::selectSpecial(row));
}
void setSelectSpecial(int row, int32_t v) {
    setInt(key::selectSpecial(row), v);
}

int32_t scriptNumber() {
    return getInt(key::scriptNumber());
}
void setScriptNumber(int32_t v) {
    setInt(key::scriptNumber(), v);
}
int32_t hartNum() {
    return getInt(key::hartNum());
}
void setHartNum(int32_t v) {
    setInt(key::hartNum(), v);
}
int32_t addHartNum(int64_t delta) {
    return addInt(key::hartNum(), delta);
}
int32_t hartChara(int chara) {
    return getInt(key::hartChara(chara));
}
void setHartChara(int chara, int32_t v) {
    setInt(key::hartChara(chara), v);
}
int32_t addHartChara(int chara, int64_t delta) {
    return addInt(key::hartChara(chara), delta);
}
int32_t hartCharaTotal(int chara) {
    return getInt(key::hartCharaTotal(chara));
}
void setHartCharaTotal(int chara, int32_t v) {
    setInt(key::hartCharaTotal(chara), v);
}
int32_t addHartCharaTotal(int chara, int64_t delta) {
    return addInt(key::hartCharaTotal(chara), delta);
}
int32_t hartCharaCopyFlg() {
    return getInt(key::hartCharaCopyFlg());
}
void setHartCharaCopyFlg(int32_t v) {
    setInt(key::hartCharaCopyFlg(), v);
}
int32_t storyClear(int chara) {
    return getInt(key::storyClear(chara));
}
void setStoryClear(int chara, int32_t v) {
    setInt(key::storyClear(chara), v);
}
int32_t storyClearTotal(int chara) {
    return getInt(key::storyClearTotal(chara));
}
void setStoryClearTotal(int chara, int32_t v) {
    setInt(key::storyClearTotal(chara), v);
}
int32_t addStoryClearTotal(int chara, int64_t delta) {
    return addInt(key::storyClearTotal(chara), delta);
}
int32_t numberOfAllClear() {
    return getInt(key::numberOfAllClear());
}
void setNumberOfAllClear(int32_t v) {
    setInt(key::numberOfAllClear(), v);
}
int32_t addNumberOfAllClear(int64_t delta) {
    return addInt(key::numberOfAllClear(), delta);
}
int32_t nowMission(int chara) {
    return getInt(key::nowMission(chara));
}
void setNowMission(int chara, int32_t v) {
    setInt(key::nowMission(chara), v);
}
int32_t missionFish(int chara, int slot) {
    return getInt(key::missionFish(chara, slot));
}
void setMissionFish(int chara, int slot, int32_t fish) {
    setInt(key::missionFish(chara, slot), fish);
}
int32_t missionFishTarget(int chara, int slot) {
    return getInt(key::missionFishTarget(chara, slot));
}
void setMissionFishTarget(int chara, int slot, int32_t count) {
    setInt(key::missionFishTarget(chara, slot), count);
}

int32_t achievement(const std::string& name) {
    return getInt(key::achievement(name));
}
bool isAchievementReported(const std::string& name) {
    return achievement(name) == kAchievementReported;
}
void setAchievementReported(const std::string& name) {
    setInt(key::achievement(name), kAchievementReported);
}

}  // namespace tidemew::save
