// pack: reading 10,000 small files of a pack by name, against pread of the same bytes, and against PhysicsFS reading
// them from a stored zip.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <physfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Rows.h"
#include "velorasoft/core/files/FileSystemReader.h"

namespace bench {
namespace {

constexpr int kFiles = 10'000;

struct Stored {
    std::string name;  ///< With the leading "/" of a pack's names.
    // The constructor first fills this from the start of the trunk, and shifts it once the size of
    // all that precedes the trunk is known.
    int64_t offset;    ///< From the start of the pack.
    int32_t size;
};

/// The same files as a pack and as a stored zip, in a folder of their own, and the order in which they are read.
struct Library {
    std::filesystem::path folder;
    std::string pack;
    std::string zip;
    std::vector<Stored> files;
    std::vector<size_t> order;

    Library();
    ~Library() { std::filesystem::remove_all(folder); }
};

// Writes the low `bytes` bytes of the value, lowest first: 0x1234 in 2 bytes goes out as 34 12.
// Higher bytes are dropped without a word, so the width must fit the value.
void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// The length goes ahead in two bytes, so a text must stay under 65,536 bytes; an empty one is two
// zero bytes and nothing more.
void putText(std::string& out, const std::string& text) {
    put(out, text.size(), 2);
    out += text;
}

Library::Library() {
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a string of our
    // own that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "velora-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    pack = (folder / "files.mpq").string();
    zip = (folder / "files.zip").string();

    // A fixed seed, so that each run makes files of the same names, sizes and contents and its
    // figures can be compared with an earlier run's.
    std::mt19937 random(7);
    std::vector<std::string> contents;
    for (int i = 0; i < kFiles; ++i) {
        char name[64];
        // Spread over fifty folders: file 123 becomes /ui/panel23/part00123.xml.
        std::snprintf(name, sizeof name, "/ui/panel%02d/part%05d.xml", i % 50, i);
        // From 64 to 2047 bytes, as the remainder runs from 0 to 1983.
        std::string content(64 + random() % 1984, '\0');
        std::ranges::generate(content, [&] { return static_cast<char>('a' + random() % 26); });
        files.push_back({name, 0, static_cast<int32_t>(content.size())});
        contents.push_back(std::move(content));
    }

    std::string index;
    std::string trunk;
    for (size_t i = 0; i < files.size(); ++i) {
        put(index, vl::FileSystemReader::hashString(files[i].name), 8);
        put(index, 0, 4);
        putText(index, files[i].name);
        put(index, 0, 4);
        putText(index, "");
        // The trunk's size before this content is appended is the place where the content will
        // start: after files of 100 and 200 bytes the third is entered at 300.
        put(index, trunk.size(), 4);
        put(index, contents[i].size(), 4);
        put(index, 1, 8);
        putText(index, "");
        files[i].offset = static_cast<int64_t>(trunk.size());
        trunk += contents[i];
    }
    std::string bytes = "VLFS";
    put(bytes, 0, 4);
    // The mark, the four bytes after it and the eight of the length below: 4 + 4 + 8.
    constexpr size_t kHead = 16;
    std::string counted = "VLET";
    put(counted, files.size(), 4);
    counted += index + "VLTK";
    // The length of the whole pack, reckoned before the rest is joined on; the 4 is the closing
    // mark.
    put(bytes, kHead + counted.size() + trunk.size() + 4, 8);
    // Taken while `bytes` holds just the 16 bytes of the head, so that the sum is where the
    // trunk's first byte will lie. After the next line it would come out too large.
    const int64_t base = static_cast<int64_t>(bytes.size() + counted.size());
    bytes += counted + trunk + "VLED";
    // The stream is a temporary, closed at the end of the statement, so the pack is written out
    // before a benchmark opens it.
    std::ofstream(pack, std::ios::binary) << bytes;
    // pread knows nothing of the trunk and needs places counted from the start of the pack.
    for (Stored& file : files) {
        file.offset += base;
    }

    zipFile out = zipOpen(zip.c_str(), APPEND_STATUS_CREATE);
    for (size_t i = 0; i < files.size(); ++i) {
        // The name goes in without its leading slash, and packPhysfs must ask for it the same way.
        // Method 0 stores the bytes uncompressed, so that no inflating is timed.
        zipOpenNewFileInZip(out, files[i].name.c_str() + 1, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
        zipWriteInFileInZip(out, contents[i].data(), static_cast<unsigned>(contents[i].size()));
        zipCloseFileInZip(out);
    }
    zipClose(out, nullptr);

    for (size_t i = 0; i < files.size(); ++i) {
        order.push_back(i);
    }
    // Shuffled once and kept, so that all three benchmarks read the files in the same scattered
    // order.
    std::ranges::shuffle(order, random);
}

const Library& library() {
    // Built by the first benchmark that asks and shared by the others; the folder goes when the
    // program ends.
    static const Library files;
    return files;
}

void packOurs(benchmark::State& state) {
    const Library& files = library();
    // Opened and loaded ahead of the loop, so the time covers finding and reading the files but
    // not loading the index.
    vl::FileSystemReader reader;
    if (!reader.load(files.pack)) {
        state.SkipWithError("the pack does not load");
        return;
    }
    for (auto _ : state) {
        for (const size_t i : files.order) {
            const vl::FileData data = reader.getData(files.files[i].name);
            // Compares the length alone, which costs next to nothing inside the timed loop.
            if (data.size() != static_cast<size_t>(files.files[i].size)) {
                state.SkipWithError("a file of the pack reads wrong");
                return;
            }
            benchmark::DoNotOptimize(data.data());
        }
    }
}

void packPread(benchmark::State& state) {
    const Library& files = library();
    const int fd = open(files.pack.c_str(), O_RDONLY | O_CLOEXEC);
    for (auto _ : state) {
        for (const size_t i : files.order) {
            const Stored& file = files.files[i];
            // A fresh buffer for each file, as in the PhysicsFS loop, so that both figures carry
            // an allocation.
            void* buffer = std::malloc(file.size);
            if (pread(fd, buffer, file.size, file.offset) != file.size) {
                state.SkipWithError("pread came short");
            }
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
        }
    }
    close(fd);
}

void packPhysfs(benchmark::State& state) {
    const Library& files = library();
    // The benchmark library may call this function several times, and PHYSFS_init fails when
    // PhysicsFS is already running.
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
        state.SkipWithError("PhysicsFS does not start");
        return;
    }
    if (!PHYSFS_mount(files.zip.c_str(), "/", 0)) {
        state.SkipWithError("PhysicsFS does not mount the zip");
        return;
    }
    for (auto _ : state) {
        for (const size_t i : files.order) {
            PHYSFS_File* file = PHYSFS_openRead(files.files[i].name.c_str() + 1);
            // A file that does not open counts as -1 long, which matches no stored size, so the
            // check below catches it before the null handle is used.
            const auto size = file ? PHYSFS_fileLength(file) : -1;
            if (size != files.files[i].size) {
                state.SkipWithError("PhysicsFS reads a file wrong");
                return;
            }
            void* buffer = std::malloc(size);
            PHYSFS_readBytes(file, buffer, size);
            PHYSFS_close(file);
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
        }
    }
    // Undoes the mount, so that the next call starts from the same state; PhysicsFS itself stays
    // up.
    PHYSFS_unmount(files.zip.c_str());
}

BENCHMARK(packOurs)->Name("pack/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(packPread)->Name("pack/pread")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(packPhysfs)->Name("pack/physfs")->UseRealTime()->Unit(benchmark::kMillisecond);

// Set up before main, as the registrations above are; the names must match theirs to the letter.
// With pread at 20 ms, a figure of 1.5 means 30 ms for the pack.
const bool row = addRow({"pack", {timesOf("pack/ours", "pack/pread", 1.5), fasterThan("pack/ours", "pack/physfs")}});

}  // namespace
}  // namespace bench
