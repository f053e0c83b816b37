"""How the sample's programs (the server, the launcher, the soak) keep files in a data folder: the one way to read,
write, link and remove there, so that nothing another user or program left in the folder makes them follow a link out
of it, read what is not the user's own, wait on a FIFO, or leave a half-written file behind.

A `Folder` is held by its descriptor. The folder it starts from is the caller's choice and is taken as it stands; the
folders under it are entered one by one without following a link, and whatever stands where one belongs (a file, a
link, a FIFO) is removed and a folder made in its place. Every folder made is synced into the one that holds it.

Every write, rename, link and removal of the sample's programs in their data folder goes through this module. None of
them crosses into another mount: a folder or file mounted below the one that was opened (a bind mount, a tmpfs) is never
entered, written, replaced or removed, and keeps all that it holds. What cannot be removed because it is another user's
and cannot be listed is set aside beside itself instead, under a name that nothing stands at, as a world that cannot be
read is."""

import ctypes
import errno
import fcntl
import os
import stat
import sys
from pathlib import Path

DRAFT = ".new"
"""What a draft's name adds to the name of the file that it is to replace."""
_FOLDER_FLAGS = os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC
_FOLDER_MODE = 0o700
_FILE_MODE = 0o644
_SECRET_MODE = 0o600
_WRITTEN_BY_OTHERS = 0o022
_GONE = (errno.ENOENT, errno.ENOTDIR, errno.ELOOP)
"""What opening a path that leads to nothing of the folder's says."""
_OWNERS_KEPT = {}
"""Whether each file system that was asked keeps owners, by its device."""
_NO_MODES = (errno.ENOSYS, errno.EPERM, errno.EOPNOTSUPP)
"""What setting a file's mode says on a file system that keeps none, as a memory card's through FUSE."""
_NOT_LISTED = (errno.EACCES, errno.EPERM)
"""What entering a folder of another user's that is closed to this one says."""
SET_ASIDE = ".old"
"""What the name of something set aside gets; the next one set aside beside it gets a number after that, so that none
is ever replaced."""
MOST_NAMES = 1000
"""How many names something set aside, or kept beside a mount point, may be tried under before it is given up on, as
the game gives up: a folder that another program fills at each new name cannot keep it trying for ever."""
_RENAME_NOREPLACE = 1
_LIBC = ctypes.CDLL(None, use_errno=True)
_RENAMEAT2_CALLS = {"x86_64": 316, "aarch64": 276}
"""The kernel's number for renameat2, for a C library too old to have it by name: a 64-bit program's, on the processors
whose number is known. A 32-bit program on such a kernel, which names the same processor, numbers its calls otherwise,
and asks none."""
_STATX_CALLS = {"x86_64": 332, "aarch64": 291}
"""The same for statx."""


def is_set_aside(name):
    """Whether the name is one that `Folder.set_aside` gives: what stands there is kept as it was."""
    stem, _, number = name.rpartition(".")
    return name.endswith(SET_ASIDE) or (stem.endswith(SET_ASIDE) and number.isdigit())


def _kernel_call(name, numbers, library=_LIBC):
    """A call of the kernel's, as the rename that can refuse to replace: the C library's by its name, or the kernel's
    own by its number in `numbers` where the library has none by name, on the processors whose number is known; None
    where there is neither."""
    named = getattr(library, name, None)
    if named is not None:
        return named
    number = numbers.get(os.uname().machine) if sys.maxsize > 2**32 else None
    if number is None:
        return None
    # The call takes each number as the processor's whole word.
    words = lambda arguments: (ctypes.c_long(value) if isinstance(value, int) else value for value in arguments)
    return lambda *arguments: library.syscall(ctypes.c_long(number), *words(arguments))


_renameat2 = _kernel_call("renameat2", _RENAMEAT2_CALLS)


class Mounted(OSError):
    """Something else is mounted at the name: it is neither entered nor removed nor replaced."""

    def __init__(self, path):
        super().__init__(errno.EBUSY, "a mount point, which is left as it is with all that it holds", str(path))

    def __str__(self):
        return f"{self.filename} is {self.strerror}"


