#pragma once
#include <cstdint>

// The one table of the game's store keys. Each line gives:
//
//   shape    the typed accessors made for it (below), or KeyOnly / Named for a key whose
//            accessors are written by hand (save/SaveKeys.cpp)
//   get, Set the accessor's name and the rest of its setter's (and adder's) name
//   pattern  the key itself, or its printf pattern with one "%d" per index ("%s": a name)
//   first,   what each "%d" runs over (None when there is no index); Achievement names the
//   second   achievements the game reports
//   values   what the game writes there: the only values an imported save may hold
//
// save/SaveKeys.h makes the key names (save::key::get()) and the typed accessors from it, and the
// save transfer its import rules (transfer/SaveKeyRules.cpp), so a new key is one line here.
//
// Shapes: Plain int32 get/set; Adds also add (saturating); Time a calendar time, in seconds
// (kept as its low 32 bits); Text a text; Plain1 / Adds1 with one index, Plain2 with two.
// Missing integer keys read 0 and missing text keys "", which is the fresh-install state.
//
// Values: Flag 0 or 1 (the settings: 0 on, 1 off); Count 0 to the largest int; TimerSeconds
// 0 to 23:59:59; FishRow, EsaRow, SaoRow a row of that table; Time 0 to 2^40; Reported 0 or
// 100 and nothing between; Language "ja", "en" or ""; SlotText the catch on screen, one
// "fish=order" per slot joined by "+".
#define TIDEMEW_STORE_KEYS(KEY)                                                                 \
    KEY(Plain, bgm, Bgm, "bgm", None, None, Flag)                                               \
    KEY(Plain, se, Se, "se", None, None, Flag)                                                  \
    KEY(Plain, notice, Notice, "notice", None, None, Flag)                                      \
    /* The player's language: "en" for English; anything else, or nothing, is "ja". */          \
    KEY(KeyOnly, languageStr, LanguageStr, "languageStr", None, None, Language)                 \
    /* The fishing run and the catch on screen. */                                              \
    KEY(Plain, timerTimeNew, TimerTimeNew, "timerTimeNew", None, None, TimerSeconds)            \
    KEY(Plain, lastTimerSettingNew, LastTimerSettingNew, "lastTimerSettingNew", None, None,     \
        TimerSeconds)                                                                           \
    KEY(Time, localTimeNum, LocalTimeNum, "localTimeNum", None, None, Time)                     \
    KEY(Time, localPauseTimeNum, LocalPauseTimeNum, "localPauseTimeNum", None, None, Time)      \
    KEY(Text, fishInfoStr, FishInfoStr, "fishInfoStr", None, None, SlotText)                    \
    /* The slots whose catch has dried, in the form of "fishInfoStr" ("0=0" for the others). */ \
    KEY(Text, himonoInfoStr, HimonoInfoStr, "himonoInfoStr", None, None, SlotText)              \
    /* The highest elapsed second of the running timer whose catch moment was accounted for. */ \
    KEY(Plain, timerAccountedNum, TimerAccountedNum, "timerAccountedNum", None, None, Count)    \
    KEY(Plain, firstHowto, FirstHowto, "firstHowto", None, None, Flag)                          \
    KEY(Adds, coinNum, CoinNum, "coinNum", None, None, Count)                                   \
    KEY(Adds, totalFishNum, TotalFishNum, "totalFishNum", None, None, Count)                    \
    /* Fish records by fish row. */                                                             \
    KEY(Adds1, fishHave, FishHave, "fish_have_%d", FishRow, None, Count)                        \
    KEY(Adds1, fishTotal, FishTotal, "fish_total_%d", FishRow, None, Count)                     \
    KEY(Plain1, fishFished, FishFished, "fish_fished_%d", FishRow, None, Flag)                  \
    KEY(Plain1, fishView, FishView, "fish_view_%d", FishRow, None, Flag)                        \
    /* Items in use and owned, by row. */                                                       \
    KEY(Plain, esaNum, EsaNum, "esaNum", None, None, EsaRow)                                    \
    KEY(Plain, saoNum, SaoNum, "saoNum", None, None, SaoRow)                                    \
    KEY(Plain1, selectEsa, SelectEsa, "select_esa_%d", EsaRow, None, Flag)                      \
    KEY(Plain1, selectSao, SelectSao, "select_sao_%d", SaoRow, None, Flag)                      \
    KEY(Plain1, selectSpecial, SelectSpecial, "select_special_%d", SpecialRow, None, Flag)      \
    /* The story, by character. */                                                              \
    KEY(Plain, scriptNumber, ScriptNumber, "scriptNumber", None, None, Flag)                    \
    KEY(Adds, hartNum, HartNum, "hartNum", None, None, Count)                                   \
    KEY(Adds1, hartChara, HartChara, "hartChara%dNum", Chara, None, Count)                      \
    KEY(Adds1, hartCharaTotal, HartCharaTotal, "hartCharaTotal%dNum", Chara, None, Count)       \
    KEY(Plain, hartCharaCopyFlg, HartCharaCopyFlg, "hartCharaCopyFlg", None, None, Flag)        \
    KEY(Plain1, storyClear, StoryClear, "story%dClearNum", Chara, None, Flag)                   \
    KEY(Adds1, storyClearTotal, StoryClearTotal, "story%dClearTotalNum", Chara, None, Count)    \
    KEY(Adds, numberOfAllClear, NumberOfAllClear, "NumberOfAllClear", None, None, Count)        \
    KEY(Plain1, nowMission, NowMission, "nowMission%dNum", Chara, None, Flag)                   \
    /* A character's mission slot: the fish row asked for and how many. */                      \
    KEY(Plain2, missionFish, MissionFish, "mission%dFish%dNum", Chara, MissionSlot, FishRow)    \
    KEY(Plain2, missionFishTarget, MissionFishTarget, "mission%dFish%dTargetNum", Chara,        \
        MissionSlot, Count)                                                                     \
    /* "achievement_" + the host's achievement name: kAchievementReported once reported. */     \
    KEY(Named, achievement, Achievement, "achievement_%s", Achievement, None, Reported)

