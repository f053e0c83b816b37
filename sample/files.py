"""How the sample's programs (the server, the launcher, the soak) keep files in a data folder: the one way to read,
write, link and remove there, so that nothing another user or program left in the folder makes them follow a link out
of it, read what is not the user's own, wait on a FIFO, or leave a half-written file behind.

A `Folder` is held by its descriptor. The folder it starts from is the caller's choice and is taken as it stands; the
folders under it are entered one by one without following a link, and whatever stands where one belongs (a file, a
link, a FIFO) is removed and a folder made in its place. Every folder made is synced into the one that holds it."""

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


class TooLarge(OSError):
    """A file is larger than its reader takes."""

    def __init__(self, path, size, most):
        super().__init__(errno.EFBIG, f"{size} bytes, more than the {most} that are read", str(path))
        self.size = size


def _say(text):
    print(text, file=sys.stderr, flush=True)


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

    def __init__(self, descriptor, path, say=_say):
        self.descriptor, self.path, self.say = descriptor, Path(path), say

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

    def folder(self, name, make=True):
        """The folder `name` of this one, entered without following a link. With `make`, what else stands there is
        removed and a folder made, synced into this one; so is a folder of another user's, who could change what it
        lists at any moment, and one of this user's loses the write of the group and others."""
        try:
            inner = Folder(os.open(name, _FOLDER_FLAGS, dir_fd=self.descriptor), self.path / name, self.say)
        except OSError as error:
            if not make or error.errno not in _GONE:
                raise
            if error.errno != errno.ENOENT:
                self.say(f"{self.path / name} is in the way of a folder, and is removed")
                self.remove(name)
        else:
            if not make or inner._own():
                return inner
            inner.close()
            self.say(f"{self.path / name} is a folder of another user's, and is made afresh")
            self.remove(name)
        try:
            os.mkdir(name, _FOLDER_MODE, dir_fd=self.descriptor)
        except FileExistsError:
            pass  # made meanwhile
        else:
            sync_folder(self.descriptor)
        return Folder(os.open(name, _FOLDER_FLAGS, dir_fd=self.descriptor), self.path / name, self.say)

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
        on its descriptor (readable by this user alone for a `secret`), synced, renamed over the file, and the folder
        synced, so that a kill or a power cut leaves the old file or the new. Whatever stands at the name and is not a
        plain file is removed first. The draft is gone whether the write succeeds or fails."""
        draft = name + DRAFT
        # A draft that a kill left behind may be anything, a link among others; what none of our writes leaves (a
        # folder, a FIFO, a socket) is said as it goes.
        status = self._stat(draft)
        if status and not (stat.S_ISREG(status.st_mode) or stat.S_ISLNK(status.st_mode)):
            self.say(f"{self.path / draft} is in the way of a draft, and is removed with what it holds")
        self.remove(draft)
        status = self._stat(name)
        if status and not stat.S_ISREG(status.st_mode):
            self.say(f"{self.path / name} is in the way of a file, and is removed")
            self.remove(name)
        mode = _SECRET_MODE if secret else _FILE_MODE
        descriptor = os.open(
            draft, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW | os.O_CLOEXEC, mode, dir_fd=self.descriptor
        )
        try:
            try:
                if secret:
                    os.fchmod(descriptor, mode)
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

    def link(self, name, target):
        """A symbolic link named `name` to `target`, made in this folder."""
        os.symlink(target, name, dir_fd=self.descriptor)

    def link_target(self, name):
        """Where the link of that name leads; None if what stands there is not a link."""
        status = self._stat(name)
        return os.readlink(name, dir_fd=self.descriptor) if status and stat.S_ISLNK(status.st_mode) else None

    def remove(self, name):
        """Removes whatever stands at the name: a file, a link (not followed) or a folder with all that it holds, however
        deep, through one descriptor at a time. Nothing there is no failure."""
        status = self._stat(name)
        if status is None:
            return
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
        # The way back up, by name: each folder entered, and the status of the one that holds it, which is checked
        # on the way up so that a folder moved meanwhile never has another's entries removed.
        above = [(name, os.fstat(self.descriptor))]
        try:
            while True:
                inner = None
                with os.scandir(current) as entries:
                    for entry in entries:
                        if entry.is_dir(follow_symlinks=False):
                            inner = entry.name
                            break
                        try:
                            os.unlink(entry.name, dir_fd=current)
                        except FileNotFoundError:
                            pass
                if inner is not None:
                    try:
                        below = os.open(inner, _FOLDER_FLAGS, dir_fd=current)
                    except OSError as error:
                        if error.errno in _GONE:
                            continue  # replaced meanwhile: looked at again
                        raise
                    above.append((inner, os.fstat(current)))
                    os.close(current)
                    current = below
                    continue
                emptied, holder = above.pop()
                parent = self.descriptor
                if above:
                    parent = os.open("..", _FOLDER_FLAGS, dir_fd=current)
                    os.close(current)
                    current = parent
                    if not os.path.samestat(os.fstat(parent), holder):
                        raise OSError(errno.ENOENT, "moved while it was being removed", str(self.path / name))
                try:
                    os.rmdir(emptied, dir_fd=parent)
                except FileNotFoundError:
                    pass
                if not above:
                    return
        finally:
            os.close(current)

    def move(self, name, new_name):
        """Renames an entry of this folder, replacing what stands at the new name unless that is a folder, and syncs the
        folder."""
        os.rename(name, new_name, src_dir_fd=self.descriptor, dst_dir_fd=self.descriptor)
        sync_folder(self.descriptor)

    def remove_drafts(self, folders=()):
        """Removes the drafts that a stop left in this folder, and in those of its `folders` that are folders (entered
        without following a link): the plain files and links whose names end as a draft's. A folder so named is kept
        with what it holds. The caller keeps out any other writer."""
        for name in self.names():
            status = self._stat(name)
            if status and name.endswith(DRAFT) and (stat.S_ISREG(status.st_mode) or stat.S_ISLNK(status.st_mode)):
                self.say(f"removed the draft {self.path / name} that a stop left")
                os.unlink(name, dir_fd=self.descriptor)
        for name in folders:
            try:
                inner = self.folder(name, make=False)
            except OSError as error:
                if error.errno in _GONE:
                    continue  # not a folder: nothing of ours was drafted there
                raise
            with inner:
                inner.remove_drafts()

    def lock(self):
        """Takes this process's lock on the folder itself, which holds while the folder stays open: False when another
        holds it."""
        try:
            fcntl.flock(self.descriptor, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            return False