class TooLarge(OSError):
    """A file is larger than its reader takes."""

    def __init__(self, path, size, most):
        super().__init__(errno.EFBIG, f"{size} bytes, more than the {most} that are read", str(path))
        self.size = size


def _say(text):
    print(text, file=sys.stderr, flush=True)


_AT_EMPTY_PATH, _AT_STATX_DONT_SYNC = 0x1000, 0x4000
_STATX_MNT_ID, _STATX_ATTR_MOUNT_ROOT = 0x1000, 0x2000
_STATX_SIZE = 256
"""The bytes of the kernel's struct statx, of which the mask is the first four, the attributes the eight at 8, the mask
of the attributes the eight at 56, and the mount's id the eight at 144."""


_statx = _kernel_call("statx", _STATX_CALLS)


def _mount_marks(descriptor):
    """What the kernel's statx tells of the mount that a descriptor lies on: its id (0 where it gives none) and whether
    the descriptor is the top of a mount (None where it does not say); None where statx cannot be asked."""
    if _statx is None:
        return None
    status = ctypes.create_string_buffer(_STATX_SIZE)
    flags = _AT_EMPTY_PATH | _AT_STATX_DONT_SYNC
    if _statx(descriptor, b"", flags, _STATX_MNT_ID, status) != 0:
        return None
    mask = int.from_bytes(status.raw[0:4], "little")
    attributes, known = (int.from_bytes(status.raw[at : at + 8], "little") for at in (8, 56))
    mount = int.from_bytes(status.raw[144:152], "little") if mask & _STATX_MNT_ID else 0
    return mount, (bool(attributes & _STATX_ATTR_MOUNT_ROOT) if known & _STATX_ATTR_MOUNT_ROOT else None)