namespace tidemew::save {

// What an index of a key runs over.
enum class KeyIndex { None, FishRow, EsaRow, SaoRow, SpecialRow, Chara, MissionSlot, Achievement };
// What the game writes under a key.
enum class KeyValues {
    Flag,
    Count,
    TimerSeconds,
    FishRow,
    EsaRow,
    SaoRow,
    Time,
    Reported,
    Language,
    SlotText
};

// The story's characters are 1 to kCharacters; each has kMissionSlots mission slots from 0.
constexpr int kCharacters = 5;
constexpr int kMissionSlots = 3;
// The value an achievement key holds once it has been reported to the host.
constexpr int32_t kAchievementReported = 100;

// How many indexes a shape's key name takes (0, 1, 2, or S for a name), for making the key
// names: TIDEMEW_KEY_BY_INDEXES(PREFIX_, Adds1) is PREFIX_1.
#define TIDEMEW_KEY_INDEXES_Plain 0
#define TIDEMEW_KEY_INDEXES_Adds 0
#define TIDEMEW_KEY_INDEXES_Time 0
#define TIDEMEW_KEY_INDEXES_Text 0
#define TIDEMEW_KEY_INDEXES_KeyOnly 0
#define TIDEMEW_KEY_INDEXES_Plain1 1
#define TIDEMEW_KEY_INDEXES_Adds1 1
#define TIDEMEW_KEY_INDEXES_Plain2 2
#define TIDEMEW_KEY_INDEXES_Named S
#define TIDEMEW_KEY_JOIN_(a, b) a##b
#define TIDEMEW_KEY_JOIN(a, b) TIDEMEW_KEY_JOIN_(a, b)
#define TIDEMEW_KEY_BY_INDEXES(prefix, shape) TIDEMEW_KEY_JOIN(prefix, TIDEMEW_KEY_INDEXES_##shape)

struct StoreKeySpec {
    const char* pattern;
    KeyIndex first;
    KeyIndex second;
    KeyValues values;
};

#define TIDEMEW_STORE_KEY_SPEC(shape, get, Set, pattern, first, second, values) \
    {pattern, KeyIndex::first, KeyIndex::second, KeyValues::values},
// Every line of the table, in its order.
inline constexpr StoreKeySpec kStoreKeys[] = {TIDEMEW_STORE_KEYS(TIDEMEW_STORE_KEY_SPEC)};
#undef TIDEMEW_STORE_KEY_SPEC

}  // namespace tidemew::save
