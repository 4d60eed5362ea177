// The CSV parser on arbitrary bytes: no crash, and what comes out has the dialect's shape
// (no empty field, no separator inside a field, no field without its column).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "data/CsvTable.h"

namespace {

bool holdsSeparator(const std::string& s) {
    return s.find_first_of(",\r\n") != std::string::npos;
}

void checkRow(const tidemew::CsvTable& table, size_t row) {
    for (const auto& [column, value] : table.rows[row]) {
        fuzzCheck(!column.empty() && !value.empty(), "an empty column name or field");
        fuzzCheck(!holdsSeparator(column) && !holdsSeparator(value), "a separator in a field");
        fuzzCheck(table.has(row, column), "a field its row does not report");
        fuzzCheck(table.text(row, column) == value, "text() differs from the row");
        (void)table.number(row, column);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tidemew::CsvTable table = tidemew::parseCsv(text);
    for (size_t row = 0; row < table.size(); ++row) checkRow(table, row);
    fuzzCheck(table.text(table.size(), "fish").empty(), "a row past the end has text");
    const int n = tidemew::leadingInt(text);
    if (!text.empty() && (text[0] < '0' || text[0] > '9') && text[0] != '-' && text[0] != '+') {
        fuzzCheck(n == 0, "a number read from a text without leading digits");
    }
    return 0;
}
