/*
 * Converts the text cells of table rows into typed structs. The row readers go through CsvTable's
 * accessors, so a missing row or cell yields 0, an empty text or an empty list rather than an
 * error.
 */
#include "data/TableRows.h"

#include <algorithm>

namespace tidemew::data {

std::vector<int> splitPlus(const std::string& text) {
    std::vector<int> values;
    size_t start = 0;
    // The bound includes text.size(), so an empty text or a trailing "+" gives one last empty
    // piece, which the digit test drops.
    while (start <= text.size()) {
        size_t end = text.find('+', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        // Without this test a piece such as "x" would read as 0, which is a valid row index. A
        // signed piece such as "-1" is skipped too, while "2x" gives 2.
        bool hasDigit = !piece.empty() && piece[0] >= '0' && piece[0] <= '9';
        if (hasDigit) values.push_back(leadingInt(piece));
        start = end + 1;
    }
    return values;
}

std::string nameColumn(const std::string& languageCode) {
    return "name_" + languageCode;
}
std::string descriptionColumn(const std::string& languageCode) {
    return "description_" + languageCode;
}

FishRow fishRow(const CsvTable& fishTable, size_t row) {
    FishRow f;
    f.ex = fishTable.number(row, "ex");
    f.rare = fishTable.number(row, "rare");
    f.fish = fishTable.number(row, "fish");
    f.price = fishTable.number(row, "price");
    f.esa = splitPlus(fishTable.text(row, "esa"));
    return f;
}

bool fishTakesEsa(const FishRow& fish, int esaRow) {
    return std::find(fish.esa.begin(), fish.esa.end(), esaRow) != fish.esa.end();
}

ItemRow itemRow(const CsvTable& itemTable, size_t row) {
    ItemRow item;
    item.hart = itemTable.number(row, "hart");
    item.unlock = itemTable.number(row, "unlock");
    item.unlockEx = itemTable.text(row, "unlock_ex");
    return item;
}

}  // namespace tidemew::data
