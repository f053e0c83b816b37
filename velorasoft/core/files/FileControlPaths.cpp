#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateDirectory = 0700;

/// What decides where writable files lie.
struct RootSettings {
    std::string cardDirectory;
    std::string sdRoot;
    eDirectoryLocation location = eDirectoryLocation::Documents;
    std::string subPath;  // of the SD root and of the first location; the others have none
    FileControl::PathConvertFunc convert;
};

std::mutex settingsMutex;
RootSettings settings;

template <typename T>
T getSetting(T RootSettings::* field) {
    std::scoped_lock lock(settingsMutex);
    return settings.*field;
}

template <typename T>
void setSetting(T RootSettings::* field, std::type_identity_t<T> value) {
    std::scoped_lock lock(settingsMutex);
    settings.*field = std::move(value);
}

std::string converted(std::string path) {
    if (const auto convert = getSetting(&RootSettings::convert)) {
        convert(path);
    }
    return path;
}

bool exists(const std::string& fullPath) {
    return access(fullPath.c_str(), F_OK) == 0;
}

bool isAbsolute(std::string_view path) {
    return path.starts_with('/') || (path.size() > 1 && path[1] == ':');
}

/// Logs the refusal too. A zero would end the path early and so could hide a ".." from this test.
bool leavesRoot(const std::string& path) {
    if (("/" + path + "/").find("/../") == std::string::npos && path.find('\0') == std::string::npos) {
        return false;
    }
    engine::logWarning("Refused a path that leaves the writable root: %s", path.c_str());
    return true;
}

