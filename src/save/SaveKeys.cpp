/*
 * Generates the bodies of the key-name functions and typed accessors from the same key table that
 * the header uses for their declarations. An accessor builds its key name and passes it to getInt,
 * setInt, getText or setText, the four functions here that touch the engine's store. Times take
 * one more step, between 64-bit seconds and the stored 32 bits, and counters add with saturation.
 */
#include "save/SaveKeys.h"

#include <cstdio>
#include <limits>

#include "engine/Engine.h"
#include "engine/TimeMath.h"

namespace tidemew::save {

namespace {

// The pattern must hold exactly one %d. A name longer than 63 characters would be cut, not written
// past the buffer.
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

// Puts the name in place of "%s" by joining strings, so its length is not bound by a buffer and a
// percent sign in it has no effect. Text after "%s" is dropped; without "%s" the name goes at the
// end of the pattern.
std::string named(const char* pattern, const std::string& name) {
    const std::string p = pattern;
    return p.substr(0, p.find("%s")) + name;
}

}  // namespace

// --- the key names with indexes ---
#define TIDEMEW_KEY_NAME_0(get, pattern)
// The header undefines its macros of the same names at its end, which lets them be defined anew
// here with bodies. Shape 0 stays empty because the header already defines those functions inline.
#define TIDEMEW_KEY_NAME_1(get, pattern) \
    std::string key::get(int i) {        \
        return indexed(pattern, i);      \
    }
#define TIDEMEW_KEY_NAME_2(get, pattern) \
    std::string key::get(int a, int b) { \
        return indexed2(pattern, a, b);  \
    }
#define TIDEMEW_KEY_NAME_S(get, pattern)            \
    std::string key::get(const std::string& name) { \
        return named(pattern, name);                \
    }
#define TIDEMEW_KEY_NAME(shape, get, Set, pattern, first, second, values) \
    TIDEMEW_KEY_BY_INDEXES(TIDEMEW_KEY_NAME_, shape)(get, pattern)
TIDEMEW_STORE_KEYS(TIDEMEW_KEY_NAME)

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

// Returns what was stored, which at the limits is not the plain sum.
int32_t addInt(const std::string& key, int64_t delta) {
    int32_t value = addSaturating(getInt(key), delta);
    setInt(key, value);
    return value;
}

// hi - lo is 4294967295, the distance from one end of the range to the other, so cutting b to it
// never changes the result. For a = 2147483000 and b = 1000 the sum 2147484000 is above hi, and
// 2147483647 is returned.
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
    // Without this test a time that was never written could come back as a real instant near now.
    if (stored == 0) return 0;
    return eng::timemath::fromStored(stored, now);
}

int32_t timeToStored(int64_t seconds) {
    return eng::timemath::toStored(seconds);
}

int64_t readTime(const std::string& key) {
    // The clock is read at each call, because the stored bits alone do not say which instant is
    // meant.
    return timeFromStored(getInt(key), eng::clock().now());
}
void writeTime(const std::string& key, int64_t seconds) {
    setInt(key, timeToStored(seconds));
}

// --- the typed accessors, by shape ---
#define TIDEMEW_ACCESSORS_Plain(get, Set) \
    int32_t get() {                       \
        return getInt(key::get());        \
    }                                     \
    void set##Set(int32_t v) {            \
        setInt(key::get(), v);            \
    }
#define TIDEMEW_ACCESSORS_Adds(get, Set)                                \
    TIDEMEW_ACCESSORS_Plain(get, Set) int32_t add##Set(int64_t delta) { \
        return addInt(key::get(), delta);                               \
    }
#define TIDEMEW_ACCESSORS_Time(get, Set) \
    int64_t get() {                      \
        return readTime(key::get());     \
    }                                    \
    void set##Set(int64_t seconds) {     \
        writeTime(key::get(), seconds);  \
    }
#define TIDEMEW_ACCESSORS_Text(get, Set)     \
    std::string get() {                      \
        return getText(key::get());          \
    }                                        \
    void set##Set(const std::string& text) { \
        setText(key::get(), text);           \
    }
#define TIDEMEW_ACCESSORS_Plain1(get, Set) \
    int32_t get(int i) {                   \
        return getInt(key::get(i));        \
    }                                      \
    void set##Set(int i, int32_t v) {      \
        setInt(key::get(i), v);            \
    }
#define TIDEMEW_ACCESSORS_Adds1(get, Set)                                       \
    TIDEMEW_ACCESSORS_Plain1(get, Set) int32_t add##Set(int i, int64_t delta) { \
        return addInt(key::get(i), delta);                                      \
    }
#define TIDEMEW_ACCESSORS_Plain2(get, Set)   \
    int32_t get(int a, int b) {              \
        return getInt(key::get(a, b));       \
    }                                        \
    void set##Set(int a, int b, int32_t v) { \
        setInt(key::get(a, b), v);           \
    }
// Keys of these two shapes get no typed accessors and are reached through their key name and the
// generic functions.
#define TIDEMEW_ACCESSORS_KeyOnly(get, Set)
#define TIDEMEW_ACCESSORS_Named(get, Set)
// The shape is pasted into the macro name, so a new shape in the table needs a macro of that name
// both here and in the header.
#define TIDEMEW_ACCESSORS(shape, get, Set, pattern, first, second, values) \
    TIDEMEW_ACCESSORS_##shape(get, Set)
TIDEMEW_STORE_KEYS(TIDEMEW_ACCESSORS)

bool isLanguageCode(const std::string& code) {
    return code == "ja" || code == "en";
}
std::string languageCode() {
    // Empty text or an unknown code reads as "ja", and the store is left as it is.
    return getText(key::languageStr()) == "en" ? "en" : "ja";
}
bool setLanguageCode(const std::string& code) {
    // Refused before the write, so a bad code leaves the earlier choice in place.
    if (!isLanguageCode(code)) return false;
    setText(key::languageStr(), code);
    return true;
}

int32_t achievement(const std::string& name) {
    return getInt(key::achievement(name));
}
bool isAchievementReported(const std::string& name) {
    // Just this exact value counts as reported; a missing key reads 0 and is compared like any
    // other number.
    return achievement(name) == kAchievementReported;
}
void setAchievementReported(const std::string& name) {
    setInt(key::achievement(name), kAchievementReported);
}

}  // namespace tidemew::save
