#include <map>

#include "tests/velorasoft/core/StorageTest.h"
#include "velorasoft/core/files/OwnRecords.h"

namespace vl {
namespace {

using namespace std::string_literals;
using Records = StorageTest;
namespace own_files = vl::own_files;

constexpr uint8_t kVersion = 2;
constexpr uint16_t kMostIds = 5;
constexpr uint16_t kMostName = 12;
const std::string kPath = own_files::playerPath(3, 70001, "favourites.dat");

/// A role and the ids it chose, with a name for each: what a small feature keeps of one player's.
struct Favourites {
    uint32_t role = 0;
    bool shown = false;
    std::map<uint32_t, std::string> named;

    bool operator==(const Favourites&) const = default;
};

own_files::RecordWriter written(const Favourites& favourites) {
    own_files::RecordWriter record(kVersion);
    record.u32(favourites.role).flag(favourites.shown);
    auto entry = favourites.named.begin();
    for (size_t left = record.count(favourites.named.size(), kMostIds); left > 0; --left, ++entry) {
        record.u32(entry->first).text(entry->second, kMostName);
    }
    return record;
}

Favourites readFavourites(own_files::RecordReader& record) {
    Favourites favourites;
    favourites.role = record.u32();
    favourites.shown = record.flag();
    for (size_t left = record.count(kMostIds); left > 0; --left) {
        const uint32_t id = record.u32();
        favourites.named[id] = record.text(kMostName);
    }
    return favourites;
}

own_files::RecordRead<Favourites> readBack() {
    return own_files::readRecord(own_files::Place::Library, kPath, kVersion, readFavourites);
}

// The bytes are the fields as written, little-endian, each text after its length, and read back as they were; a file
// of one player's is named by its server and role.
TEST_F(Records, ARecordIsItsVersionAndItsFieldsAndReadsBackAsItWasWritten) {
    const Favourites favourites{70001, true, {{7, "Wave"}, {9, "Bow"}}};
    ASSERT_TRUE(own_files::writeRecord(own_files::Place::Library, kPath, written(favourites)));
    EXPECT_EQ(kPath, "players/3-70001/favourites.dat");
    EXPECT_EQ(saved(kPath),
              "\x02\x71\x11\x01\x00\x01\x02\x00"
              "\x07\x00\x00\x00\x04\x00Wave"
              "\x09\x00\x00\x00\x03\x00"
              "Bow"s);
    const own_files::RecordRead<Favourites> read = readBack();
    EXPECT_TRUE(read.found.ok());
    EXPECT_EQ(read.value, favourites);
}

// What the writer is given past a bound is cut to it, a text where a character begins, so that the reader takes it.
TEST_F(Records, TheWriterKeepsToTheBoundsThatTheReaderHolds) {
    Favourites many{1, false, {}};
    for (uint32_t id = 1; id <= 8; ++id) {
        many.named[id] = "Salute, Renée";  // the twelfth and thirteenth bytes are one character
    }
    ASSERT_TRUE(own_files::writeRecord(own_files::Place::Library, kPath, written(many)));
    const own_files::RecordRead<Favourites> read = readBack();
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->named.size(), kMostIds);
    EXPECT_EQ(read.value->named.at(1), "Salute, Ren");
}

// A file that is not one record of its version, read to its last byte, is not the game's: no value, and the next
// write makes it afresh. What is missing or cannot be read is told as the door tells it.
TEST_F(Records, AShortLongOrForeignFileIsNotOurs) {
    const std::string whole = written({70001, true, {{7, "Wave"}}}).bytes();
    const struct {
        std::string bytes;
        const char* what;
    } cases[] = {
        {whole.substr(0, whole.size() - 1), "a byte short"},
        {whole + "x", "a byte long"},
        {"\x03" + whole.substr(1), "another version"},
        {"", "empty"},
        {whole.substr(0, 5) + "\x02" + whole.substr(6), "a flag that is neither 0 nor 1"},
        {whole.substr(0, 6) + "\x06\x00" + whole.substr(8), "more ids than five"},
        {whole.substr(0, 12) + "\x0D\x00" + whole.substr(14), "a name past twelve bytes"},
    };
    for (const auto& each : cases) {
        put(kPath, each.bytes);
        const own_files::RecordRead<Favourites> read = readBack();
        EXPECT_EQ(read.found.found, own_files::Found::NotOurs) << each.what;
        EXPECT_TRUE(read.found.isAbsent()) << each.what;
        EXPECT_FALSE(read.value) << each.what;
    }
    ASSERT_TRUE(own_files::writeRecord(own_files::Place::Library, kPath, written({1, false, {}})));
    EXPECT_EQ(readBack().value, (Favourites{1, false, {}})) << "made afresh";

    ASSERT_TRUE(own_files::remove(own_files::Place::Library, kPath));
    bool called = false;
    const auto missing =
        own_files::readRecord(own_files::Place::Library, kPath, kVersion, [&](own_files::RecordReader& record) {
            called = true;
            return readFavourites(record);
        });
    EXPECT_EQ(missing.found.found, own_files::Found::Missing);
    EXPECT_FALSE(called);
}

// A format fixed for good, which has no version, is read and written as it has always been.
TEST_F(Records, AnUnversionedRecordIsItsFieldsAlone) {
    const std::string key(32, 'k');
    EXPECT_EQ(own_files::RecordWriter::unversioned().block(key, 32).bytes(), key);
    for (const std::string& bytes : {key, key.substr(1), key + "k"}) {
        own_files::RecordReader record = own_files::RecordReader::unversioned(bytes);
        const std::string read = record.block(32);
        EXPECT_EQ(record.whole(), bytes.size() == 32) << bytes.size();
        EXPECT_EQ(read, bytes.size() < 32 ? "" : key) << bytes.size() << ": a field past the end reads empty";
    }
}

}  // namespace
}  // namespace vl
