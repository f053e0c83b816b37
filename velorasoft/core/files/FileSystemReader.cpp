/*
 * Loads pack files, each an index of named entries followed by one block of their bytes, and
 * serves those bytes by name. A pack's index is read before the reader's lock is taken, then
 * merged into one index keyed by name hash, where the higher version of a name wins. Lookups
 * search sorted arrays rebuilt after each change, and the entry found reads through its pack's
 * open descriptor. The reader's lock guards the index, each pack's own its descriptor. Unloading
 * closes packs but keeps them and their entries, so pointers handed out earlier stay valid and
 * yield no data.
 */
#include "velorasoft/core/files/FileSystemReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <istream>
#include <streambuf>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/io/IODeserialize.h"

namespace vl {
namespace {

constexpr std::string_view kPackTag = "VLFS";
constexpr std::string_view kIndexTag = "VLET";
constexpr std::string_view kTrunkTag = "VLTK";
constexpr std::string_view kEndTag = "VLED";
constexpr int kTagSize = 4;
/// An entry record whose three strings are empty.
constexpr int64_t kSmallestRecord = 38;
constexpr uint32_t kNameSeed = 0xEE6B27EB;

/// A little-endian word, read here so that the hash of a name stays one loop without calls.
inline uint32_t wordAt(const uint8_t* bytes) {
    return bytes[0] | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

/// The bytes of an open file as a stream, read at a place of its own: the descriptor's shared position never moves.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
        setg(block_.data(), block_.data(), block_.data());
    }

protected:
    int_type underflow() override {
        // start_ is the file offset of the block's first byte, so the next block begins where this
        // one ends. It moves only after a successful read, which keeps the reported position right
        // at the end of the file.
        const int64_t at = start_ + (egptr() - eback());
        ssize_t count = -1;
        do {
            count = pread(descriptor_, block_.data(), block_.size(), at);
        } while (count < 0 && errno == EINTR);
        if (count <= 0) {
            return traits_type::eof();
        }
        start_ = at;
        setg(block_.data(), block_.data(), block_.data() + count);
        // Through to_int_type, or a byte 0xFF could be taken for the end of the file.
        return traits_type::to_int_type(block_[0]);
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode) override {
        int64_t base = start_ + (gptr() - eback());
        if (way == std::ios_base::beg) {
            base = 0;
        } else if (way == std::ios_base::end) {
            struct stat status{};
            if (fstat(descriptor_, &status) != 0) {
                return pos_type(off_type(-1));
            }
            base = status.st_size;
        }
        // A mere tell comes through here too and drops the block, so the next read fetches it
        // again from the same offset.
        return seekpos(pos_type(base + offset), std::ios_base::in);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode) override {
        if (position < 0) {
            return pos_type(off_type(-1));
        }
        start_ = position;
        setg(block_.data(), block_.data(), block_.data());
        return position;
    }

private:
    int descriptor_;
    int64_t start_ = 0;
    std::array<char, 4096> block_{};
};

bool readTag(InputStream& in, std::string_view expected) {
    // Zeroed first, so that bytes which a short read leaves unfilled match no tag.
    char tag[kTagSize]{};
    in.read(tag, kTagSize);
    return std::string_view(tag, kTagSize) == expected;
}

}  // namespace

uint64_t MurmurHash64B(const void* key, size_t length, uint32_t seed) {
    constexpr uint32_t kMultiplier = 0x5BD1E995;
    const auto* bytes = static_cast<const uint8_t*>(key);
    uint32_t halves[2] = {seed ^ static_cast<uint32_t>(length), 0};
    auto& [h1, h2] = halves;

    const size_t words = length / 4;
    for (size_t i = 0; i < words; ++i) {
        uint32_t word = wordAt(bytes + 4 * i) * kMultiplier;
        word = (word ^ word >> 24) * kMultiplier;
        // Even words go into h1, odd ones into h2. With 11 bytes, word 0 feeds h1, word 1 feeds
        // h2, and the last 3 bytes go into h2 below.
        halves[i % 2] = halves[i % 2] * kMultiplier ^ word;
    }
    if (length % 4 != 0) {
        // Padded with zeros to a whole word. Names that differ only by final zeros still start
        // from different values, as the length is mixed into h1.
        uint8_t tail[4]{};
        std::copy(bytes + 4 * words, bytes + length, tail);
        h2 = (h2 ^ wordAt(tail)) * kMultiplier;
    }
    h1 = (h1 ^ h2 >> 18) * kMultiplier;
    h2 = (h2 ^ h1 >> 22) * kMultiplier;
    h1 = (h1 ^ h2 >> 17) * kMultiplier;
    h2 = (h2 ^ h1 >> 19) * kMultiplier;
    return uint64_t{h1} << 32 | h2;
}

