/*
 * Counts the rows of four embedded CSV tables and builds the save key rules from those counts, so
 * the rules follow the tables compiled in.
 */
#include "transfer/GameKeyRules.h"

#include <string>

#include "data/CsvTable.h"
#include "data/Embedded.h"

namespace tidemew::transfer {

namespace {

int rowsOf(const char* file) {
    return static_cast<int>(parseCsv(std::string(data::embeddedFile(file))).size());
}

}  // namespace

save::SaveKeyRules gameKeyRules() {
    save::SaveKeyRules::Tables t;
    t.fish = rowsOf("fish.csv");
    t.esa = rowsOf("esa.csv");
    t.sao = rowsOf("sao.csv");
    t.special = rowsOf("special.csv");
    return save::SaveKeyRules(t);
}

}  // namespace tidemew::transfer
