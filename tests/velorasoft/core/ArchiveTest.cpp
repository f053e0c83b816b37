/*
 * Tests how zip and 7z archives are unpacked and written, and how a memory budget limits the
 * archive allocation functions. The fixture builds archives in memory with libarchive, stores them
 * under the writable root, unpacks them to out/ and listens to the readers itself. Progress and
 * errors land in one list of strings, from which the tests read both order and values. That list
 * grows across several unpacks in one test unless the test clears it. Bad input comes from
 * changing bytes of a good archive, from entry names that lead outside, or from archives spelled
 * out as literals.
 */
#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <clocale>

#include "platform/engine/services/DataFolder.h"
#include "tests/support/engine/ReadOnlyFolder.h"
#include "tests/velorasoft/core/StorageTest.h"
#include "tests/velorasoft/core/Syncs.h"
#include "velorasoft/core/archive/ArchiveMemory.h"
#include "velorasoft/core/archive/Un7zArchive.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/archive/ZipArchive.h"
#include "velorasoft/core/files/DataLoader.h"

namespace vl {
namespace {

using testing::ElementsAre;

constexpr const char* kStoredZip = "zip:compression=store";
constexpr const char* kLockedZip = "zip:encryption=zipcrypt";
constexpr const char* kLockedStoredZip = "zip:encryption=zipcrypt,compression=store";
constexpr const char* kSolid7z = "7zip:compression=lzma2";

// The fixture is the listener for both formats, so `this` goes to the zip and the 7z reader alike.
// The zip reader is a member because tests ask it for its state after unpacking, while un7z makes
// a new reader for each call.
class Archives : public StorageTest, public UnzipListener, public Un7zArchiveProcessListener {
protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// An archive's bytes. A name that ends in "/" is a folder.
    static std::string archiveOf(std::string_view options, const Entries& entries) {
        // libarchive converts entry names through the current locale, so a name such as "deep/中"
        // needs a UTF-8 one while the archive is written. The plain "C" locale is put back before
        // returning.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        // The buffer is fixed at 1 MiB, so the whole archive has to fit in it; libarchive doesn't
        // grow memory it was given.
        std::string bytes(1 << 20, '\0');
        size_t used = 0;
        archive* writer = archive_write_new();
        (options == kSolid7z ? archive_write_set_format_7zip : archive_write_set_format_zip)(writer);
        // data() is read as a C string, so the view has to end in a NUL. The constants above do,
        // being whole literals.
        archive_write_set_options(writer, options.data());
        // The passphrase is set for every archive but matters only where the options ask for
        // encryption.
        archive_write_set_passphrase(writer, "secret");
        // Keeps the last block unpadded, so that `used` counts the archive's own bytes and nothing
        // after them.
        archive_write_set_bytes_in_last_block(writer, 1);
        archive_write_open_memory(writer, bytes.data(), bytes.size(), &used);
        for (const auto& [name, content] : entries) {
            archive_entry* entry = archive_entry_new();
            archive_entry_set_pathname(entry, name.c_str());
            archive_entry_set_filetype(entry, name.ends_with('/') ? AE_IFDIR : AE_IFREG);
            archive_entry_set_size(entry, std::ssize(content));
            archive_write_header(writer, entry);
            archive_write_data(writer, content.data(), content.size());
            archive_entry_free(entry);
        }
        // Freeing also closes the writer, which writes the directory at the archive's end. `used`
        // is final only after this, so the cut below has to follow it.
        archive_write_free(writer);
        std::setlocale(LC_CTYPE, "C");
        return bytes.substr(0, used);
    }

    // True only if the archive both opens and unpacks whole; when opening fails, nothing is
    // unpacked. It overwrites in.zip on each call but leaves out/ and `heard` as earlier calls
    // left them.
    bool unzip(const std::string& bytes, const char* password = nullptr) {
        put("in.zip", bytes);
        zip.setUnzipListener(this);
        return zip.openZipArchive("in.zip", password) && zip.unzipAllFileFromZipArchive("out/");
    }

    bool un7z(const std::string& bytes) {
        put("in.7z", bytes);
        Un7zArchive archive;
        return archive.open7zArchive("in.7z", this) && archive.uncompressAllFile("out/");
    }

