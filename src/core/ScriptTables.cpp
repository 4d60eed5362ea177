/*
 * Loads story scripts from the embedded files on demand and reloads those already in use when the
 * set changes.
 */
#include "core/ScriptTables.h"

#include <cstdio>

#include "data/Embedded.h"

namespace tidemew {

void ScriptTables::choose(bool setB) {
    setB_ = setB;
    for (size_t k = 0; k < kCount; ++k) {
        if (parsed_[k]) load(k);
    }
}

CsvTable& ScriptTables::operator[](size_t k) {
    if (!parsed_[k]) load(k);
    return tables_[k];
}

void ScriptTables::load(size_t k) {
    char name[32];
    // File numbers start at 1: index 0 of set B reads "script_b_1.csv".
    std::snprintf(name, sizeof name, setB_ ? "script_b_%d.csv" : "script_a_%d.csv",
                  static_cast<int>(k) + 1);
    tables_[k] = parse_(std::string(data::embeddedFile(name)));
    parsed_[k] = true;
}

}  // namespace tidemew
