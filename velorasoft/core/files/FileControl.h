#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/services/DataFolder.h"
#include "velorasoft/core/files/FileData.h"

namespace vl {

/// Which of the engine's three writable directories holds the files while no SD root is set.
enum class eDirectoryLocation { Documents = 0, Library = 1, Caches = 2 };

using FileHandle = engine::files::OwnFile;

/// The framework's door to the file system: static services on paths under the writable root, and an object that is
/// one open file. Paths are relative to the writable root unless said otherwise. Whatever creates, writes, renames
/// or removes refuses a path with a ".." component, since names come from archives and servers, and goes through the
/// engine's routines of the data folder: it follows no link, writes through no other link of a file, and clears what
/// stands in its way.
///
/// A game feature does not keep its own files through this class, whose paths lie under whichever location is in use:
/// it goes through `vl::own_files` (OwnFiles.h), which names the place of each file and says what each call found.
///
/// The static services may be called from any thread; an object belongs to one thread at a time.
class FileControl {
public:
    /// Where to look for a file.
    static constexpr short kPackage = 1;
    static constexpr short kWritable = 2;
    static constexpr short kPackageOrWritable = kPackage | kWritable;

    using PathConvertFunc = std::function<void(std::string&)>;

    // The writable root

    /// The card directory in use is `second` when `mounted`, else `first`.
    static void setSDCardData(bool mounted, const std::string& first, const std::string& second);
    static std::string getSdCardPath();
    /// Creates `sub` on the card and makes it the writable root, whatever the location.
    static bool setWriteablePathInSD(const std::string& sub);
    /// Ends with "/"; empty when unset.
    static std::string getWriteablePathInSD();
    static void cdUserDirectory(eDirectoryLocation location);
    static eDirectoryLocation getUserLocation();
    /// A folder inside the SD root or the first location under which all write paths then lie.
    static bool setRootPath(const std::string& path);
    static std::string getRootPath();
    static std::string getRootPath(eDirectoryLocation location);
    /// Rewrites every relative path before the root is put in front.
    static void setPathConvertFunc(PathConvertFunc convert);
    static void setResourcePath(const std::string& path);

    // Paths

    /// The write path: the root followed by `relative`, even when that is absolute.
    static std::string fullWritePathFromRelative(const std::string& relative, bool skipHook = false);
    /// The write path for something that is about to be changed; empty (and logged) when it would leave the root.
    static std::string checkedWritePath(const std::string& relative);
    /// `name` in the directory of the file `relativeTo`; no root is added.
    static std::string fullWritePathFromRelativeFile(const std::string& name, const std::string& relativeTo);
    /// In the package, else under the writable root, else empty.
    static std::string fullPathFromRelativePathIfExist(const std::string& relative);
    static std::string fullPathFromRelativeFileIfExist(const std::string& name, const std::string& relativeTo);
    static bool isFileExistInAndroidZip(const std::string& path);
    /// With kPackage among the flags only the package is asked.
    static bool isFileOrDirExist(const std::string& path, short flags);

    // Files and directories

    /// The folder that every write path lies in, ending in "/".
    static std::string getDataFolder();
    /// The same for the location given rather than the one in use: the SD writable root when there is one. A feature's
    /// own files take it through `vl::own_files`, which names the place of each.
    static std::string getDataFolder(eDirectoryLocation location);
    /// A relative path as the path hook rewrites it, the root left out.
    static std::string convertedPath(const std::string& relative);

