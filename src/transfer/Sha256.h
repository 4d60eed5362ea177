#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tidemew::save {

// SHA-256 (FIPS 180-4), fed in pieces; `digest` ends the message.
class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void update(std::string_view bytes);
    Digest digest();

    // The lowercase hexadecimal digest of `bytes` in one call.
    static std::string hex(std::string_view bytes);

  private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    size_t blockUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace tidemew::save