    void unZipData(tCurUnzipInfo info) override { heard.push_back(info.name + " " + std::to_string(info.written)); }
    // The tests tell three codes apart: 1 for a wrong password or an entry that cannot be placed,
    // 2 for a full disk and 3 for a read-only store.
    void unZipErro(int code) override { heard.push_back("error " + std::to_string(code)); }
    void un7zProcess(std::string name, uint64_t processed, uint64_t total, int, int) override {
        heard.push_back(name + " " + std::to_string(processed) + "/" + std::to_string(total));
    }

    UnzipArchive zip;
    std::vector<std::string> heard;
    // The contents add up to 12,000 + 0 + 0 + 4 = 12,004 bytes, the total that 7z progress is
    // measured against. "deep/" has no entry of its own, so unpacking has to create that folder.
    const Entries tree{{"big", noise(12'000)}, {"none", ""}, {"folder/", ""}, {"deep/中", "text"}};
};

TEST_F(Archives, AZipUnpacksInChunksWithProgress) {
    // With a buffer of 5,000, the 12,000 bytes of "big" arrive as 5,000, 5,000 and 2,000, and the
    // running count is reported after each. The value is static, so it holds for every reader and
    // not just for this fixture's.
    UnzipArchive::setMaxBufSize(5000);
    ASSERT_TRUE(unzip(archiveOf(kStoredZip, tree)));
    EXPECT_THAT(heard, ElementsAre("big 5000", "big 10000", "big 12000", "deep/中 4"));
    // The index counts the empty file and the folder too, although neither of them reported any
    // progress.
    EXPECT_EQ(zip.getCurUnzipInfo().index, 4);
    EXPECT_EQ(zip.getCurUnzipInfo().count, 4);
    EXPECT_EQ(saved("out/big"), noise(12'000));
    EXPECT_TRUE(isSaved("out/none") && isSaved("out/folder/"));

    // Entry names are matched by case, and a name that isn't found leaves no file behind.
    EXPECT_FALSE(zip.unzipFileFormZipArchive("BIG", "one"));
    EXPECT_FALSE(isSaved("one"));
    // An empty target stores the entry under its own name in the root, as the check of "big" below
    // shows.
    EXPECT_TRUE(zip.unzipFileFormZipArchive("big", ""));
    EXPECT_EQ(UnzipArchive::getFileDataFromZip(disk.path("root/in.zip"), "deep/中")->text(), "text");
    // Still the size of "big", although the read just before returned only the four bytes of
    // "deep/中".
    EXPECT_EQ(UnzipArchive::m_pUnzipSize, 12'000u);
    EXPECT_EQ(saved("big"), noise(12'000));
}

// What is unpacked reaches the disk before it counts as unpacked, as the record that then vouches for a pack does.
TEST_F(Archives, WhatIsUnpackedIsOnTheDiskOnceItCountsAsUnpacked) {
    // Drops the syncs recorded so far, so that those found below come from this unpacking.
    syncs::forget();
    // Resolves any link in the temporary folder's path first, so that real paths are compared.
    ASSERT_TRUE(unzip(archiveOf(kStoredZip, tree)));
    // Under the draft's name, which then takes the file's.
    const std::string out = std::filesystem::canonical(disk.path("root/out")).string();
    const std::string draft(engine::files::kDraftSuffix);
    // A superset is enough: other syncs may be recorded too, but each of these three drafts has to
    // be among them.
    EXPECT_THAT(syncs::files(),
                testing::IsSupersetOf({out + "/big" + draft, out + "/none" + draft, out + "/deep/中" + draft}));
    EXPECT_TRUE(isSaved("out/big") && isSaved("out/none") && isSaved("out/deep/中"));
}

TEST_F(Archives, AZipWithAPasswordNeedsIt) {
    UnzipArchive::setMaxBufSize(5000);
    // Half noise and half one repeated letter, 80,000 bytes in all, so the data is much longer
    // than the 5,000-byte buffer and holds both a part that packs badly and one that packs well.
    const std::string content = noise(40'000) + std::string(40'000, 'a');
    for (const char* options : {kLockedZip, kLockedStoredZip}) {
        const std::string bytes = archiveOf(options, {{"a", content}, {"none", ""}});
        // Zip's traditional encryption checks a password against very few bytes, so a wrong one
        // can pass that check by chance. The result has to be a failure with no file either way.
        EXPECT_FALSE(unzip(bytes, "wrong"));
        EXPECT_EQ(heard.back(), "error 1");
        // In the second round out/a is there from the first, so this also requires that a failed
        // unpacking leaves no older file under the entry's name.
        EXPECT_FALSE(isSaved("out/a"));
        EXPECT_TRUE(unzip(bytes, "secret"));
        // Compared inside EXPECT_TRUE so that a failure doesn't print 80,000 bytes twice.
        EXPECT_TRUE(saved("out/a") == content);
    }
}

TEST_F(Archives, AZipThatCannotBeStoredWholeFails) {
    std::string wrongChecksum = archiveOf(kStoredZip, {{"good", "1"}, {"bad", "payload"}});
    // The entry is stored uncompressed, so its text can be found and changed in place. The
    // checksum written for "payload" then no longer fits "Payload".
    wrongChecksum[wrongChecksum.find("payload")] = 'P';
    EXPECT_FALSE(unzip(wrongChecksum));
    EXPECT_FALSE(UnzipArchive::unzip("in.zip", "out/"));
    // Entries before the damaged one stay unpacked; only the damaged one is missing.
    EXPECT_TRUE(isSaved("out/good"));
    EXPECT_FALSE(isSaved("out/bad"));
    // A zip's directory is at its end, so the first half alone has none.
    EXPECT_FALSE(unzip(wrongChecksum.substr(0, wrongChecksum.size() / 2)));

    // From root/out/ two steps up lead to the folder that holds the root, which is where "escaped"
    // is looked for afterwards. The third name needs a folder called "good", but out/good is a
    // file left by the unpacking above.
    for (const char* name : {"../../escaped", "../../escaped/", "good/under a file"}) {
        heard.clear();
        EXPECT_FALSE(unzip(archiveOf(kStoredZip, {{name, "x"}}))) << name;
        EXPECT_THAT(heard, testing::Contains("error 1")) << name;
    }
    EXPECT_FALSE(disk.has("escaped"));

    // The writable root on a disk that is full, once the archive is open. Where the test may not mount a disk of its
    // own, this is left out.
    put("in.zip", archiveOf(kStoredZip, {{"entry", "x"}}));
    zip.setUnzipListener(this);
    ASSERT_TRUE(zip.openZipArchive("in.zip"));
    if (!putFullDisk("")) {
        return;
    }
    heard.clear();
    EXPECT_FALSE(zip.unzipAllFileFromZipArchive("out/"));
    EXPECT_THAT(heard, testing::Contains("error 2"));
}

// Neither a damaged archive nor a full disk: the player is told another thing.
TEST_F(Archives, AnEntryThatAReadOnlyStoreRefusesIsToldApart) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    // Everything that needs writing comes before the store turns read-only, including out/ itself,
    // which the .keep file brings into being. Opening the zip afterwards only reads.
    put("in.zip", archiveOf(kStoredZip, {{"entry", "x"}, {"folder/", ""}}));
    put("out/.keep", "");
    const rig::ReadOnlyFolder readOnly(disk.path("root"));
    zip.setUnzipListener(this);
    ASSERT_TRUE(zip.openZipArchive("in.zip"));
    EXPECT_FALSE(zip.unzipAllFileFromZipArchive("out/"));
    EXPECT_THAT(heard, testing::Contains("error 3"));
}

TEST_F(Archives, AWrittenZipCanBeAddedToAndRead) {
    package.write("first", "from the package");
    put("second", "from the root");
    ZipArchive writer;
    // Adding fails while no zip is open.
    EXPECT_FALSE(writer.addFileToZipArchive("first", ""));
    // Appending to a zip that doesn't exist yet creates it.
    ASSERT_TRUE(writer.openZipArchive("made.zip", true, "secret"));
    // An empty entry name takes the source's name. The source is found in the package here, and in
    // the root for "second".
    EXPECT_TRUE(writer.addFileToZipArchive("first", ""));
    // Opened again without a close in between. The entries added before are kept, as the three
    // files checked at the end show.
    ASSERT_TRUE(writer.openZipArchive("made.zip", true));
    EXPECT_TRUE(writer.addFileToZipArchive("second", "a/renamed"));
    ASSERT_TRUE(writer.openZipArchive("made.zip", true, ""));
    EXPECT_TRUE(writer.addFileToZipArchive("second", "open"));
    ASSERT_TRUE(writer.closeZipArchive());

    // Only "first" was added under a password, but that is enough for unpacking without one to
    // fail. With the password, the entries without encryption unpack as well.
    EXPECT_FALSE(UnzipArchive::unzip("made.zip", "out/"));
    EXPECT_TRUE(UnzipArchive::unzip("made.zip", "out/", "secret"));
    EXPECT_EQ(saved("out/first"), "from the package");
    EXPECT_EQ(saved("out/a/renamed"), "from the root");
    EXPECT_EQ(saved("out/open"), "from the root");
}

// A zip that is written or added to is the root's own: a link at its path is removed, not written through, and one
// with another name outside is made afresh.
TEST_F(Archives, AZipIsWrittenOnlyAsAFileOfItsOwn) {
    put("second", "from the root");
    ZipArchive writer;
    ASSERT_TRUE(writer.openZipArchive("made.zip", false));
    EXPECT_TRUE(writer.addFileToZipArchive("second", "old"));
    ASSERT_TRUE(writer.closeZipArchive());
    const std::string outsideZip = disk.write("outside.zip", saved("made.zip"));
    const std::string outsideFile = disk.write("outside.txt", "outside bytes");
    // symlink_status looks at the path itself and doesn't follow a link, and a link count of 1
    // rules out a second name. out/ is removed first, so that files from an earlier call can't
    // satisfy the checks.
    const auto expectOnly = [&](const char* entry) {
        EXPECT_EQ(std::filesystem::symlink_status(disk.path("root/made.zip")).type(),
                  std::filesystem::file_type::regular);
        EXPECT_EQ(std::filesystem::hard_link_count(disk.path("root/made.zip")), 1u);
        std::filesystem::remove_all(disk.path("root/out"));
        EXPECT_TRUE(UnzipArchive::unzip("made.zip", "out/"));
        EXPECT_EQ(saved(std::string("out/") + entry), "from the root");
        EXPECT_FALSE(isSaved("out/old"));
    };

    std::filesystem::remove(disk.path("root/made.zip"));
    // made.zip becomes a second name of the outside zip, which holds the entry "old". Opened for
    // appending, it has to end up with "added" alone, so the entries of a file with another name
    // are not carried over.
    std::filesystem::create_hard_link(outsideZip, disk.path("root/made.zip"));
    const std::string zipBytes = disk.read("outside.zip");
    ASSERT_TRUE(writer.openZipArchive("made.zip", true));
    EXPECT_TRUE(writer.addFileToZipArchive("second", "added"));
    ASSERT_TRUE(writer.closeZipArchive());
    expectOnly("added");
    EXPECT_EQ(disk.read("outside.zip"), zipBytes);

    // Both modes have to replace the link, and the file it led to has to keep its bytes.
    for (const bool append : {false, true}) {
        std::filesystem::remove(disk.path("root/made.zip"));
        std::filesystem::create_symlink(outsideFile, disk.path("root/made.zip"));
        ASSERT_TRUE(writer.openZipArchive("made.zip", append)) << append;
        EXPECT_TRUE(writer.addFileToZipArchive("second", "made"));
        ASSERT_TRUE(writer.closeZipArchive());
        expectOnly("made");
    }
    EXPECT_EQ(disk.read("outside.txt"), "outside bytes");
}

TEST_F(Archives, InflatingStopsAtTheLimit) {
    const std::string text(100'000, 'a');
    const FileData packed = *zipData(asBytes(text));
    EXPECT_EQ(unzipData(packed)->text(), text);
    // Data that breaks off halfway gives nothing at all, not the part that could be inflated.
    // Empty input gives nothing either.
    EXPECT_FALSE(unzipData(packed.bytes().first(packed.size() / 2)));
    EXPECT_FALSE(unzipData({}));
    // The text needs 100,000 bytes, so the packed data that inflated above is refused under this
    // setting.
    UnzipArchive::setMaxBufSize(49'000);
    EXPECT_FALSE(unzipData(packed));
}

TEST_F(Archives, ASolid7zUnpacksWithProgress) {
    ASSERT_TRUE(un7z(archiveOf(kSolid7z, tree)));
    // Progress runs over the whole archive and not per entry: after "big" 12,000 of 12,004 bytes
    // are done, and "deep/中" adds the last 4. The empty file and the folder are created without a
    // report.
    EXPECT_THAT(heard, ElementsAre("big 12000/12004", "deep/中 12004/12004"));
    EXPECT_EQ(saved("out/big"), noise(12'000));
    EXPECT_EQ(saved("out/deep/中"), "text");
    EXPECT_TRUE(isSaved("out/none") && isSaved("out/folder/"));
}

TEST_F(Archives, ADamagedOrEscaping7zFails) {
    std::string bytes = archiveOf(kSolid7z, tree);
    EXPECT_FALSE(un7z(bytes.substr(0, bytes.size() / 2)));
    // Byte 5,000 lies far beyond the 32-byte start of a 7z file, so the signature and the place of
    // the header stay as they were.
    bytes[5000] ^= 1;
    EXPECT_FALSE(un7z(bytes));
    EXPECT_FALSE(isSaved("out/big"));
    EXPECT_FALSE(un7z(archiveOf(kSolid7z, {{"../../escaped", "x"}})));
    EXPECT_FALSE(disk.has("escaped"));
}

TEST_F(Archives, A7zWhoseHeaderWouldLieBeyondItsEndFails) {
    const std::string sound = archiveOf(kSolid7z, tree);
    // Both fields are eight bytes long with the lowest first, so byte 5 counts in units of 2^40:
    // 0x29 makes 41 of them, about 45 trillion bytes.
    for (const size_t at : {12, 20}) {  // where the header starts, and its size
        std::string bytes = sound;
        bytes[at + 5] = 0x29;  // some terabytes
        EXPECT_FALSE(un7z(bytes)) << at;
    }
    std::string bytes = sound;
    bytes[20] = static_cast<char>(bytes[20] + 1);  // a byte too long
    EXPECT_FALSE(un7z(bytes));
    // The untouched archive still unpacks after all the failures, so each failure came from its
    // changed byte.
    EXPECT_TRUE(un7z(sound));
}

// The literal contains NUL bytes, so the string is built with an explicit length of 93; without it
// the text would end at the first NUL.
TEST_F(Archives, A7zThatDeclaresMillionsOfEntriesFails) {
    // 67,702,017 files in a header of 52 bytes, for which the library would reserve 6 GB.
    const std::string bytes(
        "7z\xBC\xAF\x27\x1C\x00\x03\xA5\x0A\x4F\x9A\x08\x00\x00\x00\x00\x00\x00\x00\x34\x00\x00\x00\x00"
        "\x00\x00\x00\x4F\xBD\x07\x78\x33\x34\x84\x01\x23\x30\x00\x00\x01\x04\x06\x00\x01\x09\x08\x00\x07\x0B"
        "\x01\x00\x01\x03\x04\x01\x08\x0C\x10\x00\x08\x0A\x01\x36\x13\xF8\x7F\x00\x00\x05\xE4\x01\x11\x09\x00"
        "\x6F\x00\x6E\x00\x65\x00\x00\x00\x15\x06\x01\x00\x20\x80\xA4\x81\x00\x00",
        93);
    EXPECT_FALSE(un7z(bytes));
}

TEST_F(Archives, A7zWhoseDictionaryWouldPassTheBudgetFails) {
    // A thousand letters packed with a dictionary of 64 MB, as the archive's header declares after the coder's id.
    std::string bytes(
        "7z\xBC\xAF\x27\x1C\x00\x03\xDC\xEB\x61\x2A\x12\x00\x00\x00\x00\x00\x00\x00\x37\x00\x00\x00\x00\x00\x00\x00"
        "\x6F\xFE\x83\x62\x00\x3C\x6F\xFB\xBF\xFE\xA3\xB0\xBA\x6C\xAA\xF7\xFF\xFF\x9F\xEC\x00\x00\x01\x04\x06\x00\x01"
        "\x09\x12\x00\x07\x0B\x01\x00\x01\x23\x03\x01\x01\x05\x5D\x00\x00\x00\x04\x0C\x83\xE8\x00\x08\x0A\x01\xE6\xC9"
        "\x41\x3B\x00\x00\x05\x01\x11\x05\x00\x61\x00\x00\x00\x15\x06\x01\x00\x21\x80\x00\x80\x00\x00",
        105);
    // The archive unpacks as it stands, so the failure at the end can only come from what is
    // changed in between.
    ASSERT_TRUE(un7z(bytes));
    EXPECT_EQ(saved("out/a"), std::string(1000, 'x'));

    // The same with a dictionary of 4 GB, which the library would take whole before it reads a byte. The header's
    // check and the start's check are made anew.
    constexpr size_t kHeader = 32 + 0x12;
    // The start takes 32 bytes, the packed data 0x12 = 18 and the header 0x37 = 55, which add up
    // to the literal's 105.
    constexpr size_t kHeaderSize = 0x37;
    bytes.replace(kHeader + 19, 4, "\xFF\xFF\xFF\xFF");
    const auto crc = [&](size_t from, size_t size) {
        return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + from), size));
    };
    // Writes the lowest byte first, as 7z stores its numbers: 0x11223344 becomes 44 33 22 11.
    const auto putCrc = [&](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(value >> (8 * i));
        }
    };
    // The order matters. The header's check is kept at byte 28, inside the 20 bytes from byte 12
    // that the start's check covers, so the start's check has to be computed last.
    putCrc(28, crc(kHeader, kHeaderSize));
    putCrc(8, crc(12, 20));
    EXPECT_FALSE(un7z(bytes));
}

TEST(ArchiveMemory, ABudgetRefusesWhatWouldPassItAndCountsWhatIsGivenBack) {
    constexpr size_t kKilobyte = 1024;
    // The product doesn't fit in size_t, so this is refused even with no budget in force.
    EXPECT_EQ(vl_archive_calloc(SIZE_MAX / 2, 4), nullptr);
    void* unbounded = vl_archive_malloc(2048 * kKilobyte);
    ASSERT_NE(unbounded, nullptr);
    {
        const ArchiveMemoryBudget budget(1024 * kKilobyte);
        void* first = vl_archive_malloc(600 * kKilobyte);
        ASSERT_NE(first, nullptr);
        // 67,702,017 * 88 is 5,957,777,496 bytes. The budget remembers the size of the largest
        // request it refused.
        EXPECT_EQ(vl_archive_calloc(67'702'017, 88), nullptr);
        EXPECT_EQ(budget.largestRefused(), size_t{67'702'017} * 88);
        // 600 KB are taken, so another 600 would make 1,200 of the 1,024 allowed. Growing the
        // first block to 1,100 KB is refused too, and as with realloc the block stays valid.
        EXPECT_EQ(vl_archive_malloc(600 * kKilobyte), nullptr);
        EXPECT_EQ(vl_archive_realloc(first, 1100 * kKilobyte), nullptr);
        // Shrinking gives 500 KB back, so the next 600 fit: 100 + 600 = 700.
        first = vl_archive_realloc(first, 100 * kKilobyte);
        ASSERT_NE(first, nullptr);
        void* second = vl_archive_malloc(600 * kKilobyte);
        EXPECT_NE(second, nullptr);
        vl_archive_free(unbounded);  // taken before the budget, so it gives nothing back
        // With 700 KB in use another 600 would pass the limit. Had the 2,048 KB block been
        // credited when it was freed, this request would have gone through.
        EXPECT_EQ(vl_archive_malloc(600 * kKilobyte), nullptr);
        vl_archive_free(second);
        vl_archive_free(first);
        char* copy = vl_archive_strdup("kept");
        EXPECT_STREQ(copy, "kept");
        vl_archive_free(copy);
    }
}

}  // namespace
}  // namespace vl
