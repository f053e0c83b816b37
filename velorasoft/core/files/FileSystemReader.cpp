#include "velorasoft/core/files/FileSystemReader.h"

#include <algorithm>
#include <cinttypes>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/io/ByteConvert.h"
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

bool readTag(InputStream& in, std::string_view expected) {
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
        uint32_t word = ConvertBytesToU32(bytes + 4 * i) * kMultiplier;
        word = (word ^ word >> 24) * kMultiplier;
        halves[i % 2] = halves[i % 2] * kMultiplier ^ word;
    }
    if (length % 4 != 0) {
        uint8_t tail[4]{};
        std::copy(bytes + 4 * words, bytes + length, tail);
        h2 = (h2 ^ ConvertBytesToU32(tail)) * kMultiplier;
    }
    h1 = (h1 ^ h2 >> 18) * kMultiplier;
    h2 = (h2 ^ h1 >> 22) * kMultiplier;
    h1 = (h1 ^ h2 >> 17) * kMultiplier;
    h2 = (h2 ^ h1 >> 19) * kMultiplier;
    return uint64_t{h1} << 32 | h2;
}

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
    file_.open(path_, std::ios::binary);
    return file_.good();
}

void FileSystemStream::close() {
    std::scoped_lock lock(lock_);
    file_.close();
}

bool FileSystemStream::readIndex(std::vector<FileEntry>& entries) {
    std::scoped_lock lock(lock_);
    FileInputStream in(&file_);
    const int64_t fileSize = file_.seekg(0, std::ios::end).tellg();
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
    if (length < kTagSize || length > fileSize || count < 0 || count > length / kSmallestRecord) {
        return false;
    }
    for (int32_t i = 0; i < count && file_.good(); ++i) {
        FileEntry& entry = entries.emplace_back();
        entry.load(&in);
        entry.stream = this;
    }
    if (!readTag(in, kTrunkTag)) {
        return false;
    }
    base_ = in.position();
    trunkSize_ = length - kTagSize - base_;
    in.position(length - kTagSize);
    if (trunkSize_ < 0 || !readTag(in, kEndTag)) {
        return false;
    }
    // The index is read a field at a time and wants the buffer; an entry is read whole, in one seek and one read of
    // its own size, which a buffer would only make larger and copy once more.
    file_.close();
    file_.rdbuf()->pubsetbuf(nullptr, 0);
    file_.open(path_, std::ios::binary);
    return file_.good();
}

bool FileSystemStream::contains(int64_t offset, int64_t size) const {
    return offset >= 0 && size >= 0 && offset <= trunkSize_ - size;
}

bool FileSystemStream::readTrunk(void* buffer, int64_t offset, int64_t size) {
    std::scoped_lock lock(lock_);
    file_.clear();
    file_.seekg(base_ + offset);
    file_.read(static_cast<char*>(buffer), size);
    return file_.good();
}

FileSystemReader::~FileSystemReader() {
    for (const auto& pack : packs_) {
        pack->close();
        engine::log("FileSystem : [%s] unload!", pack->getPath().c_str());
    }
    engine::log("FileSystem : destory");
}

bool FileSystemReader::load(const std::string& path) {
    engine::log("FileSystem : [%s] init...", path.c_str());
    auto pack = std::make_unique<FileSystemStream>(path);
    std::vector<FileEntry> records;
    if (!pack->open() || !pack->readIndex(records)) {
        engine::log("FileSystem : [%s] is missing or damaged", path.c_str());
        return false;
    }
    std::scoped_lock lock(mutex_);
    for (FileEntry& record : records) {
        ++entryCount_;
        record.hash = hashString(record.name);
        addToIndex(record);
    }
    packs_.push_back(std::move(pack));
    engine::log("FileSystem : [%s] (%zu files) loaded!", path.c_str(), records.size());
    return true;
}

void FileSystemReader::insertEntry(const FileEntry& entry) {
    std::scoped_lock lock(mutex_);
    addToIndex(entry);
}

void FileSystemReader::addToIndex(const FileEntry& entry) {
    std::vector<const FileEntry*>& list = index_[entry.hash];
    if (const auto old = std::ranges::find(list, entry.name, &FileEntry::name); old != list.end()) {
        if ((*old)->version >= entry.version) {
            return;
        }
        engine::log("FileSystem update version : %s - %" PRIu64 " -> %" PRIu64 " ", entry.name.c_str(),
                    static_cast<uint64_t>((*old)->version), static_cast<uint64_t>(entry.version));
        list.erase(old);
    } else if (!list.empty()) {
        engine::log("FileSystem hash conflict : %s <-> %s : %" PRIX64, entry.name.c_str(), list.front()->name.c_str(),
                    entry.hash);
    }
    list.push_back(entries_.emplace_back(std::make_unique<FileEntry>(entry)).get());
}

const FileEntry* FileSystemReader::findEntry(std::string_view name) const {
    std::shared_lock lock(mutex_);
    const auto found = index_.find(hashString(name));
    if (found == index_.end()) {
        return nullptr;
    }
    const std::vector<const FileEntry*>& list = found->second;
    const auto entry = list.size() == 1 ? list.begin() : std::ranges::find(list, name, &FileEntry::name);
    return entry == list.end() ? nullptr : *entry;
}

bool FileSystemReader::exist(std::string_view name) const {
    std::shared_lock lock(mutex_);
    return index_.contains(hashString(name));
}

FileData FileSystemReader::getData(const FileEntry* entry) const {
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

void FileSystemReader::getEntrys(std::vector<const FileEntry*>& out) const {
    std::shared_lock lock(mutex_);
    for (const auto& [hash, list] : index_) {
        out.insert(out.end(), list.begin(), list.end());
    }
}

bool FileSystemReader::validate() const {
    std::vector<const FileEntry*> entries;
    getEntrys(entries);
    return std::ranges::all_of(entries, [](const FileEntry* entry) { return entry->hash == hashString(entry->name); });
}

uint64_t FileSystemReader::hashString(std::string_view name) {
    return MurmurHash64B(name.data(), name.size(), kNameSeed);
}

}  // namespace vl
