#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tidemew {

// One row: column name -> text value. A column the row lacks reads as missing.
using CsvRow = std::map<std::string, std::string>;

// A parsed CSV text: the rows in the order of their lines, addressed by 0-based row index.
class CsvTable {
  public:
    std::vector<CsvRow> rows;

    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    const CsvRow& operator[](size_t i) const { return rows[i]; }
    // The text of a cell; "" when the row or the column is missing.
    std::string text(size_t row, const std::string& column) const;
    bool has(size_t row, const std::string& column) const;
    // Leading decimal digits (with an optional sign) of the cell; 0 when there are none.
    int number(size_t row, const std::string& column) const;
};

// Leading decimal digits (with an optional sign) of a text; 0 when there are none.
int leadingInt(const std::string& text);

// Lines end at any run of CR and LF; fields end at any run of commas (so there are no empty
// fields); no quoting. The first line names the columns.
CsvTable parseCsv(const std::string& text);

}  // namespace tidemew
