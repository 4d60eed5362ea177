#pragma once
#include <cstdint>
#include <string>

#include "save/StoreKeys.h"

// The game's reading and writing of its persistent store. Every key is spelled in the table of
// save/StoreKeys.h and nowhere else; the key names and the typed accessors below are made from
// it. Missing integer keys read 0 and missing text keys "", which is the fresh-install state.
namespace tidemew::save {

// --- key names: key::coinNum() is "coinNum", key::fishHave(3) "fish_have_3" ---
namespace key {
#define TIDEMEW_KEY_NAME_0(get, pattern) \
    inline const char* get() {           \
        return pattern;                  \
    }
#define TIDEMEW_KEY_NAME_1(get, pattern) std::string get(int i);
#define TIDEMEW_KEY_NAME_2(get, pattern) std::string get(int a, int b);
#define TIDEMEW_KEY_NAME_S(get, pattern) std::string get(const std::string& name);
#define TIDEMEW_KEY_NAME(shape, get, Set, pattern, first, second, values) \
    TIDEMEW_KEY_BY_INDEXES(TIDEMEW_KEY_NAME_, shape)(get, pattern)
TIDEMEW_STORE_KEYS(TIDEMEW_KEY_NAME)
}  // namespace key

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

// --- typed accessors, by the shape of each key in the table ---
#define TIDEMEW_ACCESSORS_Plain(get, Set) \
    int32_t get();                        \
    void set##Set(int32_t v);
#define TIDEMEW_ACCESSORS_Adds(get, Set) \
    TIDEMEW_ACCESSORS_Plain(get, Set) int32_t add##Set(int64_t delta);
#define TIDEMEW_ACCESSORS_Time(get, Set) \
    int64_t get();                       \
    void set##Set(int64_t seconds);
#define TIDEMEW_ACCESSORS_Text(get, Set) \
    std::string get();                   \
    void set##Set(const std::string& text);
#define TIDEMEW_ACCESSORS_Plain1(get, Set) \
    int32_t get(int i);                    \
    void set##Set(int i, int32_t v);
#define TIDEMEW_ACCESSORS_Adds1(get, Set) \
    TIDEMEW_ACCESSORS_Plain1(get, Set) int32_t add##Set(int i, int64_t delta);
#define TIDEMEW_ACCESSORS_Plain2(get, Set) \
    int32_t get(int a, int b);             \
    void set##Set(int a, int b, int32_t v);
#define TIDEMEW_ACCESSORS_KeyOnly(get, Set)
#define TIDEMEW_ACCESSORS_Named(get, Set)
#define TIDEMEW_ACCESSORS(shape, get, Set, pattern, first, second, values) \
    TIDEMEW_ACCESSORS_##shape(get, Set)
TIDEMEW_STORE_KEYS(TIDEMEW_ACCESSORS)

// The language code every screen keeps: "en" when the player chose English, else "ja".
std::string languageCode();
// Stores the choice; only "ja" and "en" are kept (anything else is ignored and returns false).
bool setLanguageCode(const std::string& code);
bool isLanguageCode(const std::string& code);

int32_t achievement(const std::string& name);
bool isAchievementReported(const std::string& name);
void setAchievementReported(const std::string& name);

}  // namespace tidemew::save

#undef TIDEMEW_KEY_NAME
#undef TIDEMEW_KEY_NAME_0
#undef TIDEMEW_KEY_NAME_1
#undef TIDEMEW_KEY_NAME_2
#undef TIDEMEW_KEY_NAME_S
#undef TIDEMEW_ACCESSORS
#undef TIDEMEW_ACCESSORS_Plain
#undef TIDEMEW_ACCESSORS_Adds
#undef TIDEMEW_ACCESSORS_Time
#undef TIDEMEW_ACCESSORS_Text
#undef TIDEMEW_ACCESSORS_Plain1
#undef TIDEMEW_ACCESSORS_Adds1
#undef TIDEMEW_ACCESSORS_Plain2
#undef TIDEMEW_ACCESSORS_KeyOnly
#undef TIDEMEW_ACCESSORS_Named
