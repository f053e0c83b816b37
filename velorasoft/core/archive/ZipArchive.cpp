#include "velorasoft/core/archive/ZipArchive.h"

#include <minizip/zip.h>

#include <algorithm>
#include <random>
#include <utility>

#include "velorasoft/core/archive/ZipCipher.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

/// A zlib stream without its head and checksum, as a zip entry stores it.
std::span<const uint8_t> bareDeflate(const FileData& stream) {
    constexpr size_t kHeadSize = 2;
    constexpr size_t kChecksumSize = 4;
    return stream.bytes().subspan(kHeadSize, stream.size() - kHeadSize - kChecksumSize);
}

std::vector<uint8_t> encrypted(std::span<const uint8_t> data, const std::string& password, uLong checksum) {
    std::vector<uint8_t> bytes(ZipCipher::kSaltSize);
    std::random_device random;
    std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random()); });
    bytes.back() = static_cast<uint8_t>(checksum >> 24);  // by which readers tell a wrong password
    bytes.insert(bytes.end(), data.begin(), data.end());
    ZipCipher(password).encrypt(bytes);
    return bytes;
}

/// How minizip opens the archive: as a plain file of the writable root's own, reached through no link and written
/// through no other name of it.
voidpf openOwnArchive(voidpf, const void* relative, int mode) {
    const char* stdioMode = (mode & ZLIB_FILEFUNC_MODE_CREATE) ? "wb" : "r+b";
    return FileControl::openToChange(static_cast<const char*>(relative), stdioMode, nullptr, false).release();
}

}  // namespace

bool ZipArchive::openZipArchive(const std::string& path, bool append, const char* password) {
    if (!closeZipArchive()) {
        return false;
    }
    if (password) {
        password_ = password;
    }
    // An archive that is not a plain file of its own (a link, a file with another name elsewhere) is removed and made
    // afresh rather than added to.
    const bool adding = append && FileControl::openToChange(path, "r+b", nullptr, false) != nullptr;
    zlib_filefunc64_def files;
    fill_fopen64_filefunc(&files);
    files.zopen64_file = openOwnArchive;
    writer_ = zipOpen2_64(path.c_str(), adding ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE, nullptr, &files);
    return writer_ != nullptr;
}

bool ZipArchive::addFileToZipArchive(const std::string& sourcePath, const std::string& nameInZip) {
    constexpr int kMemoryLevel = 8;
    const auto source = FileControl::createFileControl(sourcePath, "rb", FileControl::kPackageOrWritable);
    if (!writer_ || !source) {
        return false;
    }
    const FileData content = source->takeFileData();
    const std::optional<FileData> deflated = zipData(content);
    if (!deflated) {
        return false;
    }
    const uLong checksum = crc32_z(0, content.data(), content.size());
    std::span<const uint8_t> stored = bareDeflate(*deflated);
    std::vector<uint8_t> locked;
    if (!password_.empty()) {
        stored = locked = encrypted(stored, password_, checksum);
    }

    const std::string& name = nameInZip.empty() ? sourcePath : nameInZip;
    const zip_fileinfo info{};
    if (zipOpenNewFileInZip4(writer_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                             Z_DEFAULT_COMPRESSION, /*raw=*/1, MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0,
                             0, password_.empty() ? 0 : ZipCipher::kEncryptedFlag) != ZIP_OK) {
        return false;
    }
    const bool written = zipWriteInFileInZip(writer_, stored.data(), stored.size()) == ZIP_OK;
    return zipCloseFileInZipRaw(writer_, content.size(), checksum) == ZIP_OK && written;
}

bool ZipArchive::closeZipArchive() {
    return !writer_ || zipClose(std::exchange(writer_, nullptr), nullptr) == ZIP_OK;
}

std::optional<FileData> ZipArchive::zipData(std::span<const uint8_t> data) {
    uLongf length = compressBound(data.size());
    std::vector<uint8_t> bytes(length);
    if (compress(bytes.data(), &length, data.data(), data.size()) != Z_OK) {
        return std::nullopt;
    }
    bytes.resize(length);
    bytes.shrink_to_fit();
    return FileData(std::move(bytes));
}

}  // namespace vl
