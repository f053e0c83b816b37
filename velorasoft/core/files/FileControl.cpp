/*
 * Implements one open file: a stream, a packaged file held in memory, or a draft that later takes
 * the place of its target. `init` chooses among them by flags and mode, and the readers and
 * writers then work on `stream_` or `data_`. A file opened with a "w" mode has its bytes in the
 * draft until `finish` or the destructor moves it into place. Whole-content calls load through
 * `getFileData`, and the small typed readers and writers share two templates that fix the byte
 * order.
 */
#include "velorasoft/core/files/FileControl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/io/ByteConvert.h"

namespace vl {
namespace {

bool isLineEnd(uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

/// Returns the position after the line and its line ends.
const uint8_t* takeLine(std::string& line, const uint8_t* begin, const uint8_t* end) {
    const uint8_t* lineEnd = std::find_if(begin, end, isLineEnd);
    line.assign(begin, lineEnd);
    return std::find_if_not(lineEnd, end, isLineEnd);
}

template <typename T>
T readValue(FileControl& file) {
    // The bytes start as zeros because a read may fall short: if only 34 12 (hex) is left for a
    // 32-bit value, the result is 0x1234.
    uint8_t bytes[sizeof(T)]{};
    file.getData(bytes, sizeof(T));
    T value = 0;
    ConvertBytesToArray(bytes, sizeof(T), 1, &value);
    return value;
}

template <typename T>
void writeValue(FileControl& file, T value) {
    uint8_t bytes[sizeof(T)];
    ConvertValueToBytes(&value, sizeof(T), bytes);
    // The count is not checked here. A failed write leaves the stream's error flag set, which
    // `refresh` and `finishDraft` look at.
    file.writeData(bytes, sizeof(T));
}

}  // namespace

const uint8_t* FileControl::getLineTextFromBuf(std::string& line, const uint8_t* buffer, size_t length) {
    // A null buffer is treated as an empty range whatever `length` says, which gives an empty line
    // and so null.
    const uint8_t* next = takeLine(line, buffer, buffer ? buffer + length : nullptr);
    return line.empty() ? nullptr : next;
}

std::unique_ptr<FileControl> FileControl::createFileControl(const std::string& path, const std::string& mode,
                                                            short flags, bool createParents) {
    auto file = std::make_unique<FileControl>();
    return file->init(path, mode, flags, createParents) ? std::move(file) : nullptr;
}

FileControl::~FileControl() {
    // The result is lost here, so a writer that must know whether its file was placed calls
    // `finish` first.
    finishDraft();
}

bool FileControl::finish() {
    return finishDraft();
}

// A draft path that is set means that `stream_` is open on that draft; `init` keeps this true. The
// outcome is told once: the path is cleared at the end, and a later call returns true without
// doing anything.
bool FileControl::finishDraft() {
    if (draft_.empty()) {
        return true;
    }
    // Only a file written whole, and on the disk, replaces the one at its path.
    bool whole = stream_ && std::fflush(stream_.get()) == 0 && !std::ferror(stream_.get()) &&
                 fdatasync(fileno(stream_.get())) == 0;
    // The close stands before `&& whole` so that it runs even after a failed flush or sync.
    // `release` gives up the handle first, or its owner would close it again.
    whole = std::fclose(stream_.release()) == 0 && whole;
    const std::string draft = draft_ + std::string(engine::files::kDraftSuffix);
    // The move is tried only for a whole draft; otherwise the draft is removed below and the old
    // file is left as it was.
    const bool placed = whole && engine::files::moveWithin(draftRoot_, draft, draft_);
    if (!placed) {
        engine::log("Cannot write %s", fullPath_.c_str());
        engine::files::clearPath(draftRoot_, draft);
    }
    draft_.clear();
    return placed;
}

bool FileControl::init(const std::string& path, const std::string& mode, short flags, bool createParents) {
    // An object may be opened again. The earlier draft has to be finished before `stream_` is
    // reset, since finishing flushes and closes that stream.
    finishDraft();
    stream_.reset();
    data_ = FileData();
    loaded_ = false;
    lineCursor_ = 0;
    size_ = 0;
    fullPath_.clear();
    mode_ = mode;
    if (flags & kPackage) {
        fullPath_ = engine::files::fullPath(path);
        if (isFileExistInAndroidZip(path)) {
            auto bytes = engine::files::loadBundled(path);
            loaded_ = bytes.has_value();
            data_ = loaded_ ? FileData(std::move(*bytes)) : FileData();
            size_ = data_.size();
            // A path that the package lists but cannot load ends here with a failure; it does not
            // fall through to the writable root.
            return loaded_;
        }
    }
    if (flags & kWritable) {
        // A mode that may change the file takes the checked path, which is empty when it would
        // leave the root; a plain read takes the unchecked one.
        fullPath_ = isWritable() ? checkedWritePath(path) : fullWritePathFromRelative(path);
        if (fullPath_.empty()) {
            return false;
        }
        if (isWritable()) {
            if (createParents && !createFileParentsDir(path)) {
                return false;
            }
            // Modes such as "a" or "r+" keep the old content, so they work on the file itself
            // without a draft. The folders were dealt with just above, hence no creation here.
            if (!mode_.starts_with('w')) {
                stream_ = openToChange(path, mode_, nullptr, false);
                return stream_ != nullptr;
            }
            // A file started afresh is written beside the old one and replaces it once it is closed whole (see
            // engine::files::writeWhole): a kill or a failure leaves the old file or the new, never a part of one.
            if (!createParents && !hasParentFolders(path)) {
                return false;
            }
            draftRoot_ = getDataFolder();
            // Cuts the root off the full path: with the root "/data/" and the path "/data/a/b.txt"
            // the draft's target is "a/b.txt". This relies on the path beginning with the root.
            draft_ = fullPath_.substr(draftRoot_.size());
            stream_ = engine::files::openOwn(draftRoot_, draft_ + std::string(engine::files::kDraftSuffix), mode_);
            if (!stream_) {
                // Without a stream there is no draft to finish, and `finishDraft` would otherwise
                // try to close a null one.
                draft_.clear();
            }
            return stream_ != nullptr;
        }
        stream_ = openToRead(path, mode_);
        return stream_ != nullptr;
    }
    // A packaged file on the disk, which may be reached through a link of the package's own; it is used only if it is
    // a plain file: a directory opens for reading too, and then reports a huge size, and a device may never end.
    stream_ = openFullPathToRead(fullPath_);
    return stream_ != nullptr;
}

const FileData* FileControl::getFileData() {
    if (!isReadable()) {
        return nullptr;
    }
    if (!loaded_) {
        std::vector<uint8_t> bytes(getFileSize());
        // `getFileSize` rewinds only when it measures; with a size already known the stream may
        // stand anywhere.
        seek(0, SEEK_SET);
        // Keeps just the bytes that were read, in case the file is shorter than it was when
        // measured.
        bytes.resize(getData(bytes.data(), bytes.size()));
        if (stream_ && std::ferror(stream_.get())) {
            // A part is not the file: what failed to be read may be what the reader needs most.
            engine::log("Cannot read %s whole", fullPath_.c_str());
            bytes.clear();
        }
        data_ = FileData(std::move(bytes));
        size_ = data_.size();
        loaded_ = true;
    }
    return &data_;
}

// After this a file with a stream is read again at the next request, while a packaged one has
// nothing left and then gives empty content.
FileData FileControl::takeFileData() {
    getFileData();
    loaded_ = false;
    lineCursor_ = 0;
    return std::exchange(data_, FileData());
}

size_t FileControl::getFileSize() {
    // As 0 means not measured, an empty file is measured, and so rewound, at each call. A failed
    // `ftello` gives -1, which becomes 0.
    if (size_ == 0 && stream_) {
        seek(0, SEEK_END);
        size_ = static_cast<size_t>(std::max<int64_t>(ftello(stream_.get()), 0));
        seek(0, SEEK_SET);
    }
    return size_;
}

bool FileControl::getLineTextWithAllData(std::string& line) {
    if (!getFileData()) {
        return false;
    }
    // The cursor is an offset into the loaded content. With "a\n\nb" the first call gives "a" and
    // moves it to 3, the second gives "b" and moves it to 4, and the third finds an empty line and
    // returns false.
    lineCursor_ = takeLine(line, data_.begin() + lineCursor_, data_.end()) - data_.begin();
    return !line.empty();
}

bool FileControl::saveToFile(const std::string& path, bool createParents) {
    // Refuses to save a file onto its own path, and one that was opened only for writing.
    if (fullWritePathFromRelative(path) == fullPath_ || !getFileData()) {
        return false;
    }
    const auto target = createFileControl(path, "wb", kWritable, createParents);
    if (!target) {
        return false;
    }
    engine::log("Open saved file success %s", target->getFullPath().c_str());
    const bool written = target->writeData(data_.data(), data_.size()) == data_.size() && target->refresh();
    // `finish` is called first so that the draft is settled even when a write failed, and its
    // outcome is part of the result.
    return target->finish() && written;
}

size_t FileControl::getData(void* buffer, size_t count) {
    return stream_ && count > 0 ? std::fread(buffer, 1, count, stream_.get()) : 0;
}

size_t FileControl::writeData(const void* buffer, size_t count) {
    if (!stream_ || !isWritable() || count == 0) {
        return 0;
    }
    // The file may have grown, so the next `getFileSize` has to measure it again.
    size_ = 0;
    return std::fwrite(buffer, 1, count, stream_.get());
}

bool FileControl::refresh() {
    // The error flag also catches a write that failed earlier. Flushing passes the bytes to the
    // system only; the sync to the disk is made in `finishDraft`.
    return !stream_ || (std::fflush(stream_.get()) == 0 && !std::ferror(stream_.get()));
}

void FileControl::seek(int64_t offset, int whence) {
    if (stream_) {
        // A stream opened for both reading and writing needs such a call between a read and a
        // following write, by the rules of C.
        fseeko(stream_.get(), offset, whence);
    }
}

bool FileControl::readBool() {
    // Only the byte 1 is true; another value, or a missing byte, is false.
    return readChar() == 1;
}

int8_t FileControl::readChar() {
    return readValue<int8_t>(*this);
}

int16_t FileControl::readShort() {
    return readValue<int16_t>(*this);
}

int32_t FileControl::readInt() {
    return readValue<int32_t>(*this);
}

std::string FileControl::readString() {
    std::string text;
    char chunk[4096];
    size_t left = readValue<uint32_t>(*this);
    // Reads in chunks so that memory grows with the bytes really present and not with the stated
    // count. A count of 10000 is read as 4096, 4096 and 1808; the loop ends when nothing is left
    // to ask for or the stream gives no more.
    while (const size_t count = getData(chunk, std::min(left, sizeof(chunk)))) {
        text.append(chunk, count);
        left -= count;
    }
    return text;
}

void FileControl::writeBool(bool value) {
    writeChar(value ? 1 : 0);
}

void FileControl::writeChar(int8_t value) {
    writeValue(*this, value);
}

void FileControl::writeShort(int16_t value) {
    writeValue(*this, value);
}

void FileControl::writeInt(int32_t value) {
    writeValue(*this, value);
}

void FileControl::writeString(const std::string& text) {
    // The count must match the bytes that follow, or `readString` would run into the next value. A
    // text of "ab", a zero and "cd" is written as the count 2 and "ab".
    const size_t length = std::strlen(text.c_str());
    writeInt(static_cast<int32_t>(length));
    writeData(text.data(), length);
}

size_t readFileToEnd(void* buffer, size_t capacity, FILE* stream) {
    // A result below `capacity` means the end of the stream or a read error; the number alone does
    // not tell which.
    return stream && capacity > 0 ? std::fread(buffer, 1, capacity, stream) : 0;
}

}  // namespace vl
