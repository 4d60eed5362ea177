#pragma once
#include <string>
#include <vector>

#include "data/CsvTable.h"

// Typed views of the rows of the item tables. Rows are addressed by their 0-based index.
namespace tidemew::data {

// A "+"-joined list of small integers ("0+1+2"); pieces without digits are skipped.
std::vector<int> splitPlus(const std::string& text);

// The columns read with the language code: "name_ja", "description_ja", ...
std::string nameColumn(const std::string& languageCode);
std::string descriptionColumn(const std::string& languageCode);

struct FishRow {
    int ex = 0;            // 1: never produced by the ordinary catch
    int rare = 0;          // rarity level 0-5
    int fish = 0;          // 1: dries when left uncollected
    int price = 0;         // coins for one collected item
    std::vector<int> esa;  // bait rows that can catch it
};
FishRow fishRow(const CsvTable& fishTable, size_t row);
bool fishTakesEsa(const FishRow& fish, int esaRow);

// A row of the bait, rod or special-item table.
struct ItemRow {
    int hart = 0;          // hearts needed (not spent)
    int unlock = 0;        // price in coins
    std::string unlockEx;  // price in cans, as the text sent with "usePoint@"
};
ItemRow itemRow(const CsvTable& itemTable, size_t row);

}  // namespace tidemew::data