    static bool createDir(const std::string& relative);
    static bool createDirRecursion(const std::string& relative);
    static bool createFileParentsDir(const std::string& filePath);
    /// Creates or empties a file.
    static bool touch(const std::string& relative);
    /// Writes the file whole through a draft beside it (see engine::files::writeWhole); the result tells a lack of room
    /// from any other failure.
    static engine::files::WriteResult writeFile(const std::string& relative, std::string_view bytes,
                                                engine::files::Access access = engine::files::Access::Anyone);
    /// Reads a small file whole (see engine::files::readWhole): a read that fails is told apart from a missing file.
    static engine::files::ReadResult readFile(const std::string& relative,
                                              engine::files::Access access = engine::files::Access::Anyone);
    /// Adds to the end of a file, which is started afresh unless it is a plain file of its own. Makes no folder.
    static engine::files::WriteResult appendToFile(const std::string& relative, std::string_view bytes);
    /// Opens a file of the writable root to be changed (see engine::files::openOwn). With `createParents` its folders
    /// are made, clearing what stands in their way; without, they must all be folders already.
    static FileHandle openToChange(const std::string& relative, const std::string& mode,
                                   engine::files::WriteResult* result = nullptr, bool createParents = true);
    /// Opens a file of the writable root to be read (see engine::files::openOwn): a link there leads to what is not the
    /// game's, and is not followed; what is not a plain file is not there.
    static FileHandle openToRead(const std::string& relative, const std::string& mode = "rb",
                                 engine::files::WriteResult* result = nullptr);
    /// Opens a file by its full path to be read: one that lies in the writable root as `openToRead` opens it, since
    /// another may have placed it; any other, a file that came with the application, as it is, following the links of
    /// the application's own tree. For the readers that are given full paths (archives, digests); a new reader of the
    /// data folder takes `openToRead` or engine::files::readWhole.
    static FileHandle openFullPathToRead(const std::string& fullPath, engine::files::WriteResult* result = nullptr);
    /// Whether every folder above the path is a real folder of the root.
    static bool hasParentFolders(const std::string& relative);
    /// Removes whatever stands at the path, a folder with all that it holds; a link is removed, never followed.
    static engine::files::WriteResult clearPath(const std::string& relative);
    /// The same, except that a plain file is kept.
    static engine::files::WriteResult clearUnlessFile(const std::string& relative);
    /// The old way, kept for the scripts and the framework's readers that name them: both return the number of bytes
    /// written, 0 on failure, and lose why. Only `saveDataToFile` with `createParents` makes folders. The new way is
    /// `vl::own_files::write` and `append`, which give the reason.
    static size_t saveDataToFile(const std::string& relative, const void* data, size_t length, bool createParents,
                                 engine::files::Access access = engine::files::Access::Anyone);
    static size_t addDataToFile(const std::string& relative, const void* data, size_t length);
    /// A file, a link (not followed) or an empty folder; false when nothing stood there or it could not be removed.
    static bool removeFile(const std::string& relative);
    static bool removeDir(const std::string& relative);
    /// Takes an absolute path too. Follows no link, and leaves no file system: meeting a link, or a folder of another
    /// file system mounted inside, ends the walk with false and leaves it.
    static bool removeDirRecursion(const std::string& path);
    /// Replaces whatever stands at `to`.
    static bool renameFile(const std::string& from, const std::string& to);
    /// Removes the drafts that a stop left beside the files that the game writes, in the engine's writable directories
    /// and in the SD writable root (see engine::files::removeDrafts), so once `setWriteablePathInSD` has made that.
    static void removeDrafts();
    /// Appends the bare names in a directory (which may be absolute) and returns their number.
    static int searchAllFile(const std::string& dir, std::vector<std::string>& names);
    /// Backups cannot be opted out of on this platform: always false.
    static bool addSkipBackupAttribute(const std::string& path);

    /// Takes one line and returns the position after the line ends that follow it; null when the line is empty.
    static const uint8_t* getLineTextFromBuf(std::string& line, const uint8_t* buffer, size_t length);

    // One open file

    /// Null when the file cannot be opened. `mode` is that of fopen. A file of the writable root opened with "w" is
    /// written to a draft beside it, which replaces the file when the object goes, if every byte reached the disk; the
    /// file at the path is the old one until then.
    static std::unique_ptr<FileControl> createFileControl(const std::string& path, const std::string& mode, short flags,
                                                          bool createParents = true);
    bool init(const std::string& path, const std::string& mode, short flags, bool createParents);
    FileControl() = default;
    ~FileControl();
    FileControl(const FileControl&) = delete;
    FileControl& operator=(const FileControl&) = delete;

    /// The whole content, loaded once; null when the file is write-only, and empty when it could not be read whole. The
    /// old way, which cannot tell a file that failed to be read from an empty or missing one: the new way for a file of
    /// a feature's own is `vl::own_files::read`.
    const FileData* getFileData();
    /// Hands the whole content over instead of keeping it.
    FileData takeFileData();
    /// Measuring a stream rewinds it.
    size_t getFileSize();
    /// The next line of the whole content; empty lines between two others are skipped.
    bool getLineTextWithAllData(std::string& line);
    bool saveToFile(const std::string& path, bool createParents);
    const std::string& getFullPath() const { return fullPath_; }

    // A packaged file is held in memory and has no stream: on it the rest reads and writes nothing.

    FILE* getFileHandle() const { return stream_.get(); }
    size_t getData(void* buffer, size_t count);
    size_t writeData(const void* buffer, size_t count);
    /// Flushes; false when something that was written did not reach the file.
    bool refresh();
    /// Ends the writing of a file started afresh ("w"), which then replaces the one at its path: false when it was not
    /// written whole or cannot be put in place, and the old file stays. Nothing is left open either way. True at once
    /// for a file that is not written through a draft.
    bool finish();
    void seek(int64_t offset, int whence);

    /// Little-endian. Missing bytes read as zeros.
    bool readBool();
    int8_t readChar();
    int16_t readShort();
    int32_t readInt();
    /// A 32-bit byte count and the bytes, or as many as are left.
    std::string readString();
    void writeBool(bool value);
    void writeChar(int8_t value);
    void writeShort(int16_t value);
    void writeInt(int32_t value);
    /// Writes the text up to its first zero.
    void writeString(const std::string& text);

private:
    bool isReadable() const { return mode_ != "w" && mode_ != "wb"; }
    bool isWritable() const { return mode_ != "r" && mode_ != "rb"; }

    FileHandle stream_;
    FileData data_;
    bool loaded_ = false;
    size_t lineCursor_ = 0;
    size_t size_ = 0;  // 0 until measured
    /// Puts a draft in the place of its file, or removes it if it was not written whole; false then.
    bool finishDraft();

    std::string fullPath_;
    std::string mode_;
    /// The draft's folder and its file's path there; empty unless the file is written through a draft.
    std::string draftRoot_;
    std::string draft_;
};

/// Reads until the stream ends or `capacity` bytes are stored; returns their number.
size_t readFileToEnd(void* buffer, size_t capacity, FILE* stream);

}  // namespace vl
