#pragma once

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// How the game changes files in a folder of its own data, so that nothing a user or another program left there can
/// make it write, truncate or remove anything outside, or keep it from writing for good.
///
/// This is the one door through which the game opens to write, writes, renames, removes and makes anything under a
/// data folder. Every path is `relative` to a `root` folder: ".." is refused, and the path is resolved from the root's
/// own descriptor one name at a time, following no link and crossing no mount, its last name as well: a link anywhere
/// on the way can never lead a change out of the root, and a file system mounted inside, or a folder or file bound
/// there from elsewhere, is never changed through (EXDEV), whatever it holds. Whatever stands where a folder belongs
/// (a file, a link, a FIFO...) is removed and a folder made in its place; a folder of another user's that stands where
/// the game keeps a file or a folder, and cannot be listed or removed, is renamed aside as `NAME.old.N`, replacing
/// nothing, and the file or folder made afresh. Where something is mounted at the very name of a file that the game
/// keeps (a file bound over it, a tmpfs), the file is kept beside it instead, as the first of `NAME.2`, `NAME.3`...
/// that nothing is mounted at, by every routine that reads, writes or moves a file: the mount is left with all that it
/// holds and never blocks the file for good, and once the name is free again the file comes back to it (the newer of
/// the two, the copy removed), so that it has one place at a time. The removals leave a mount at their path as they
/// leave any (EXDEV). The root itself is the host's choice and is taken as it is, a file system mounted there too,
/// unless it lies in the folder that the host chose for the game's data (`setHostFolder`): then it is reached from that
/// folder, crossing no mount for a change. Any thread.
namespace engine::files {

/// How a change went: the `errno` of the step that failed, or 0.
struct WriteResult {
    int error = 0;

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
    /// The disk or the user's quota is full: making room may mend it, which is not so for any other failure.
    bool isNoRoom() const { return error == ENOSPC || error == EDQUOT; }
};

/// What the game's drafts end with, so that a sweep takes only the game's own, never a draft of another program that
/// keeps its files in the same data folder.
inline constexpr std::string_view kDraftSuffix = ".game-draft";

/// Who may read a file that is written whole.
enum class Access { Anyone, OwnerOnly };

/// What a read of a small file found: its bytes, or why there are none.
struct ReadResult {
    std::optional<std::string> bytes;
    /// 0 with the bytes. ENOENT when nothing there is the game's own to read: no file, something that is not a plain
    /// file, or a file that cannot be trusted (see `openOwn`), which the next write makes afresh. Any other value is
    /// why a file that is there could not be read (EIO, EACCES, EOVERFLOW for one past `kSmallFileLimit`...): what it
    /// holds may still be the player's, so nothing may be written over it.
    int error = 0;
    /// With ENOENT: something stands at the path, or in the way of it, that is not the game's own to read.
    bool placed = false;

