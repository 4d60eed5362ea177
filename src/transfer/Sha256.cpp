/*
 * Computes SHA-256 over bytes that may arrive in pieces, holding only the eight state words, one
 * 64-byte block and a byte count between calls. Updating fills the block and compresses it each
 * time it is full; finishing sends the padding down the same path and then reads the state out.
 * Finishing also resets the object, so it can take a new message.
 */
#include "transfer/Sha256.h"

namespace tidemew::save {

namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// `n` must be 1 to 31, since a shift by 32 is undefined; the calls here use 2 to 25.
uint32_t rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

uint32_t bigEndian32(const uint8_t* p) {
    // Each of the high bytes is widened before its shift, because a byte of 128 or more shifted by
    // 24 would not fit a signed int.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

Sha256::Sha256() : state_(kInitial) {}

void Sha256::update(std::string_view bytes) {
    totalBytes_ += bytes.size();
    for (char c : bytes) {
        block_[blockUsed_++] = static_cast<uint8_t>(c);
        if (blockUsed_ < block_.size()) continue;
        compress(block_.data());
        blockUsed_ = 0;
    }
}

// Padding: a 1 bit, zeros up to 56 bytes modulo 64, then the message length in bits.
Sha256::Digest Sha256::digest() {
    // Taken before the padding, which goes through update and so raises totalBytes_.
    const uint64_t bits = totalBytes_ * 8;
    const uint8_t one = 0x80;
    update(std::string_view(reinterpret_cast<const char*>(&one), 1));
    // A 3-byte message gets the marker byte, 52 zeros and 8 length bytes, 64 in all. If the marker
    // lands past byte 56, the zeros first complete that block and then fill the next one up to 56.
    const char zero = 0;
    while (blockUsed_ != 56) update(std::string_view(&zero, 1));
    char length[8];
    // The most significant byte goes first: 3 bytes are 24 bits, written as seven zero bytes and
    // then 24.
    for (int i = 0; i < 8; ++i) length[i] = static_cast<char>(bits >> (56 - 8 * i));
    update(std::string_view(length, 8));
    Digest out;
    for (size_t i = 0; i < 8; ++i) {
        for (size_t b = 0; b < 4; ++b)
            out[4 * i + b] = static_cast<uint8_t>(state_[i] >> (24 - 8 * b));
    }
    // blockUsed_ needs no reset, as the length bytes have just completed a block and update set it
    // to 0.
    state_ = kInitial;
    totalBytes_ = 0;
    return out;
}

void Sha256::compress(const uint8_t* block) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = bigEndian32(block + 4 * i);
    // Each word builds on earlier ones, so the loop must run upwards; the sums wrap modulo 2^32 as
    // the standard requires.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<uint32_t, 8> v = state_;
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
        const uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const uint32_t t1 = v[7] + s1 + choose + kRound[i] + w[i];
        const uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
        const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const uint32_t t2 = s0 + majority;
        // The right side is built in full before the assignment, so every element is taken from
        // the previous round.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (size_t i = 0; i < 8; ++i) state_[i] += v[i];
}

std::string Sha256::hex(std::string_view bytes) {
    Sha256 h;
    h.update(bytes);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : h.digest()) {
        // The high half comes first, so the byte 0xa5 becomes "a5".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace tidemew::save