// The order of the reads is the record's layout, so strings that are not kept must still be read.
// The numbers take 32 bytes and each empty string 2, which makes the 38 of kSmallestRecord. Offset
// and size are signed and may come out negative; contains() refuses those.
void FileEntry::load(InputStream* in) {
    hash = LittleIODeserialize::getS64(in);
    firstValue = LittleIODeserialize::getS32(in);
    name = LittleIODeserialize::getString(in);
    secondValue = LittleIODeserialize::getS32(in);
    LittleIODeserialize::getString(in);
    offset = LittleIODeserialize::getS32(in);
    size = LittleIODeserialize::getS32(in);
    version = LittleIODeserialize::getS64(in);
    LittleIODeserialize::getString(in);
}

bool FileSystemStream::open() {
    std::scoped_lock lock(lock_);
    if (descriptor_ == -1) {
        // Once, through the data folder's door for a pack of the data folder: it is then the one file read throughout.
        FileHandle file = FileControl::openFullPathToRead(path_);
        // The duplicate outlives the handle, which closes its own descriptor on return. dup() does
        // not carry over the close-on-exec flag, so it is set again.
        descriptor_ = file ? dup(fileno(file.get())) : -1;
        if (descriptor_ != -1) {
            fcntl(descriptor_, F_SETFD, FD_CLOEXEC);
        }
    }
    return descriptor_ != -1;
}

