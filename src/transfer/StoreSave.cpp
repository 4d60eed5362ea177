/*
 * Converts store rows to save entries and back, one for one and in the same order. On the way out
 * the rule of each key decides the entry's type, and numbers are first reduced to what the game
 * itself would read. On the way back the entry's own type decides the row. Only the way out needs
 * the present time, to turn a stored time into a full one.
 */
#include "transfer/StoreSave.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "save/SaveKeys.h"

namespace tidemew::transfer {

namespace {

using Type = save::SaveKeyRules::Type;

// The integer the game reads from a row: a text that is a plain decimal int counts, else 0.
int32_t gameInt(const StoreRows::Row& r) {
    // A number outside the int range is clamped, but a text outside it counts as 0: 3000000000
    // gives 2147483647 as a number and 0 as a text.
    if (!r.isText) {
        if (r.number > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        if (r.number < std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(r.number);
    }
    if (r.text.empty()) return 0;
    // strtoll sets errno only on failure, so an old value must be cleared first. The test of `end`
    // refuses leftovers, as in "12x".
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(r.text.c_str(), &end, 10);
    const bool whole = errno == 0 && end == r.text.c_str() + r.text.size();
    if (!whole || v > std::numeric_limits<int32_t>::max() ||
        v < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(v);
}

save::SaveEntry entryFor(const StoreRows::Row& r, const save::SaveKeyRules::Rule& rule,
                         int64_t now) {
    save::SaveEntry e;
    e.key = r.key;
    if (rule.kind == save::SaveKeyRules::Kind::Foreign) {
        // Not the game's: carried as it is stored.
        e.type = r.isText ? Type::Text : Type::Int;
        e.text = r.text;
        e.number = r.number;
        return e;
    }
    e.type = rule.type;
    // A number stored under a text key becomes its decimal text.
    if (rule.type == Type::Text)
        e.text = r.isText ? r.text : std::to_string(r.number);
    else if (rule.type == Type::Time)
        e.number = save::timeFromStored(gameInt(r), now);
    else
        e.number = gameInt(r);
    return e;
}

}  // namespace

std::vector<save::SaveEntry> StoreSave::entries(const std::vector<StoreRows::Row>& rows,
                                                const save::SaveKeyRules& rules, int64_t now) {
    std::vector<save::SaveEntry> out;
    out.reserve(rows.size());
    for (const StoreRows::Row& r : rows) out.push_back(entryFor(r, rules.ruleFor(r.key), now));
    return out;
}

std::vector<StoreRows::Row> StoreSave::rows(const std::vector<save::SaveEntry>& entries) {
    std::vector<StoreRows::Row> out;
    out.reserve(entries.size());
    for (const save::SaveEntry& e : entries) {
        StoreRows::Row r;
        r.key = e.key;
        // Both fields are filled below, and isText tells which one counts.
        r.isText = e.type == Type::Text;
        r.text = e.text;
        r.number = e.type == Type::Time ? save::timeToStored(e.number) : e.number;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace tidemew::transfer
