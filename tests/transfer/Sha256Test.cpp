/*
 * Checks Sha256 from two sides: one-call hashing against fixed hex digests, then input fed in two
 * pieces against the digest of the same text fed whole. The second test holds no outside digest,
 * so it shows only that the split changes nothing and leans on the first for the value itself. No
 * hasher is shared between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/Sha256.h"

namespace tidemew::save {
namespace {

struct Vector {
    std::string message;
    const char* digest;
};

// The FIPS 180-2 examples, and runs of 'a' around the padding boundaries (55 bytes is the
// longest message whose length fits its last block; 56 and 64 need a block more).
TEST(Sha256, KnownVectors) {
    // Padding adds at least nine bytes, one marker and eight of length: 55 + 9 = 64 fills one
    // block, 119 + 9 = 128 fills two, and 120 needs a third. The million bytes are exactly 15625
    // blocks, so their padding gets a block of its own.
    const Vector table[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnop"
         "qrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {"钓鱼结束了喵！", "5cdda6e96db033cda19425ce23848a193b4d44af2436fbb705fc71996ffdcbd1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : table) {
        EXPECT_EQ(Sha256::hex(v.message), v.digest) << v.message.size() << " bytes";
    }
}

TEST(Sha256, PiecesGiveTheSameDigestAsOneCall) {
    const std::string message(200, 'x');
    const Sha256::Digest whole = [&] {
        Sha256 h;
        h.update(message);
        return h.digest();
    }();
    // Cuts at 1, 55 and 63 leave a part-filled block for the second call to complete, 64 leaves
    // none, and 65 leaves one byte beyond a full block.
    for (size_t cut : {size_t{1}, size_t{55}, size_t{63}, size_t{64}, size_t{65}, size_t{199}}) {
        Sha256 h;
        h.update(std::string_view(message).substr(0, cut));
        h.update(std::string_view(message).substr(cut));
        EXPECT_EQ(h.digest(), whole) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace tidemew::save
