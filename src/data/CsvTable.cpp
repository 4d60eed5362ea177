/*
 * Parses simple CSV text into rows of named cells and reads them back leniently. parseCsv uses
 * splitRuns twice, first for lines and then for fields. The cell readers turn a missing row or
 * column into an empty string, which leadingInt in turn reads as 0.
 */
#include "data/CsvTable.h"

#include <climits>

namespace tidemew {

namespace {

// Splits at every run of separator characters, dropping empty pieces.
std::vector<std::string> splitRuns(const std::string& text, const char* separators) {
    std::vector<std::string> pieces;
    size_t pos = text.find_first_not_of(separators);
    while (pos != std::string::npos) {
        size_t end = text.find_first_of(separators, pos);
        pieces.push_back(
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    return pieces;
}

}  // namespace

std::string CsvTable::text(size_t row, const std::string& column) const {
    if (row >= rows.size()) return {};
    auto it = rows[row].find(column);
    return it == rows[row].end() ? std::string() : it->second;
}

bool CsvTable::has(size_t row, const std::string& column) const {
    return row < rows.size() && rows[row].count(column) != 0;
}

int CsvTable::number(size_t row, const std::string& column) const {
    return leadingInt(text(row, column));
}

int leadingInt(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at every digit keeps the next multiplication far inside long long. "99999999999"
        // gives 2147483647, and with a minus sign -2147483647.
        if (value > INT_MAX) value = INT_MAX;  // saturate rather than wrap
    }
    return static_cast<int>(negative ? -value : value);
}

CsvTable parseCsv(const std::string& text) {
    CsvTable table;
    std::vector<std::string> lines = splitRuns(text, "\r\n");
    if (lines.empty()) return table;
    std::vector<std::string> columns = splitRuns(lines[0], ",");
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> values = splitRuns(lines[i], ",");
        CsvRow row;
        // Values pair with columns by position after empty pieces are gone: under "a,b,c" the line
        // "1,,3" gives a=1 and b=3, with c missing. Values beyond the last column are dropped.
        for (size_t j = 0; j < values.size() && j < columns.size(); ++j)
            row[columns[j]] = values[j];
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace tidemew