void FileSystemStream::close() {
    std::scoped_lock lock(lock_);
    if (descriptor_ != -1) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

// Expects the pack tag, 4 bytes skipped, the 8-byte length of the pack, the index tag, the count,
// the records, the trunk tag, the data, and an end tag in the last 4 bytes of that length. On
// false, `entries` may hold some records and must be dropped.
bool FileSystemStream::readIndex(std::vector<FileEntry>& entries) {
    std::scoped_lock lock(lock_);
    if (descriptor_ == -1) {
        return false;
    }
    DescriptorBuffer buffer(descriptor_);
    std::istream file(&buffer);
    FileInputStream in(&file);
    const int64_t fileSize = file.seekg(0, std::ios::end).tellg();
    in.position(0);
    if (!readTag(in, kPackTag)) {
        return false;
    }
    in.skip(sizeof(int32_t));
    const int64_t length = LittleIODeserialize::getS64(&in);
    if (!readTag(in, kIndexTag)) {
        return false;
    }
    const int32_t count = LittleIODeserialize::getS32(&in);
    // Tested before the loop, so that a damaged count cannot make it grow the vector without
    // bound: a pack of 100 bytes has room for at most 100 / 38 = 2 records. Bytes after the stated
    // length are allowed.
    if (length < kTagSize || length > fileSize || count < 0 || count > length / kSmallestRecord) {
        return false;
    }
    for (int32_t i = 0; i < count && file.good(); ++i) {
        FileEntry& entry = entries.emplace_back();
        entry.load(&in);
        // A plain pointer, copied along with the entry into the reader's index, so the stream must
        // live as long as the entries do.
        entry.stream = this;
    }
    if (!readTag(in, kTrunkTag)) {
        return false;
    }
    base_ = in.position();
    // With one smallest record, the 24 bytes of head, 38 of record and 4 of tag put base_ at 66; a
    // length of 100 then leaves 30 bytes of data before the end tag at 96.
    trunkSize_ = length - kTagSize - base_;
    in.position(length - kTagSize);
    if (trunkSize_ < 0 || !readTag(in, kEndTag)) {
        return false;
    }
    return true;
}

bool FileSystemStream::contains(int64_t offset, int64_t size) const {
    // Subtracts rather than adds, so that no sum can overflow. In a trunk of 30 bytes, offset 20
    // with size 10 fits (20 <= 20), with size 11 it does not (20 <= 19).
    return offset >= 0 && size >= 0 && offset <= trunkSize_ - size;
}

bool FileSystemStream::readTrunk(void* buffer, int64_t offset, int64_t size) {
    // A read at a place of its own moves no shared position; the lock keeps the descriptor open meanwhile.
    std::scoped_lock lock(lock_);
    auto* bytes = static_cast<char*>(buffer);
    for (int64_t done = 0; done < size;) {
        const ssize_t count = pread(descriptor_, bytes + done, size - done, base_ + offset + done);
        if (count <= 0 && !(count == -1 && errno == EINTR)) {
            return false;  // the end of the file came first, or the read failed
        }
        // A read may bring fewer bytes than asked, and an interrupted one counts as none; either
        // way the loop goes on from `done`.
        done += std::max<ssize_t>(count, 0);
    }
    // Reached with a closed pack only when size is 0, as the loop then makes no read that could
    // fail.
    return descriptor_ != -1;
}

FileSystemReader::~FileSystemReader() {
    for (const auto& pack : packs_) {
        pack->close();
        std::printf("FileSystem : [%s] unload!\n", pack->getPath().c_str());
    }
    std::printf("FileSystem : destory\n");
}

bool FileSystemReader::load(const std::string& path) {
    // Loads, replaced versions and unloads are a developer's trace on the standard output, which a host may keep in
    // its own log; only a refused pack is a warning.
    std::printf("FileSystem : [%s] init...\n", path.c_str());
    auto pack = std::make_unique<FileSystemStream>(path);
    std::vector<FileEntry> records;
    if (!pack->open() || !pack->readIndex(records)) {
        engine::logWarning("FileSystem : [%s] is missing or damaged", path.c_str());
        return false;
    }
    std::scoped_lock lock(mutex_);
    for (FileEntry& record : records) {
        // Counts each record, also one that addToIndex turns down or that replaces another. Two
        // packs of 10 names with 3 in common give 20 here, but 17 from getEntrys.
        ++entryCount_;
        // The stored hash is replaced, so that the index and the lookups use the same function
        // whatever the pack says.
        record.hash = hashString(record.name);
        addToIndex(record);
    }
    arrangeIndex();
    packs_.push_back(std::move(pack));
    std::printf("FileSystem : [%s] (%d files) loaded!\n", path.c_str(), static_cast<int>(records.size()));
    return true;
}

// Takes entry.hash as it is, unlike load: it must be hashString(entry.name) for the name to be
// found. The entry is copied, and getEntryCount does not change.
void FileSystemReader::insertEntry(const FileEntry& entry) {
    std::scoped_lock lock(mutex_);
    addToIndex(entry);
    arrangeIndex();
}

void FileSystemReader::unloadAll() {
    std::scoped_lock lock(mutex_);
    index_.clear();
    entryCount_ = 0;
    // Must follow the clearing of index_, as found_ still points to the lists that went with it.
    arrangeIndex();
    for (std::unique_ptr<FileSystemStream>& pack : packs_) {
        pack->close();
        std::printf("FileSystem : [%s] unload!\n", pack->getPath().c_str());
        // Kept, not destroyed: entries handed out earlier still point to this stream, and a read
        // through it fails because it is closed.
        unloaded_.push_back(std::move(pack));
    }
    packs_.clear();
}

// Must run under the exclusive lock after every change to index_, since found_ holds pointers into
// its lists. hashes_ and found_ run in parallel, and search needs hashes_ ascending, so index_ has
// to iterate in key order.
void FileSystemReader::arrangeIndex() {
    hashes_.clear();
    found_.clear();
    hashes_.reserve(index_.size());
    found_.reserve(index_.size());
    for (const auto& [hash, list] : index_) {
        hashes_.push_back(hash);
        found_.push_back({list.size() == 1 ? list.front() : nullptr, &list});
    }
}

void FileSystemReader::addToIndex(const FileEntry& entry) {
    std::vector<const FileEntry*>& list = index_[entry.hash];
    if (const auto old = std::ranges::find(list, entry.name, &FileEntry::name); old != list.end()) {
        // On equal versions the entry loaded first stays.
        if ((*old)->version >= entry.version) {
            return;
        }
        std::printf("FileSystem update version : %s - %llu -> %llu \n", entry.name.c_str(),
                    static_cast<unsigned long long>((*old)->version), static_cast<unsigned long long>(entry.version));
        list.erase(old);
    } else if (!list.empty()) {
        std::printf("FileSystem hash conflict : %s <-> %s : %llX\n", entry.name.c_str(), list.front()->name.c_str(),
                    static_cast<unsigned long long>(entry.hash));
    }
    // The list holds plain pointers, and entries_ owns the copy. A replaced entry leaves the list
    // but not entries_, so a caller that still holds it is not left with a dangling pointer.
    list.push_back(entries_.emplace_back(std::make_unique<FileEntry>(entry)).get());
}

const FileSystemReader::Found* FileSystemReader::search(uint64_t hash) const {
    const auto found = std::ranges::lower_bound(hashes_, hash);
    return found == hashes_.end() || *found != hash ? nullptr : &found_[found - hashes_.begin()];
}

// A hash with a single entry is answered without comparing names; the name decides only where
// several share the hash.
const FileEntry* FileSystemReader::pick(const Found& found, std::string_view name) {
    if (found.only) {
        return found.only;
    }
    const auto entry = std::ranges::find(*found.list, name, &FileEntry::name);
    return entry == found.list->end() ? nullptr : *entry;
}

const FileEntry* FileSystemReader::findEntry(std::string_view name) const {
    const uint64_t hash = hashString(name);
    std::shared_lock lock(mutex_);
    const Found* found = search(hash);
    return found ? pick(*found, name) : nullptr;
}

bool FileSystemReader::exist(std::string_view name) const {
    const uint64_t hash = hashString(name);
    std::shared_lock lock(mutex_);
    return search(hash) != nullptr;
}

FileData FileSystemReader::getData(const FileEntry* entry) const {
    // The bounds are tested before the buffer is allocated, so a damaged size costs no memory. An
    // entry without a stream gives no data, and one of size 0 looks the same as a missing one.
    if (!entry || !entry->stream || !entry->stream->contains(entry->offset, entry->size)) {
        return {};
    }
    std::vector<uint8_t> bytes(entry->size);
    return entry->stream->readTrunk(bytes.data(), entry->offset, entry->size) ? FileData(std::move(bytes)) : FileData();
}

FileData FileSystemReader::getData(std::string_view name) const {
    return getData(findEntry(name));
}

int FileSystemReader::getEntryCount() const {
    std::shared_lock lock(mutex_);
    return entryCount_;
}

// Appends to `out` without clearing it.
void FileSystemReader::getEntrys(std::vector<const FileEntry*>& out) const {
    std::shared_lock lock(mutex_);
    for (const auto& [hash, list] : index_) {
        out.insert(out.end(), list.begin(), list.end());
    }
}

// Compares hashes with names only and reads no pack data. Entries from load pass by construction,
// so this tells about those from insertEntry; an empty index is valid.
bool FileSystemReader::validate() const {
    std::vector<const FileEntry*> entries;
    getEntrys(entries);
    return std::ranges::all_of(entries, [](const FileEntry* entry) { return entry->hash == hashString(entry->name); });
}

// Hashes the exact bytes, so case and separators in a name must match those in the pack.
uint64_t FileSystemReader::hashString(std::string_view name) {
    return MurmurHash64B(name.data(), name.size(), kNameSeed);
}

}  // namespace vl
