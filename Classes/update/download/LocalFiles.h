#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/services/DataFolder.h"

/// What the downloaders ask of the writable root and of the application package. Any thread.
namespace velora::local_files {

/// The downloads lie in the writable place of what can be fetched again (`vl::own_files::Place::Caches`), through the
/// door of a feature's own files.

/// The folder of the writable root that the paths of packages are relative to.
inline const std::string kResourceRoot = "res/";
/// Ends the name of the file beside a pack that holds its checksum.
inline const std::string kChecksumSuffix = ".crc";

bool isStored(const std::string& path);
bool isPackaged(const std::string& path);
/// Nothing if the file is not under the writable root, or cannot be opened.
std::optional<int64_t> storedSize(const std::string& path);
/// Whether a file stands there, or a link to one.
bool isFile(const std::string& path);

/// The names in a folder of the writable root.
std::vector<std::string> entriesOf(const std::string& folder);
/// A file, or a folder with all that it holds.
engine::files::WriteResult removeEntry(const std::string& path);
/// A folder that holds only the downloads' files: a link or anything else in it ends the removal, leaving the rest.
engine::files::WriteResult removeTree(const std::string& path);
/// Puts the bytes whole at the path, making its folders.
engine::files::WriteResult write(const std::string& path, std::string_view bytes);
/// Removes whatever stands at a path that is to be written: a file, a folder, or a link, which is not followed, so
/// that the writing stays inside the writable root.
engine::files::WriteResult clear(const std::string& path);
/// Clears anything but a plain file.
engine::files::WriteResult clearUnlessFile(const std::string& path);
/// Creates a folder and those above it, clearing whatever else stands in their place.
engine::files::WriteResult makeFolder(const std::string& path);
/// To the same path under the writable root, whether the application package is a zip or a folder. A failure has the
/// errno of the write; one of a file that the package lacks is ENOENT, which is no fault of the storage.
engine::files::WriteResult copyFromPackage(const std::string& path);

// A pack that has been installed keeps the CRC-32 of its bytes beside it, so that a pack whose bytes have changed
// since is noticed before it is mounted. Once the pack has been left alone for a moment, the record keeps its size
// and time of change too, so that a start need not read it whole again.

std::string checksumPath(const std::string& pack);
/// Of a stored file's bytes. Nothing if it cannot be read; when the storage failed while it was read, `readError`, if
/// given, is set to why.
std::optional<uint32_t> checksumOf(const std::string& path, int* readError = nullptr);
/// False if the record could not be stored.
bool recordChecksum(const std::string& pack, uint32_t checksum);
/// Whether a stored pack still holds the bytes with which it was installed. It is read whole only when its size or
/// time of change differ from those in its record, or when told to; the record then keeps the new ones if the bytes are
/// still right. One that was installed before checksums were kept must at least open as a pack, and is given its record
/// then. False too when the storage failed while the pack was read, which sets `readError`, if given, to why: such a
/// pack is not known to be damaged.
bool isIntact(const std::string& pack, bool readWhole = false, int* readError = nullptr);
/// Asks the next check of the packs to read each of them whole, whatever its size and time: something read from them
/// made no sense, and damage that kept both would not be seen otherwise.
void doubtPacks();
/// Whether that has been asked and not yet done.
bool arePacksDoubted();
void trustPacks();

}  // namespace velora::local_files