    bool isMissing() const { return error == ENOENT; }
};

/// The most that `readWhole` reads: far above any small file that the game keeps (a setting, a login or a record takes
/// a few kilobytes, a voice clip less than a megabyte), and little enough to hold at once on a phone, so that a file
/// grown huge by a fault or by another program is refused at once instead of filling the memory.
inline constexpr size_t kSmallFileLimit = 16 * 1024 * 1024;

/// Puts `bytes` whole at the path. Whatever stands there and is not a plain file of this user's alone is removed first,
/// a folder with all that it holds, and a link without following it. The bytes go to a draft beside the file, named as
/// the file with `kDraftSuffix` after it (or, where something is mounted at that name, as `NAME.2` with the suffix
/// after it, and so on), which is then renamed over it: a kill or a failure leaves the old file or the
/// new, never a part of one, and a file with other links is replaced, not written through. Once renamed, the folder is
/// synced, so that the file outlives a power cut. The draft is gone whether the write succeeds or fails. A file for the
/// `OwnerOnly` is readable by no other user from the moment it is made.
WriteResult writeWhole(const std::string& root, const std::string& relative, std::string_view bytes,
                       Access access = Access::Anyone);

struct FileCloser {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
using OwnFile = std::unique_ptr<FILE, FileCloser>;

/// Whether the file system that holds the open folder `folder` keeps each file's owner and mode, as it shows by doing
/// so: a file made there for this user alone must read back as this user's, of mode 0600. A memory card's does not,
/// whatever its type (FAT, exFAT through FUSE, a phone's card bridge): its mount gives every file the same owner and
/// mode, often with group write, and the trust rule of `openOwn` then asks only for a plain file with no other link,
/// since owner and mode there say nothing of who placed a file. Each file system is asked once. One whose folder takes
/// no file now (full, or read-only) is judged by its type until it can be asked, a card's keeping none, so that a full
/// card has nothing of the game's made afresh; what is no folder is taken to keep owners, the stricter rule.
bool keepsOwners(int folder);

/// The path, as `relative` is written, at which the game keeps its file `relative` of the root: the same, or where
/// something is mounted at its last name, the name beside it that `readWhole` and `openOwn` read. For a path that is
/// handed to another program, the host's player of a clip say, which should open the file that the game wrote.
std::string keptPath(const std::string& root, const std::string& relative);

/// The folder, as `relative` is written, in which the game keeps its folder `relative` of the root, made as
/// `makeFolders` makes one: the same, or where something is mounted at its last name, the first name beside it
/// (`NAME.2`, `NAME.3`...) that nothing is mounted at, said once, as a file is kept beside a mount point. Once nothing
/// is mounted at the name again, the folder kept beside it, where the game was played last, is moved back onto it in
/// place of the older one that lay under the mount, and said. Empty, and said, where no folder can be made.
std::string keptFolder(const std::string& root, const std::string& relative);

/// The folder that the host chose for the game's data (a card's), taken as it stands: every root below it is reached
/// from it one name at a time, as the names under a root are, so that a change crosses no mount on the way there
/// either, and a file system mounted at the game's own folder in it is never changed through (EXDEV). Empty for none.
/// Any thread.
void setHostFolder(const std::string& folder);

/// Whether the kernel resolves each name under the door's rules in one call (openat2), rather than the door's own walk,
/// which stands in only where the kernel, or a filter put before the process, refuses that call itself: a file that
/// cannot be opened for its own reasons (EPERM for an immutable one) changes nothing. For the log and the tests.
bool kernelResolvesNames();

/// Has `keepsOwners` answer `kept` for every file system, or, with nothing, ask each one again. The one way to play a
/// memory card where none can be mounted, as in a test. Any thread.
void setOwnersKept(std::optional<bool> kept);

/// Opens a file to be read, added to or changed in place, with a mode of fopen ("rb", "ab", "r+b", "wb"...). The file
/// is opened once, following no link and waiting on nothing, and used only if it can be trusted: a plain file of this
/// user's, with no other link, that no group or other user may write (see `keepsOwners` for a memory card). To read,
/// anything else is not there (ENOENT): a file that another user placed or could have changed is never taken for the
/// player's, nor is one of another user's that this user may not even open (EACCES), which is made afresh as the
/// others are; a file of this user's that it may not open stays a failure. To change, unless what stands at the path
/// can be trusted, it is removed first, so that the file is started afresh (or, for "r+", is not there). Null when it
/// cannot be opened, with the reason in `result` when one is given. A mode that only reads removes nothing. A file that
/// it makes for the `OwnerOnly` is readable by no other user from the moment it is made.
OwnFile openOwn(const std::string& root, const std::string& relative, const std::string& mode,
                WriteResult* result = nullptr, Access access = Access::Anyone);

/// The whole of a small file, opened as `openOwn` opens one to read, and of no more than `kSmallFileLimit` bytes. With
/// `OwnerOnly`, a file that holds a secret: it is read only if no other user may read it either, since one that another
/// could read can keep no secret.
ReadResult readWhole(const std::string& root, const std::string& relative, Access access = Access::Anyone);

/// Removes every draft of the game's that a stop left in the root and the folders under it (a plain file or a link
/// whose name ends in `kDraftSuffix`; a folder so named is kept), following no link. Waits for a whole write of this
/// process that is under way, and so removes none of its drafts; another process writing in the root must be kept out
/// by the caller.
WriteResult removeDrafts(const std::string& root);

/// The removals below walk a tree through one descriptor at a time and never leave the file system that holds the
/// folder removed: a folder of another one inside (a card, a folder bound there) ends the walk with EXDEV and is left
/// with all that it holds.

/// Removes the folder at the path with all that it holds, following no link, through one descriptor at a time as
/// `clearPath` does, within its file system. Fails (ENOTDIR) unless a real folder stands there; only plain files are
/// removed inside, and meeting anything else (a link first of all) ends the walk with ELOOP, leaving the rest. It is
/// the removal of a folder that the game filled with files alone (a download's), where a link or a FIFO is a sign that
/// someone else has been at it: the caller is told, rather than having it taken away unseen. `clearPath` makes room for
/// a write, and there anything in the way must go: a link is removed, never followed.
WriteResult removeTree(const std::string& root, const std::string& relative);

/// Removes whatever stands at the path: a file, a folder with all that it holds within its file system, or a link,
/// which is not followed. A folder is emptied through a descriptor of its own, one at a time however deep the tree.
/// Succeeds when nothing is left there, and so when nothing was; a path whose folders are not all real folders holds
/// nothing of the root's. Every copy of the file that the game kept beside a mount point at the path goes with it,
/// and a mount there is left (EXDEV, or EBUSY for a file bound there).
WriteResult clearPath(const std::string& root, const std::string& relative);
/// The same, except that a plain file is kept.
WriteResult clearUnlessFile(const std::string& root, const std::string& relative);
/// Removes the folder at the path if it is empty (ENOTEMPTY if not, ENOTDIR if it is no folder).
WriteResult removeEmptyFolder(const std::string& root, const std::string& relative);
/// Makes the folder and those above it, clearing whatever else stands in their place; each folder made is synced into
/// the one that holds it.
WriteResult makeFolders(const std::string& root, const std::string& relative);
/// Moves a file or folder of the root to another path of it. Whatever stands at `to` and is not a plain file is
/// cleared first; a plain file is replaced. Both folders are synced.
WriteResult moveWithin(const std::string& root, const std::string& from, const std::string& to);

}  // namespace engine::files
