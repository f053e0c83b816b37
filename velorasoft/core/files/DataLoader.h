#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velorasoft/core/files/FileData.h"

// Every resource is read by a data path, whose prefix names the source:
//   "res://"            the application package, or an absolute path
//   "save://"           the writable root: the old way for a feature's own file, which `vl::own_files` reads now
//   "mpq://" or none    the mounted packs
// An empty file counts as missing. Everything here may be called from any thread.
namespace vl {

class FileSystemReader;

inline constexpr std::string_view kPackagePrefix = "res://";
inline constexpr std::string_view kSavePrefix = "save://";
inline constexpr std::string_view kPackPrefix = "mpq://";

/// The path's prefix, empty when it has none.
std::string getPriFix(std::string_view path);
/// The path without its prefix.
std::string getSubFix(std::string_view path);

FileData loadData(std::string_view path);
bool existData(std::string_view path);
/// Both return 1, or -1 and leave their output alone. Lines keep their carriage returns.
int loadAllText(std::string_view path, std::string& text);
int loadAllTextLine(std::string_view path, std::vector<std::string>& lines);

FileData loadFromLocal(const std::string& path);
/// A small file of the writable root, read as its door reads one (see FileControl::readFile), which is missing too when
/// it cannot be read. The old way of "save://", kept for the scripts that name it: a feature's own file is read with
/// `vl::own_files::read` (OwnFiles.h), which tells a failure, a file too large and one not ours from a missing file.
FileData loadFromSave(const std::string& path);
FileData loadFromMPQ(std::string_view name);

/// The mounted packs.
FileSystemReader* getFileSystem();
/// Mounts the pack at `path` under the writable root or, failing that, in the package.
bool loadFileSystem(const std::string& path);

/// Whole zlib streams. Inflating fails when the result would pass UnzipArchive's buffer limit.
std::optional<FileData> zipData(std::span<const uint8_t> data);
std::optional<FileData> unzipData(std::span<const uint8_t> data);
bool unzipFileData(const FileData& in, FileData& out);

bool dataEquals(const char* a, const char* b, int count);

}  // namespace vl
