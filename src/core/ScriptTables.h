#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "data/CsvTable.h"

namespace tidemew {

// The five story scripts of the current set (A or B), each parsed the first time it is asked
// for: a session that never opens a story never parses one.
class ScriptTables {
  public:
    using Parser = std::function<CsvTable(std::string)>;
    static constexpr size_t kCount = 5;  // index 0-4 = story characters 1-5

    explicit ScriptTables(Parser parser) : parse_(std::move(parser)) {}
    // Switches to set B (or A). Scripts already in use are parsed again at once, so a reference
    // taken earlier shows the new set, as with eager parsing.
    void choose(bool setB);
    // Script `k` (0-4) of the current set, parsed on first use.
    CsvTable& operator[](size_t k);

  private:
    void load(size_t k);
    Parser parse_;
    bool setB_ = false;
    std::array<CsvTable, kCount> tables_;
    std::array<bool, kCount> parsed_{};
};

}  // namespace tidemew