def _listed_mount(descriptor):
    """The mount that a descriptor lies on, as /proc lists it, for a kernel whose statx tells nothing of mounts; None
    where there is no /proc."""
    try:
        with open(f"/proc/self/fdinfo/{descriptor}", "rb") as info:
            for line in info:
                if line.startswith(b"mnt_id:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def _on_same_mount(holder, entry):
    """Whether the open `entry` lies on the mount of the open folder `holder` that holds it, as the game tells it: by
    the mounts' ids that the kernel's statx gives (no mount has the id 0, which says none is given); else by device and
    the mark of a mount's top, which a folder or file bound there from the same file system bears too; only on a kernel
    that tells neither, by the ids that /proc lists."""
    above, below = _mount_marks(holder), _mount_marks(entry)
    if above and below and above[0] and below[0]:
        return above[0] == below[0]
    if os.fstat(holder).st_dev != os.fstat(entry).st_dev:
        return False
    if below and below[1] is not None:
        return not below[1]
    return _listed_mount(holder) == _listed_mount(entry)


def channel(descriptor):
    """A text stream onto a descriptor that whoever started the program handed it, as a launcher's pipe: no file of the
    data folder."""
    return os.fdopen(descriptor, "w")


def sync_folder(descriptor):
    """Syncs what a folder lists. A file system that cannot sync a folder at all says EINVAL, and has nothing to
    keep."""
    try:
        os.fsync(descriptor)
    except OSError as error:
        if error.errno != errno.EINVAL:
            raise


class Folder:
    """A folder of the data, opened once. Raises OSError with the reason for what cannot be done; reads tell a file
    that is not there, or not one to be read, by giving None, and any other failure by raising."""

    def __init__(self, descriptor, path, say=_say, mounted=False):
        self.descriptor, self.path, self.say = descriptor, Path(path), say
        self.mounted = mounted
        """Whether it was reached across a mount: then it is only read, and whatever would change it raises Mounted."""
        self._told = set()
        """The mount points that have been said, each once."""

    @classmethod
    def open(cls, path, make=True, say=_say):
        """The folder at `path`, as it stands (a link to a folder is its folder): the root of what is kept. With `make`,
        it and the folders above it are made where they are missing, each synced into its parent."""
        path = Path(os.path.abspath(path))
        if make:
            missing = [folder for folder in (path, *path.parents) if not os.path.lexists(folder)]
            for folder in reversed(missing):
                try:
                    os.mkdir(folder, _FOLDER_MODE)
                except FileExistsError:
                    continue
                parent = os.open(folder.parent, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
                try:
                    sync_folder(parent)
                finally:
                    os.close(parent)
        return cls(os.open(path, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC), path, say)

    def close(self):
        if self.descriptor is not None:
            os.close(self.descriptor)
            self.descriptor = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _stat(self, name):
        """What stands at the name, not followed; None for nothing."""
        try:
            return os.stat(name, dir_fd=self.descriptor, follow_symlinks=False)
        except FileNotFoundError:
            return None

    def exists(self, name):
        return self._stat(name) is not None

    def is_mount(self, name):
        """Whether what stands at the name lies on another mount than this folder: something mounted there."""
        try:
            descriptor = os.open(name, os.O_PATH | os.O_NOFOLLOW | os.O_CLOEXEC, dir_fd=self.descriptor)
        except FileNotFoundError:
            return False
        try:
            return not _on_same_mount(self.descriptor, descriptor)
        finally:
            os.close(descriptor)

    def tell(self, error):
        """Says a mount point that is left as it is, once for each."""
        if error.filename not in self._told:
            self._told.add(error.filename)
            self.say(str(error))

    def usable(self, name):
        """The name, or where something is mounted there, the first of `name.2`, `name.3`, ... at which nothing is, said
        once: what the caller keeps there then goes beside the mount point."""
        if not self.is_mount(name):
            return name
        number = 2
        while self.is_mount(f"{name}.{number}") and number < MOST_NAMES:
            number += 1
        error = Mounted(self.path / name)
        if error.filename not in self._told:
            self._told.add(error.filename)
            self.say(f"{error}: what belongs there is kept as {name}.{number}")
        return f"{name}.{number}"

    def set_aside(self, name):
        """Renames what stands at the name to the first of `name.old`, `name.old.2`, ... at which nothing stands, never
        replacing what another made there meanwhile, and syncs the folder. Gives the new name. FileExistsError where
        all of the first `MOST_NAMES` are taken."""
        self._changing()
        for number in range(1, MOST_NAMES + 1):
            aside = name + SET_ASIDE if number == 1 else f"{name}{SET_ASIDE}.{number}"
            if not self.exists(aside):
                try:
                    self._rename_apart(name, aside)
                except FileExistsError:
                    pass  # made meanwhile: the next number
                else:
                    sync_folder(self.descriptor)
                    return aside
        raise FileExistsError(errno.EEXIST, "no name is free to set it aside under", str(self.path / name))

    def _rename_apart(self, name, new_name):
        """Renames without replacing: FileExistsError where anything stands at the new name."""
        if _renameat2 is not None:
            names = os.fsencode(name), os.fsencode(new_name)
            if _renameat2(self.descriptor, names[0], self.descriptor, names[1], _RENAME_NOREPLACE) == 0:
                return
            code = ctypes.get_errno()
            if code not in (errno.ENOSYS, errno.EINVAL):
                raise OSError(code, os.strerror(code), str(self.path / name), None, str(self.path / new_name))
        # A kernel or file system without it: a second link, which cannot replace either, and then the first goes.
        status = self._stat(name)
        if status is not None and not stat.S_ISDIR(status.st_mode):
            os.link(name, new_name, src_dir_fd=self.descriptor, dst_dir_fd=self.descriptor, follow_symlinks=False)
            os.unlink(name, dir_fd=self.descriptor)
            return
        self._rename_folder_apart(name, new_name)

    def _rename_folder_apart(self, name, new_name):
        """Renames a folder without replacing anything, where the kernel cannot be asked to. A folder takes no second
        link, but a rename puts a folder in place of another only where that one is empty: an empty folder is made at
        the new name first, which mkdir does only where nothing stands, and the rename puts the folder in its place.
        Whatever another makes there meanwhile, a file or a folder that holds anything, fails the rename and is kept;
        at worst an empty folder of theirs is taken for the one made, and nothing that it held is lost."""
        taken = FileExistsError(errno.EEXIST, os.strerror(errno.EEXIST), str(self.path / new_name))
        os.mkdir(new_name, _FOLDER_MODE, dir_fd=self.descriptor)
        made = self._stat(new_name)
        try:
            os.rename(name, new_name, src_dir_fd=self.descriptor, dst_dir_fd=self.descriptor)
        except OSError as error:
            now = self._stat(new_name)
            if made is not None and now is not None and os.path.samestat(made, now):
                try:
                    os.rmdir(new_name, dir_fd=self.descriptor)
                except OSError:
                    pass  # filled meanwhile: it is no longer the one made, and is kept
            if error.errno in (errno.ENOTEMPTY, errno.EEXIST, errno.ENOTDIR, errno.EISDIR):
                raise taken from error
            raise

    def _clear(self, name, removed, made):
        """Removes what stands at the name, saying `removed` if it is not None. A folder of another user's that cannot
        be listed, and so cannot be removed, is set aside instead and said, with what is `made` in its place; so is a
        folder that holds a mount point, once all else in it is gone. Mounted where something is mounted at the name."""
        try:
            self.remove(name)
        except Mounted as error:
            if error.filename == str(self.path / name):
                raise
            aside = self.set_aside(name)
            self.say(f"{error}: the folder that holds it is set aside as {self.path / aside}, and {made}")
        except PermissionError as error:
            if error.errno not in _NOT_LISTED:
                raise
            aside = self.set_aside(name)
            self.say(
                f"{self.path / name} is another user's and cannot be removed: it is set aside as {aside}, and {made}"
            )
        else:
            if removed is not None:
                self.say(removed)

    def clear(self, name, made):
        """Removes whatever stands at the name, as `remove` does, except that a folder of another user's that cannot be
        listed, and so cannot be removed, is set aside instead and said, with what is `made` in its place. Mounted where
        something is mounted at the name."""
        self._clear(name, None, made)

    def folder(self, name, make=True):
        """The folder `name` of this one, entered without following a link. Without `make`, it may lie on another mount,
        and is then only read. With `make`, one that lies on another mount is Mounted; what else stands there is
        removed and a folder made, synced into this one; so is a folder of another user's, who could change what it
        lists at any moment (set aside where it cannot be listed), and one of this user's loses the write of the group
        and others."""
        if make:
            self._changing()
        try:
            inner = self._enter(name, reading=not make)
        except OSError as error:
            if not make or error.errno not in (*_GONE, *_NOT_LISTED):
                raise
            if error.errno in _NOT_LISTED:
                status = self._stat(name)
                if status is None or status.st_uid == os.geteuid():
                    raise
                self._clear(name, None, "a folder is made")
            elif error.errno != errno.ENOENT:
                self.say(f"{self.path / name} is in the way of a folder, and is removed")
                self.remove(name)
        else:
            if not make or inner._own():
                return inner
            inner.close()
            self._clear(
                name, f"{self.path / name} is a folder of another user's, and is made afresh", "a folder is made"
            )
        try:
            os.mkdir(name, _FOLDER_MODE, dir_fd=self.descriptor)
        except FileExistsError:
            pass  # made meanwhile
        else:
            sync_folder(self.descriptor)
        return self._enter(name)

    def _enter(self, name, reading=False):
        """The folder `name`, opened; one that lies on another mount is Mounted, unless it is only `reading`."""
        descriptor = os.open(name, _FOLDER_FLAGS, dir_fd=self.descriptor)
        mounted = self.mounted or not _on_same_mount(self.descriptor, descriptor)
        if mounted and not reading:
            os.close(descriptor)
            raise Mounted(self.path / name)
        return Folder(descriptor, self.path / name, self.say, mounted)

    def _changing(self):
        """Raises Mounted for a folder that was reached across a mount, which nothing changes."""
        if self.mounted:
            raise Mounted(self.path)

    def _own(self):
        """Whether the folder is this user's; if so, the group and others can no longer write it."""
        status = os.fstat(self.descriptor)
        if status.st_uid != os.geteuid():
            return False
        if status.st_mode & _WRITTEN_BY_OTHERS:
            os.fchmod(self.descriptor, stat.S_IMODE(status.st_mode) & ~_WRITTEN_BY_OTHERS)
        return True

    def keeps_owners(self):
        """Whether the folder's file system keeps each file's owner and mode, as it shows by doing so: a file made
        there for this user alone must read back so. A memory card's gives every file one owner and mode of its own,
        whatever its type, and there a plain file of one link is used as it stands. Asked once for each file system;
        one that takes no file now is taken to keep owners, the stricter rule."""
        device = os.fstat(self.descriptor).st_dev
        if self.mounted:
            return _OWNERS_KEPT.get(device, True)  # no probe is made where nothing is changed
        if device not in _OWNERS_KEPT:
            probe = f".owners.{os.getpid()}{DRAFT}"
            try:
                descriptor = os.open(
                    probe,
                    os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC,
                    0o600,
                    dir_fd=self.descriptor,
                )
            except OSError:
                return True
            try:
                try:
                    os.fchmod(descriptor, 0o600)
                except OSError:
                    pass  # one that keeps no mode may refuse it
                status = os.fstat(descriptor)
            finally:
                os.close(descriptor)
                os.unlink(probe, dir_fd=self.descriptor)
            _OWNERS_KEPT[device] = stat.S_IMODE(status.st_mode) == 0o600 and status.st_uid == os.geteuid()
        return _OWNERS_KEPT[device]

    def sync(self):
        """Syncs what the folder lists, as after links made or removed in it."""
        sync_folder(self.descriptor)

    def names(self):
        return os.listdir(self.descriptor)

    def read(self, name, own=True, most=None):
        """The whole of a plain file, opened once, following no link and waiting on nothing (a FIFO or a device opens at
        once and is then told by its type). Nothing for a file that is not there or is not a plain file. With `own`,
        a file must also be this user's, with no other link and no write for the group or others, since another could
        have put it there or change it through a link of theirs: one that is not is left unread, and said. A file of
        more than `most` bytes is not read: TooLarge, with its size, is raised."""
        try:
            descriptor = os.open(
                name, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC, dir_fd=self.descriptor
            )
        except OSError as error:
            if error.errno in (errno.ENOENT, errno.ELOOP):
                return None  # nothing there, or a link
            status = self._stat(name) if error.errno in (errno.EACCES, errno.EPERM, errno.ENXIO) else None
            if status and (error.errno == errno.ENXIO or (own and status.st_uid != os.geteuid())):
                self.say(f"{self.path / name} is not a plain file of this user's alone, and is left unread")
                return None
            raise
        try:
            status = os.fstat(descriptor)
            if not stat.S_ISREG(status.st_mode):
                if not stat.S_ISDIR(status.st_mode):
                    self.say(f"{self.path / name} is not a plain file, and is left unread")
                return None
            theirs = status.st_uid != os.geteuid() or status.st_mode & _WRITTEN_BY_OTHERS
            if own and (status.st_nlink != 1 or (theirs and self.keeps_owners())):
                self.say(f"{self.path / name} is not a plain file of this user's alone, and is left unread")
                return None
            if most is not None and status.st_size > most:
                raise TooLarge(self.path / name, status.st_size, most)
            os.set_blocking(descriptor, True)
            with open(descriptor, "rb", closefd=False) as file:
                data = file.read() if most is None else file.read(most + 1)
            if most is not None and len(data) > most:
                raise TooLarge(self.path / name, len(data), most)  # grown meanwhile
            return data
        finally:
            os.close(descriptor)

    def write(self, name, data, secret=False):
        """Puts `data` whole at the name: into a draft beside it, made afresh and never through a link, its mode set
        on its descriptor (readable by this user alone for a `secret`, where the file system keeps modes), synced,
        renamed over the file, and the folder synced, so that a kill or a power cut leaves the old file or the new.
        Whatever stands at the name and is not a plain file is removed first, or set aside where it is another user's
        folder that cannot be listed. Something mounted at the name is left as it is, and Mounted raised; where it
        is mounted at the draft's name, the draft is made beside it. The draft is gone whether the write succeeds or
        fails."""
        self._changing()
        if self.is_mount(name):
            raise Mounted(self.path / name)
        draft = self._draft(name)
        status = self._stat(name)
        if status and not stat.S_ISREG(status.st_mode):
            self._clear(name, f"{self.path / name} is in the way of a file, and is removed", "the file is made")
        mode = _SECRET_MODE if secret else _FILE_MODE
        descriptor = os.open(
            draft, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC, mode, dir_fd=self.descriptor
        )
        try:
            try:
                if secret:
                    try:
                        os.fchmod(descriptor, mode)
                    except OSError as error:
                        if error.errno not in _NO_MODES:
                            raise
                view = memoryview(data)
                while view:
                    view = view[os.write(descriptor, view) :]
                # A full disk may only be told when the bytes leave the cache.
                os.fsync(descriptor)
            finally:
                os.close(descriptor)
            os.rename(draft, name, src_dir_fd=self.descriptor, dst_dir_fd=self.descriptor)
            # Until the folder is synced, a power cut may bring back the old file, or none.
            sync_folder(self.descriptor)
        except BaseException:
            try:
                os.unlink(draft, dir_fd=self.descriptor)
            except OSError:
                pass
            raise

    def _draft(self, name):
        """A free name for the draft of the file `name`, cleared of what a kill left there. A draft that a kill left
        behind may be anything, a link among others; what none of our writes leaves (a folder, a FIFO, a socket) is
        said as it goes. Where something is mounted at the draft's name, the draft is made as `name.2.new`, or the first
        such name that is free of mounts, and the mount point is said once."""
        for number in range(1, MOST_NAMES + 1):
            draft = name + DRAFT if number == 1 else f"{name}.{number}{DRAFT}"
            status = self._stat(draft)
            if (
                status
                and not (stat.S_ISREG(status.st_mode) or stat.S_ISLNK(status.st_mode))
                and not self.is_mount(draft)
            ):
                self.say(f"{self.path / draft} is in the way of a draft, and is removed with what it holds")
            try:
                self._clear(draft, None, "the draft is made")
                return draft
            except Mounted as error:
                self.tell(error)
        raise Mounted(self.path / draft)

    def link(self, name, target):
        """A symbolic link named `name` to `target`, made in this folder."""
        self._changing()
        os.symlink(target, name, dir_fd=self.descriptor)

    def link_target(self, name):
        """Where the link of that name leads; None if what stands there is not a link."""
        status = self._stat(name)
        return os.readlink(name, dir_fd=self.descriptor) if status and stat.S_ISLNK(status.st_mode) else None

    def remove(self, name):
        """Removes whatever stands at the name: a file, a link (not followed) or a folder with all that it holds, however
        deep, through one descriptor at a time. Nothing there is no failure. What is mounted at the name or anywhere
        below it is neither entered nor removed: the rest goes, and Mounted is raised for the first such mount point,
        with the folders that hold it."""
        self._changing()
        status = self._stat(name)
        if status is None:
            return
        if self.is_mount(name):
            raise Mounted(self.path / name)
        if not stat.S_ISDIR(status.st_mode):
            try:
                os.unlink(name, dir_fd=self.descriptor)
            except FileNotFoundError:
                pass
            return
        try:
            current = os.open(name, _FOLDER_FLAGS, dir_fd=self.descriptor)
        except OSError as error:
            if error.errno in _GONE:
                return self.remove(name)  # replaced meanwhile
            raise
        if not _on_same_mount(self.descriptor, current):
            os.close(current)
            raise Mounted(self.path / name)  # mounted meanwhile
        # The way back up, by name: each folder entered, the status of the one that holds it, which is checked on the
        # way up so that a folder moved meanwhile never has another's entries removed, and the names in it that are
        # kept, being mounts or holding one.
        above = [(name, os.fstat(self.descriptor), set())]
        mounted = None
        try:
            while True:
                inner, kept = None, above[-1][2]
                with os.scandir(current) as entries:
                    for entry in entries:
                        if entry.name in kept:
                            continue
                        if entry.is_dir(follow_symlinks=False):
                            inner = entry.name
                            break
                        try:
                            os.unlink(entry.name, dir_fd=current)
                        except FileNotFoundError:
                            pass
                        except OSError as error:
                            if error.errno != errno.EBUSY:
                                raise
                            kept.add(entry.name)  # a file mounted there
                            mounted = mounted or self._below(above, entry.name)
                if inner is not None:
                    try:
                        below = os.open(inner, _FOLDER_FLAGS, dir_fd=current)
                    except OSError as error:
                        if error.errno in _GONE:
                            continue  # replaced meanwhile: looked at again
                        raise
                    if not _on_same_mount(current, below):
                        os.close(below)
                        kept.add(inner)
                        mounted = mounted or self._below(above, inner)
                        continue
                    above.append((inner, os.fstat(current), set()))
                    os.close(current)
                    current = below
                    continue
                emptied, holder, kept = above.pop()
                parent = self.descriptor
                if above:
                    parent = os.open("..", _FOLDER_FLAGS, dir_fd=current)
                    os.close(current)
                    current = parent
                    if not os.path.samestat(os.fstat(parent), holder):
                        raise OSError(errno.ENOENT, "moved while it was being removed", str(self.path / name))
                if kept and above:
                    above[-1][2].add(emptied)
                elif not kept:
                    try:
                        os.rmdir(emptied, dir_fd=parent)
                    except FileNotFoundError:
                        pass
                if not above:
                    if mounted is not None:
                        raise Mounted(mounted)
                    return
        finally:
            os.close(current)

    def _below(self, above, name):
        """The path of an entry of the folder that a removal has entered last."""
        return self.path.joinpath(*(entered for entered, _, _ in above), name)

    def remove_drafts(self, folders=()):
        """Removes the drafts that a stop left in this folder, and in those of its `folders` that are folders (entered
        without following a link): the plain files and links whose names end as a draft's. A folder so named is kept
        with what it holds, and so is whatever is mounted, and a folder mounted among `folders` is not entered; each
        mount point is said once. The caller keeps out any other writer."""
        self._changing()
        for name in self.names():
            status = self._stat(name)
            if status and name.endswith(DRAFT) and (stat.S_ISREG(status.st_mode) or stat.S_ISLNK(status.st_mode)):
                if self.is_mount(name):
                    self.tell(Mounted(self.path / name))
                    continue
                self.say(f"removed the draft {self.path / name} that a stop left")
                os.unlink(name, dir_fd=self.descriptor)
        for name in folders:
            try:
                inner = self.folder(name, make=False)
            except OSError as error:
                if error.errno in _GONE:
                    continue  # not a folder: nothing of ours was drafted there
                status = self._stat(name) if error.errno in _NOT_LISTED else None
                if status is not None and status.st_uid != os.geteuid():
                    continue  # another user's that this one may not list: set aside where the folder is made
                raise
            with inner:
                if inner.mounted:
                    self.tell(Mounted(inner.path))
                else:
                    inner.remove_drafts()

    def lock(self):
        """Takes this process's lock on the folder itself, which holds while the folder stays open: False when another
        holds it."""
        try:
            fcntl.flock(self.descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False
