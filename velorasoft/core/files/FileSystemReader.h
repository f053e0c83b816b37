#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "velorasoft/core/files/FileData.h"
#include "velorasoft/core/thread/Locks.h"

namespace vl {

class FileSystemStream;
class InputStream;

uint64_t MurmurHash64B(const void* key, size_t length, uint32_t seed);

/// One file of a pack, as its index describes it (docs/formats/packs.md).
struct FileEntry {
    void load(InputStream* in);

    uint64_t hash = 0;
    int32_t firstValue = 0;  // the two values are the packing tool's own
    std::string name;
    int32_t secondValue = 0;
    int32_t offset = 0;  // from the start of the pack's data trunk
    int32_t size = 0;
    int64_t version = 0;
    FileSystemStream* stream = nullptr;
};

/// One open pack, which several threads may read at once.
class FileSystemStream {
public:
    explicit FileSystemStream(std::string path) : path_(std::move(path)) {}
    ~FileSystemStream() { close(); }

    bool open();
    void close();
    /// Reads the index and checks the pack's frame; false when it is damaged.
    bool readIndex(std::vector<FileEntry>& entries);
    /// Whether these bytes lie inside the data trunk.
    bool contains(int64_t offset, int64_t size) const;
    bool readTrunk(void* buffer, int64_t offset, int64_t size);

    const std::string& getPath() const { return path_; }

private:
    std::string path_;
    int descriptor_ = -1;  // opened once; the index is read from it a field at a time, each entry whole at its place
    int64_t base_ = 0;
    int64_t trunkSize_ = 0;
    ReentrantLock lock_;
};

/// The packs' files in one name space, where the highest version of a name wins and, among equals, the first loaded.
/// Names start with "/". Any thread may call anything; an entry lives as long as the reader.
class FileSystemReader {
public:
    ~FileSystemReader();

    /// Adds the pack at a real file path, whole or not at all.
    bool load(const std::string& path);
    void insertEntry(const FileEntry& entry);
    /// Forgets every pack and closes its file, as a new start would, so that no name is found until packs are loaded
    /// again and a pack removed afterwards takes no room on the disk. An entry found before stays valid, as a reader
    /// may still hold it, but reads nothing.
    void unloadAll();

    /// Names are compared only where two share a hash.
    const FileEntry* findEntry(std::string_view name) const;
    /// Whether any entry has the name's hash.
    bool exist(std::string_view name) const;
    FileData getData(const FileEntry* entry) const;
    FileData getData(std::string_view name) const;

    /// The records read so far, including those that lost to another version.
    int getEntryCount() const;
    /// Appends the entries in the order of their hashes.
    void getEntrys(std::vector<const FileEntry*>& out) const;
    /// Whether every entry's hash is that of its name.
    bool validate() const;

    static uint64_t hashString(std::string_view name);

private:
    using EntryList = std::vector<const FileEntry*>;
    /// A hash's entries as a search finds them: the one entry, when the hash has only one, saves a step.
    struct Found {
        const FileEntry* only;
        const EntryList* list;
    };

    void addToIndex(const FileEntry& entry);
    /// The entries of a hash, or null; under the lock.
    const Found* search(uint64_t hash) const;
    /// The entry of a name among those of its hash; under the lock.
    static const FileEntry* pick(const Found& found, std::string_view name);
    /// Lays the index's hashes out side by side, in their order, for the searches.
    void arrangeIndex();

    mutable std::shared_mutex mutex_;
    std::vector<std::unique_ptr<FileEntry>> entries_;  // replaced ones stay, as a reader may still hold them
    std::map<uint64_t, EntryList> index_;
    // The index again, in two arrays in ascending hash order: a search runs over the hashes alone, one block of
    // memory, where the map would follow a node of its own at each step.
    std::vector<uint64_t> hashes_;
    std::vector<Found> found_;
    std::vector<std::unique_ptr<FileSystemStream>> packs_;
    std::vector<std::unique_ptr<FileSystemStream>> unloaded_;  // closed, and kept for the entries that point at them
    int entryCount_ = 0;
};

}  // namespace vl