/// Calls `create` with each directory along the path, from index `start` on, until one fails.
bool createAlong(const std::string& path, size_t start, bool (*create)(const std::string&)) {
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string prefix = path.substr(0, end);
        engine::log("Substr : %s", prefix.c_str());
        if (!prefix.empty() && !create(prefix)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

/// Another thread may be creating the same directory. One made is synced into the folder that holds it, as the data
/// folder's own are, or a power cut could take it and all that was saved in it.
bool makeDirectory(const std::string& fullPath) {
    if (mkdir(fullPath.c_str(), kPrivateDirectory) != 0) {
        return exists(fullPath);
    }
    const int parent = open(fs::path(fullPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A file system that cannot sync a folder at all says EINVAL, and has nothing to keep.
    const bool synced = parent >= 0 && (fsync(parent) == 0 || errno == EINVAL);
    if (parent >= 0) {
        close(parent);
    }
    if (!synced) {
        engine::logWarning("Cannot sync the folder that holds %s", fullPath.c_str());
    }
    return synced;
}

/// Whether the game's folder on the card is a folder of this user's that no one else may write, as it makes its own:
/// one that another user made, or may change, holds files placed by someone else, and is made afresh. On a card whose
/// file system keeps no owners, where every folder has the owner and mode of the mount, a real folder is all that can
/// be asked, or the game's downloads would be thrown away at every start. False when that cannot be done.
bool isOwnFolder(const std::string& card, const std::string& sub) {
    struct stat status{};
    const std::string folder = card + "/" + sub;
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool real = opened >= 0 && fstat(opened, &status) == 0 && S_ISDIR(status.st_mode);
    const bool ownersKept = !real || engine::files::keepsOwners(opened);
    if (opened >= 0) {
        ::close(opened);
    }
    if (real && (!ownersKept || (status.st_uid == geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0))) {
        return true;
    }
    engine::log("%s is not this user's alone, and is made afresh", folder.c_str());
    return engine::files::clearPath(card, sub).ok() && engine::files::makeFolders(card, sub).ok();
}

bool listDirectory(const std::string& fullPath, std::vector<std::string>& names) {
    std::error_code error;
    for (fs::directory_iterator entry(fullPath, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    return !error;
}

fs::file_type typeOf(const std::string& fullPath) {
    std::error_code error;
    return fs::symlink_status(fullPath, error).type();
}

bool standsAt(const std::string& fullPath) {
    return typeOf(fullPath) != fs::file_type::none && typeOf(fullPath) != fs::file_type::not_found;
}

/// Whether every folder on the way from the writable root to `fullPath` (itself left out) is a real folder and no link,
/// so that what is done at that path stays inside the root.
bool isInsideRoot(const std::string& fullPath) {
    const std::string root = FileControl::getDataFolder();
    if (!fullPath.starts_with(root)) {
        return false;
    }
    for (size_t slash = fullPath.find('/', root.size()); slash != std::string::npos;
         slash = fullPath.find('/', slash + 1)) {
        if (slash > root.size() && typeOf(fullPath.substr(0, slash)) != fs::file_type::directory) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FileControl::setSDCardData(bool mounted, const std::string& first, const std::string& second) {
    setSetting(&RootSettings::cardDirectory, mounted ? second : first);
}

std::string FileControl::getSdCardPath() {
    return getSetting(&RootSettings::cardDirectory);
}

bool FileControl::setWriteablePathInSD(const std::string& sub) {
    const std::string card = getSdCardPath();
    engine::log("========================new0 root=%s", card.c_str());
    engine::log("========================new2 root=%s", card.c_str());
    // Without a card the folder would land in the file system's root.
    const bool made =
        !card.empty() && !leavesRoot(sub) && createAlong(card + "/" + sub + "/", card.size() + 1, makeDirectory);
    // The game's folder is one that it keeps as any other: nothing is changed through a file system mounted there,
    // which keeps all that it holds while the game keeps its folder beside it.
    engine::files::setHostFolder(made ? card : "");
    const std::string kept = made ? engine::files::keptFolder(card, sub) : "";
    const bool created = !kept.empty() && isOwnFolder(card, kept);
    setSetting(&RootSettings::sdRoot, created ? card + "/" + kept + "/" : "");
    return created;
}

std::string FileControl::getWriteablePathInSD() {
    return getSetting(&RootSettings::sdRoot);
}

void FileControl::cdUserDirectory(eDirectoryLocation location) {
    setSetting(&RootSettings::location, location);
}

eDirectoryLocation FileControl::getUserLocation() {
    return getSetting(&RootSettings::location);
}

bool FileControl::setRootPath(const std::string& path) {
    setSetting(&RootSettings::subPath, "");
    if (path.empty()) {
        return true;
    }
    if (leavesRoot(path) || !(isFileOrDirExist(path, kPackageOrWritable) || createDir(path))) {
        return false;
    }
    setSetting(&RootSettings::subPath, path + "/");
    return true;
}

std::string FileControl::getRootPath() {
    return getRootPath(getUserLocation());
}

std::string FileControl::getRootPath(eDirectoryLocation location) {
    return location == eDirectoryLocation::Documents ? getSetting(&RootSettings::subPath) : "";
}

void FileControl::setPathConvertFunc(PathConvertFunc convert) {
    setSetting(&RootSettings::convert, std::move(convert));
}

void FileControl::setResourcePath(const std::string& path) {
    engine::files::setResourceDirectory(path);
}

std::string FileControl::fullWritePathFromRelative(const std::string& relative, bool skipHook) {
    const std::string name = skipHook ? relative : converted(relative);
    return getDataFolder(getUserLocation()) + name;
}

std::string FileControl::checkedWritePath(const std::string& relative) {
    const std::string name = converted(relative);
    return leavesRoot(name) ? "" : fullWritePathFromRelative(name, true);
}

std::string FileControl::fullWritePathFromRelativeFile(const std::string& name, const std::string& relativeTo) {
    return relativeTo.substr(0, relativeTo.rfind('/') + 1) + name;
}

std::string FileControl::fullPathFromRelativePathIfExist(const std::string& relative) {
    if (isFileExistInAndroidZip(relative)) {
        return engine::files::fullPath(relative);
    }
    return isFileOrDirExist(relative, kWritable) ? fullWritePathFromRelative(relative) : "";
}

std::string FileControl::fullPathFromRelativeFileIfExist(const std::string& name, const std::string& relativeTo) {
    if (std::string packaged = engine::files::fullPathFromRelativeFile(name, relativeTo);
        isFileExistInAndroidZip(packaged)) {
        return packaged;
    }
    return isFileOrDirExist(name, kWritable) ? fullWritePathFromRelativeFile(name, relativeTo) : "";
}

bool FileControl::isFileExistInAndroidZip(const std::string& path) {
    return engine::files::exists(path);
}

bool FileControl::isFileOrDirExist(const std::string& path, short flags) {
    if (flags & kPackage) {
        return isFileExistInAndroidZip(path);
    }
    return (flags & kWritable) && exists(fullWritePathFromRelative(path));
}

std::string FileControl::getDataFolder() {
    return fullWritePathFromRelative("", true);
}

std::string FileControl::getDataFolder(eDirectoryLocation location) {
    if (const std::string sdRoot = getWriteablePathInSD(); !sdRoot.empty()) {
        return sdRoot + getRootPath(eDirectoryLocation::Documents);
    }
    return engine::files::getWritableDirectory(static_cast<int>(location) + 1) + getRootPath(location);
}

std::string FileControl::convertedPath(const std::string& relative) {
    return converted(relative);
}

bool FileControl::createDir(const std::string& relative) {
    const std::string fullPath = checkedWritePath(relative);
    // A file where the folder belongs may be one that the caller has just written, and is kept; anything else, a link
    // first of all, gives way.
    const bool created = !fullPath.empty() && typeOf(fullPath) != fs::file_type::regular &&
                         engine::files::makeFolders(getDataFolder(), converted(relative));
    engine::log(created ? "Create dir success ! %s" : "Create dir fail ! %s", fullPath.c_str());
    return created;
}

bool FileControl::createDirRecursion(const std::string& relative) {
    const std::string fullPath = checkedWritePath(relative);
    return !fullPath.empty() && ((typeOf(fullPath) == fs::file_type::directory && isInsideRoot(fullPath)) ||
                                 createAlong(relative, 0, createDir));
}

bool FileControl::createFileParentsDir(const std::string& filePath) {
    const std::string path = converted(filePath);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return true;
    }
    const std::string parent = path.substr(0, slash);
    engine::log("Create directory : %s", parent.c_str());
    return createDirRecursion(parent);
}

bool FileControl::touch(const std::string& relative) {
    return createFileControl(relative, "wb", kWritable, true) != nullptr;
}

FileHandle FileControl::openToRead(const std::string& relative, const std::string& mode,
                                   engine::files::WriteResult* result) {
    return engine::files::openOwn(getDataFolder(), converted(relative), mode, result);
}

FileHandle FileControl::openFullPathToRead(const std::string& fullPath, engine::files::WriteResult* result) {
    // The resource folder, which the host may have put in the data folder, is the application's own.
    const std::string resources = engine::files::getResourceDirectory();
    const bool bundled = resources.ends_with('/') && fullPath.starts_with(resources);
    // Whatever the location in use: a path may have been made under another.
    const std::string roots[] = {getWriteablePathInSD(), engine::files::getWritableDirectory(1),
                                 engine::files::getWritableDirectory(2), engine::files::getWritableDirectory(3)};
    for (const std::string& root : roots) {
        if (!bundled && !root.empty() && fullPath.starts_with(root)) {
            return engine::files::openOwn(root, fullPath.substr(root.size()), "rb", result);
        }
    }
    // Opened once, and waiting on nothing: a FIFO in the application's tree keeps no reader waiting.
    const int file = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status{};
    const bool plain = file >= 0 && fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = plain ? fcntl(file, F_GETFL) : -1;
    FILE* stream = flags >= 0 && fcntl(file, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(file, "rb") : nullptr;
    const int error = stream ? 0 : file < 0 ? errno : ENOENT;
    if (!stream && file >= 0) {
        ::close(file);
    }
    if (result) {
        *result = {error};
    }
    return FileHandle(stream);
}

bool FileControl::hasParentFolders(const std::string& relative) {
    const std::string fullPath = checkedWritePath(relative);
    return !fullPath.empty() && isInsideRoot(fullPath);
}

engine::files::WriteResult FileControl::writeFile(const std::string& relative, std::string_view bytes,
                                                  engine::files::Access access) {
    return engine::files::writeWhole(getDataFolder(), converted(relative), bytes, access);
}

engine::files::ReadResult FileControl::readFile(const std::string& relative, engine::files::Access access) {
    return engine::files::readWhole(getDataFolder(), converted(relative), access);
}

engine::files::WriteResult FileControl::appendToFile(const std::string& relative, std::string_view bytes) {
    engine::files::WriteResult result;
    const FileHandle file = openToChange(relative, "ab", &result, false);
    if (file &&
        (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)) {
        result.error = errno;
    }
    return result;
}

FileHandle FileControl::openToChange(const std::string& relative, const std::string& mode,
                                     engine::files::WriteResult* result, bool createParents) {
    if (!createParents && !hasParentFolders(relative)) {
        if (result) {
            *result = {ENOENT};
        }
        return nullptr;
    }
    return engine::files::openOwn(getDataFolder(), converted(relative), mode, result);
}

engine::files::WriteResult FileControl::clearPath(const std::string& relative) {
    return engine::files::clearPath(getDataFolder(), converted(relative));
}

engine::files::WriteResult FileControl::clearUnlessFile(const std::string& relative) {
    return engine::files::clearUnlessFile(getDataFolder(), converted(relative));
}

size_t FileControl::saveDataToFile(const std::string& relative, const void* data, size_t length, bool createParents,
                                   engine::files::Access access) {
    const bool saved = (createParents || hasParentFolders(relative)) &&
                       writeFile(relative, {static_cast<const char*>(data), length}, access).ok();
    return saved ? length : 0;
}

size_t FileControl::addDataToFile(const std::string& relative, const void* data, size_t length) {
    return appendToFile(relative, {static_cast<const char*>(data), length}).ok() ? length : 0;
}

bool FileControl::removeFile(const std::string& relative) {
    const std::string fullPath = checkedWritePath(relative);
    // Under a link to a folder, what is there is not the root's, and stays. A folder goes only when it is empty.
    const bool removed =
        !fullPath.empty() && isInsideRoot(fullPath) && standsAt(fullPath) &&
        (typeOf(fullPath) == fs::file_type::directory ? removeDir(relative) : clearPath(relative).ok()) &&
        !standsAt(fullPath);
    engine::log(removed ? "Remove file success(path = %s)" : "Remove file fail (path = %s)", fullPath.c_str());
    return removed;
}

bool FileControl::removeDir(const std::string& relative) {
    const std::string fullPath = checkedWritePath(relative);
    return !fullPath.empty() && engine::files::removeEmptyFolder(getDataFolder(), converted(relative)).ok();
}

bool FileControl::removeDirRecursion(const std::string& path) {
    std::string fullPath = isAbsolute(path) ? path : checkedWritePath(path);
    // With a final "/" the system would look through a link.
    fullPath.erase(fullPath.find_last_not_of('/') + 1);
    if (fullPath.empty()) {
        return false;
    }
    // Inside the root, a folder reached through a link is not the root's own; outside, the caller's path is taken as it
    // stands, up to the folder to remove. Either way the tree is walked by descriptors, so that a folder swapped for a
    // link during the walk is never followed.
    const std::string root = getDataFolder();
    const bool inRoot = fullPath.starts_with(root);
    const size_t slash = fullPath.find_last_of('/');
    const std::string base = inRoot ? root : fullPath.substr(0, slash == std::string::npos ? 0 : slash + 1);
    const std::string relative = fullPath.substr(base.size());
    engine::log("%s", fullPath.c_str());
    const bool removed = !relative.empty() && !base.empty() && engine::files::removeTree(base, relative).ok();
    engine::log(removed ? "Remove dir recursion true" : "Remove dir recursion false");
    return removed;
}

bool FileControl::renameFile(const std::string& from, const std::string& to) {
    return engine::files::moveWithin(getDataFolder(), converted(from), converted(to)).ok();
}

void FileControl::removeDrafts() {
    std::vector<std::string> roots;
    for (int code = 1; code <= 3; ++code) {
        roots.push_back(engine::files::getWritableDirectory(code));
    }
    // The game's own folder on the card, not the card: what else lies there is other programs' and the user's.
    roots.push_back(getWriteablePathInSD());
    std::erase(roots, "");
    std::ranges::sort(roots);
    std::string swept;
    for (const std::string& root : roots) {
        // One that lies in another is swept with it.
        if (swept.empty() || !root.starts_with(swept)) {
            engine::files::removeDrafts(root);
            swept = root;
        }
    }
}

int FileControl::searchAllFile(const std::string& dir, std::vector<std::string>& names) {
    const size_t before = names.size();
    listDirectory(isAbsolute(dir) ? dir : fullWritePathFromRelative(dir), names);
    return static_cast<int>(names.size() - before);
}

bool FileControl::addSkipBackupAttribute(const std::string&) {
    return false;
}

}  // namespace vl
