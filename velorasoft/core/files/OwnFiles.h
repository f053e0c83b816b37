#pragma once

#include <string>
#include <string_view>

#include "platform/engine/services/DataFolder.h"
#include "velorasoft/core/files/FileControl.h"

/// The one door for a feature's own files: a setting of its own, a login, a record, a voice clip, a download. Each call
/// names the writable place that holds the file and takes a path inside it, and says what happened, never taking a
/// failure for a missing file. Underneath are the data folder's routines (platform/engine/services/DataFolder.h): no
/// link is followed, what stands in the way of a write gives way, a whole write goes through a draft, and only a plain
/// file of this user's is read. Any thread.
namespace vl::own_files {

/// The writable places. With the game's folder on the card (`FileControl::setWriteablePathInSD`) every place is that
/// folder; without, each is the engine's writable directory of its own. Which place a new file belongs in is said in
/// docs/architecture.md.
using Place = eDirectoryLocation;

/// What a read found.
enum class Found {
    Bytes,
    /// Nothing there.
    Missing,
    /// Something is there that is not the game's own to read: a link, a folder, a FIFO, a file of another user's or
    /// one that others may write or that has another link. The next write makes it afresh.
    NotOurs,
    /// A file past `engine::files::kSmallFileLimit`, left as it is.
    TooLarge,
    /// A file that is there but could not be read (EIO, EACCES...): what it holds may still be the player's, so nothing
    /// may be written over it, and the player is told that the storage fails (`vl::readFaultOf`).
    Unreadable,
};

struct ReadResult {
    Found found = Found::Missing;
    /// The file's bytes with `Found::Bytes`, else empty.
    std::string bytes;
    /// Why: the errno of an unreadable file, EOVERFLOW for one too large, ENOENT when nothing of ours is there.
    int error = 0;

    bool ok() const { return found == Found::Bytes; }
    /// Nothing of the player's is there, and a write may make the file afresh.
    bool isAbsent() const { return found == Found::Missing || found == Found::NotOurs; }
    /// The reason in words, for a log line.
    std::string reason() const;
};

/// The folder of a place, ending in "/"; a path handed to what opens files by their full path (the sound engine, the
/// voice player) is `folderOf(place)` followed by the path.
std::string folderOf(Place place);

/// The full path of a file of the place, for what opens files by their full path itself (the sound engine, the voice
/// player, a pack's reader); empty for a path that leaves the place.
std::string pathOf(Place place, const std::string& path);

/// Whether anything stands at the path of the place, a file or a folder (as the old `FileControl::isFileOrDirExist`
/// says); false for a path that leaves the place.
bool exists(Place place, const std::string& path);

/// The whole of a small file; `OwnerOnly` for a secret, which is read only if no other user may read it either.
ReadResult read(Place place, const std::string& path, engine::files::Access access = engine::files::Access::Anyone);
/// Puts the bytes whole at the path, through a draft, making its folders; `OwnerOnly` for what is the player's.
engine::files::WriteResult write(Place place, const std::string& path, std::string_view bytes,
                                 engine::files::Access access = engine::files::Access::Anyone);
/// Adds to the end of a file, which is started afresh unless it is a plain file of its own; makes its folders.
engine::files::WriteResult append(Place place, const std::string& path, std::string_view bytes);
/// Removes whatever stands at the path, a folder with all that it holds on its file system; nothing there is no
/// failure.
engine::files::WriteResult remove(Place place, const std::string& path);
/// Removes a folder that the game filled with files alone (see `engine::files::removeTree`): meeting anything else
/// ends with ELOOP, and another file system with EXDEV, leaving what is left.
engine::files::WriteResult removeTree(Place place, const std::string& path);
/// Moves a file or folder of the place to another path of it, replacing what stands there.
engine::files::WriteResult move(Place place, const std::string& from, const std::string& to);
/// Removes whatever stands at the path unless it is a plain file.
engine::files::WriteResult clearUnlessFile(Place place, const std::string& path);
/// Makes the folder and those above it, clearing whatever else stands in their place.
engine::files::WriteResult makeFolders(Place place, const std::string& path);
/// Opens a file to be read a part at a time, as `read` would read it; null with the reason in `result`.
FileHandle openToRead(Place place, const std::string& path, engine::files::WriteResult* result = nullptr);
/// Opens a file to be changed in place ("ab", "r+b"), started afresh unless it is a plain file of its own.
FileHandle openToChange(Place place, const std::string& path, const std::string& mode,
                        engine::files::WriteResult* result = nullptr);

}  // namespace vl::own_files
