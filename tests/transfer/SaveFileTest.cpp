/*
 * Checks the save's JSON form from both sides: a sample save is written to text, read back under
 * the key rules and compared, and then that text is damaged in one place per case and has to be
 * refused. The damage is done with replaced(); where the fault lies behind the checksum,
 * resealed() makes the digest fit again, so that the checksum does not answer first. Refused reads
 * must also hand out no entries. The last tests cover keys outside the rules and the file name
 * made from a date.
 */
#include <gtest/gtest.h>

#include <string>

#include "transfer/JsonReader.h"
#include "transfer/SaveFile.h"
#include "transfer/Sha256.h"

namespace tidemew::save {
namespace {

using Type = SaveKeyRules::Type;

// The first number makes fish rows 0 to 40 known, so the sample's fish_have_99 is accepted only
// for its shape.
SaveKeyRules rules() {
    return SaveKeyRules({41, 9, 9, 8});
}

// The cases below search the written text for these values literally, such as the 34 coins and the
// 12 cans, so a value changed here needs its edits changed too.
SaveData sample() {
    SaveData d;
    d.written = 1767268800;
    // The time is 2^32 + 5, which comes back right only if times are carried in more than 32 bits.
    // A negative fish_have_99 passes because a key known by shape alone may hold any 32-bit
    // number.
    d.entries = {
        {"coinNum", Type::Int, 34, ""},
        {"fishInfoStr", Type::Text, 0, "4=1"},
        {"localTimeNum", Type::Time, 4294967296 + 5, ""},
        {"achievement_GotFishes1", Type::Int, 100, ""},
        {"fish_have_99", Type::Int, -3, ""},
    };
    // Entry 1 is the slot text: "4=1" plus 24 empty slots makes 25, the fewest the rules accept in
    // a text that is not empty.
    for (int i = 1; i < 25; ++i) d.entries[1].text += "+0=0";
    d.host.cans = 12;
    d.host.achievements = {{"GotFishes1", 100, true}, {"GotHearts10", 100, false}};
    // 2147483648 is one more than a signed 32-bit number holds, so a score cut to 32 bits would
    // show up in the round trip.
    d.host.leaderboards = {{"NumberOfFish", 100}, {"NumberOfAllClear", 2147483648}};
    return d;
}

// The same document with its checksum made to fit again, as a careful forger would.
std::string resealed(const std::string& text) {
    // The digest is taken over the canonical form without the checksum member, so that member has
    // to go before hashing. The text must still parse, as only the value of the read is used.
    JsonValue doc = JsonReader::read(text).value;
    doc.erase("checksum");
    doc.set("checksum", JsonValue::string(Sha256::hex(doc.canonical())));
    return doc.pretty();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // Only the first match is changed. A missing match fails the test here, since the untouched
    // good text would otherwise be passed off as a damaged one.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveFile, WhatIsWrittenReadsBackTheSame) {
    const SaveData d = sample();
    const std::string text = SaveFile::write(d);
    const SaveFile::ReadResult r = SaveFile::read(text, rules());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.written, d.written);
    ASSERT_EQ(r.data.entries.size(), d.entries.size());
    for (const SaveEntry& e : d.entries) {
        const SaveEntry* got = r.data.find(e.key);
        ASSERT_NE(got, nullptr) << e.key;
        EXPECT_EQ(got->type, e.type) << e.key;
        EXPECT_EQ(got->number, e.number) << e.key;
        EXPECT_EQ(got->text, e.text) << e.key;
    }
    EXPECT_EQ(r.data.host.cans, 12);
    ASSERT_EQ(r.data.host.achievements.size(), 2u);
    EXPECT_FALSE(r.data.host.achievements[1].shown);
    ASSERT_EQ(r.data.host.leaderboards.size(), 2u);
    EXPECT_EQ(r.data.host.leaderboards[1].score, 2147483648);
    // Written again, it is the same text byte for byte.
    SaveData again = r.data;
    // Equal bytes need more than equal values: the order of keys, the layout and the checksum must
    // all follow from the data alone.
    EXPECT_EQ(SaveFile::write(again), text);
}

TEST(SaveFile, EveryTruncationIsRefused) {
    const std::string text = SaveFile::write(sample());
    // The last byte is the closing line break, which a valid file may lack.
    for (size_t n = 0; n + 1 < text.size(); ++n) {
        const SaveFile::ReadResult r = SaveFile::read(text.substr(0, n), rules());
        ASSERT_FALSE(r.ok) << "cut after " << n << " bytes";
        EXPECT_TRUE(r.data.entries.empty());
    }
}

struct Hostile {
    const char* what;
    std::string text;
    // A piece of the expected error, so that a case cannot pass by being refused for some other
    // reason.
    const char* why;
};

TEST(SaveFile, HostileFilesAreRefusedWithOneLine) {
    const std::string good = SaveFile::write(sample());
    const std::string tenMegabytes =
        "{\"store\": {" + std::string(10 * 1024 * 1024, ' ') + "\"coinNum\": 1}}";
    std::string manyKeys = "\"store\": {";
    // The keys run from fish_have_100 to fish_have_5099: none repeats the sample's fish_have_99,
    // and all have the game's shape, so it is their number that gets them refused.
    for (int i = 0; i < 5000; ++i)
        manyKeys +=
            "\"fish_have_" + std::to_string(100 + i) + "\": {\"type\": \"int\", \"value\": 1}, ";
    // Cases that are not resealed and still expect another reason than the checksum, such as the
    // format, the version or a fraction, also pin that those checks come before the digest is
    // compared.
    const Hostile table[] = {
        {"changed value", replaced(good, "\"value\": 34", "\"value\": 35"), "checksum"},
        {"changed checksum", replaced(good, "\"checksum\": \"", "\"checksum\": \"0"), "checksum"},
        {"no checksum", replaced(good, "\"checksum\"", "\"checksun\""), "no checksum"},
        {"other format", replaced(good, "tidemew-save", "other-save"), "format"},
        {"newer version", replaced(good, "\"version\": 1", "\"version\": 2"), "version 2"},
        {"text for a number", resealed(replaced(good, "\"value\": 34", "\"value\": \"34\"")),
         "stores it as int"},
        {"number for the slot text",
         resealed(replaced(good, "{\"type\": \"text\", \"value\": \"4=1",
                           "{\"type\": \"int\", "
                           "\"value\": 1, \"x\": \"")),
         "key fishInfoStr"},
        {"wrong type name", resealed(replaced(good, "\"time\"", "\"int\"")), "stores it as time"},
        {"negative coins", resealed(replaced(good, "\"value\": 34", "\"value\": -34")),
         "coinNum: -34"},
        {"coins past 32 bits", resealed(replaced(good, "\"value\": 34", "\"value\": 2147483648")),
         "coinNum"},
        {"huge number", replaced(good, "\"value\": 34", "\"value\": 99999999999999999999"),
         "too large"},
        {"fraction", replaced(good, "\"value\": 34", "\"value\": 34.5"), "whole number"},
        {"half-reported achievement",
         resealed(replaced(good, "{\"type\": \"int\", \"value\": 100}",
                           "{\"type\": \"int\", "
                           "\"value\": 99}")),
         "0 or 100"},
        {"bad catch", resealed(replaced(good, "\"4=1+", "\"77=1+")), "slot entry \"77=1\""},
        {"negative cans", resealed(replaced(good, "\"cans\": 12", "\"cans\": -1")), "cans"},
        {"odd host name", resealed(replaced(good, "\"GotHearts10\"", "\"Got Hearts\"")),
         "not the game's"},
        {"twice reported", resealed(replaced(good, "\"GotHearts10\"", "\"GotFishes1\"")),
         "appears twice"},
        {"extra part", resealed(replaced(good, "\"version\"", "\"extra\": 1, \"version\"")),
         "unknown part"},
        {"line break in a name",
         resealed(replaced(good, "\"version\"", "\"ver\\nsion\": 1, \"version\"")),
         "unknown part \"ver\\nsion\""},
        {"line break in the catch", resealed(replaced(good, "\"4=1+", "\"4=1\\n+")),
         "slot entry \"4=1\\n\""},
        {"10 MB", tenMegabytes, "too large for a save"},
        {"5000 keys", resealed(replaced(good, "\"store\": {", manyKeys)), "too many keys"},
        {"invalid UTF-8", replaced(good, "tidemew-save", "tidemew-save\xFF"), "UTF-8"},
        {"not JSON", "coinNum=34\n", "not a readable save"},
        {"a list", "[]", "not a Tidemew save"},
        {"empty", "", "empty"},
    };
    for (const Hostile& c : table) {
        const SaveFile::ReadResult r = SaveFile::read(c.text, rules());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.what << " -> " << r.error;
        // The error is shown as a single line, so a line break taken from the file's own names or
        // values must arrive escaped.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
        EXPECT_TRUE(r.data.entries.empty()) << c.what;
    }
}

TEST(SaveFile, KeysThatAreNotTheGamesAreLeftOut) {
    SaveData d = sample();
    d.entries.push_back({"hacked key", Type::Text, 0, "anything"});
    d.entries.push_back({"x", Type::Int, 5, ""});
    const SaveFile::ReadResult r = SaveFile::read(SaveFile::write(d), rules());
    ASSERT_TRUE(r.ok) << r.error;
    // Foreign keys do not fail the read: they are named in ignoredKeys and kept out of the data.
    EXPECT_EQ(r.ignoredKeys, (std::vector<std::string>{"hacked key", "x"}));
    EXPECT_EQ(r.data.find("hacked key"), nullptr);
    ASSERT_NE(r.data.find("fish_have_99"), nullptr);  // the game's shape: kept
}

TEST(SaveFile, FileNameCarriesTheDateAndTime) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0. The single digits show the padding: 3:04:05
    // becomes 030405.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 3;
    when.tm_min = 4;
    when.tm_sec = 5;
    EXPECT_EQ(SaveFile::fileName(when), "tidemew-save-20260102-030405.json");
}

}  // namespace
}  // namespace tidemew::save
