#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The packaged resources and the places to write. Absolute paths pass through; relative ones lie in the resources.
/// Nothing here reads or writes the data folder's files: those go through DataFolder.h, and a game feature's through
/// `vl::own_files` (velorasoft/core/files/OwnFiles.h). Any thread.
namespace engine::files {

/// A folder, or a zip file that has the resources under "assets/".
void setResourceDirectory(const std::string& path);
/// A folder ends in "/".
std::string getResourceDirectory();

/// Whether or not the file exists. When the resources are a zip, the result is the entry's name, and so not absolute.
std::string fullPath(const std::string& path);
/// `name` in the folder of the file `relativeTo`.
std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeTo);

/// True for folders too.
bool exists(const std::string& path);
/// The whole of a resource that came with the application: a file of the resource folder, reached through whatever
/// links the application's own tree holds, or an entry of its zip. Nothing if it cannot be read. This is no door to the
/// data folder, whose files anyone may have placed: a path that lies in a writable directory, and not in the resource
/// folder, is read as `openOwn` reads one, following no link and taking only a file of this user's alone. Read the data
/// folder's small files with `readWhole` (see docs/architecture.md).
std::optional<std::vector<uint8_t>> loadBundled(const std::string& path);

/// `code` is 1, 2 or 3. Ends in "/"; one that the host has not set is the same as the first. Empty for another code, or
/// before any is set.
std::string getWritableDirectory(int code = 1);
void setWritableDirectory(const std::string& path, int code = 1);

}  // namespace engine::files
