/*
 * Turns a place and a path inside it into calls on the engine's data-folder routines. Folder and
 * converted path are handed over as two arguments, and pathOf is where they are joined into one
 * string, which exists then tests. read translates the engine's result into a Found value, while
 * the changing calls return a WriteResult, to which append adds the errno of its own failed write.
 * No state is kept here between calls.
 */
#include "velorasoft/core/files/OwnFiles.h"

#include <unistd.h>

#include <cstring>

namespace vl::own_files {

namespace files = engine::files;

std::string ReadResult::reason() const {
    switch (found) {
        case Found::Bytes:
            return "read";
        case Found::Missing:
            return "missing";
        case Found::NotOurs:
            return "not this user's plain file";
        case Found::TooLarge:
            return "too large";
        case Found::Unreadable:
            break;
    }
    // Reached by Unreadable, as the other outcomes return above: here the errno tells more than
    // the outcome, for example EIO.
    return std::strerror(error);
}

std::string folderOf(Place place) {
    return FileControl::getDataFolder(place);
}

std::string pathOf(Place place, const std::string& path) {
    const std::string converted = FileControl::convertedPath(path);
    // Where the game keeps the file beside something mounted at its name, the path leads there.
    const std::string folder = folderOf(place);
    // checkedWritePath serves only as the test: when it gives an empty string the caller gets one
    // too, otherwise the result is built from the converted path.
    return FileControl::checkedWritePath(path).empty() ? "" : folder + files::keptPath(folder, converted);
}

bool exists(Place place, const std::string& path) {
    const std::string full = pathOf(place, path);
    return !full.empty() && access(full.c_str(), F_OK) == 0;
}

ReadResult read(Place place, const std::string& path, files::Access access) {
    files::ReadResult read = files::readWhole(folderOf(place), FileControl::convertedPath(path), access);
    // Asks whether there are bytes, not how many, so an empty file that was read is still
    // Found::Bytes.
    if (read.bytes) {
        return {Found::Bytes, std::move(*read.bytes), 0};
    }
    // Both outcomes carry ENOENT; `placed` alone tells something that is not ours from nothing at
    // all.
    if (read.isMissing()) {
        return {read.placed ? Found::NotOurs : Found::Missing, {}, ENOENT};
    }
    return {read.error == EOVERFLOW ? Found::TooLarge : Found::Unreadable, {}, read.error};
}

files::WriteResult write(Place place, const std::string& path, std::string_view bytes, files::Access access) {
    return files::writeWhole(folderOf(place), FileControl::convertedPath(path), bytes, access);
}

files::WriteResult append(Place place, const std::string& path, std::string_view bytes) {
    files::WriteResult result;
    const FileHandle file = openToChange(place, path, "ab", &result);
    // Without a handle nothing is written and the result keeps what openToChange put there. The
    // flush matters because stdio may hold the bytes back, and a full disk would otherwise show
    // only at closing, where nobody looks. Bytes added before a failure may stay in the file, as
    // no draft is used.
    if (file &&
        (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)) {
        result.error = errno;
    }
    return result;
}

files::WriteResult remove(Place place, const std::string& path) {
    return files::clearPath(folderOf(place), FileControl::convertedPath(path));
}

files::WriteResult removeTree(Place place, const std::string& path) {
    return files::removeTree(folderOf(place), FileControl::convertedPath(path));
}

files::WriteResult move(Place place, const std::string& from, const std::string& to) {
    // Both paths are taken under the one folder, so a move cannot name two places.
    return files::moveWithin(folderOf(place), FileControl::convertedPath(from), FileControl::convertedPath(to));
}

files::WriteResult clearUnlessFile(Place place, const std::string& path) {
    return files::clearUnlessFile(folderOf(place), FileControl::convertedPath(path));
}

files::WriteResult makeFolders(Place place, const std::string& path) {
    return files::makeFolders(folderOf(place), FileControl::convertedPath(path));
}

FileHandle openToRead(Place place, const std::string& path, files::WriteResult* result) {
    return files::openOwn(folderOf(place), FileControl::convertedPath(path), "rb", result);
}

FileHandle openToChange(Place place, const std::string& path, const std::string& mode, files::WriteResult* result) {
    return files::openOwn(folderOf(place), FileControl::convertedPath(path), mode, result);
}

}  // namespace vl::own_files
