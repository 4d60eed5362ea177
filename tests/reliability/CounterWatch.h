#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Store;
}

namespace tidemew::reliability {

// Watches the store's counters and stocks between two looks: a counter that was 0 or more may
// not be negative at the next look. A counter that a damaged save made negative may stay so;
// only a game rule turning a sound value negative is a fault.
class CounterWatch {
  public:
    // True for the keys that count something (coins, fish, hearts, clears).
    static bool isCounter(const std::string& key);

    void look(const eng::Store& store);
    // What went wrong at the last look ("" when nothing), e.g. "coinNum: 5 -> -3".
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    std::map<std::string, int32_t> last_;
    std::vector<std::string> faults_;
};

// Problems of the stored slot text once the fishing scene has written it: it must hold 25 to 30
// entries "fish=order" of decimal digits. "" when it is sound. A stored text of the right length
// is taken entry by entry as it is, so a malformed entry that was already in the original text
// (`inherited`) may still be there: the reader treats it as an empty slot until a catch lands.
std::string slotTextFault(const std::string& text, const std::string& inherited = "");

}  // namespace tidemew::reliability
