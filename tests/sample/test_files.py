"""How the sample's programs read the data folder: what counts as missing, and what is a failure."""

import errno
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from lines import _ROOT, python
from sample import files
from sample.files import Folder

_OTHER_USER = 65534


def _said(lines):
    return lambda text: lines.append(text)


class ReadTest(unittest.TestCase):
    def test_what_is_not_a_plain_file_of_this_users_alone_is_missing_and_said(self):
        def make_link(folder):
            (folder / "elsewhere").write_bytes(b"kept")
            (folder / "file").symlink_to(folder / "elsewhere")

        def another_users(folder):
            (folder / "file").write_bytes(b"kept")
            os.chown(folder / "file", _OTHER_USER, -1)

        cases = {
            "missing": (lambda folder: None, False),
            "a link": (make_link, False),
            "a FIFO": (lambda folder: os.mkfifo(folder / "file"), True),
            "a folder": (lambda folder: (folder / "file").mkdir(), False),
            "writable by others": (lambda folder: _written(folder / "file", 0o646), True),
            "hard-linked": (lambda folder: os.link(_written(folder / "elsewhere", 0o600), folder / "file"), True),
        }
        if os.geteuid() == 0:
            cases["another user's"] = (another_users, True)
        for name, (make, told) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                said = []
                make(Path(scratch))
                with Folder.open(scratch, say=_said(said)) as folder:
                    self.assertIsNone(folder.read("file"))
                self.assertEqual(len(said), int(told), said)

    def test_a_file_that_is_there_but_cannot_be_read_is_a_failure_not_a_missing_file(self):
        if os.geteuid() != 0:
            self.skipTest("a file that its owner cannot read needs a child as another user, which needs root")
        with tempfile.TemporaryDirectory() as scratch:
            os.chown(scratch, _OTHER_USER, -1)
            child = python(_UNREADABLE, scratch, user=_OTHER_USER)
            self.assertEqual(child.stdout, "PermissionError\n", child.stderr)


class WriteTest(unittest.TestCase):
    def test_a_folder_in_the_way_is_cleared_however_deep_and_what_its_links_lead_to_is_kept(self):
        # Deeper than both the descriptors that the child may open and the calls that Python may nest.
        with tempfile.TemporaryDirectory() as scratch:
            outside = Path(scratch) / "outside"
            outside.mkdir()
            (outside / "kept").write_bytes(b"the user's own")
            child = python(_DEEP, scratch, "1500")
            self.assertEqual(child.stdout, "written\n", child.stderr)
            self.assertEqual(sorted(path.name for path in (Path(scratch) / "folder").iterdir()), ["file"])
            self.assertEqual((Path(scratch) / "folder" / "file").read_bytes(), b"new")
            self.assertEqual((outside / "kept").read_bytes(), b"the user's own")

    def test_a_folder_that_others_can_change_is_never_used_as_it_stands(self):
        with tempfile.TemporaryDirectory() as scratch:
            ours, theirs = Path(scratch) / "ours", Path(scratch) / "theirs"
            for folder in (ours, theirs):
                folder.mkdir()
                (folder / "file").write_bytes(b"kept")
                folder.chmod(0o777)
            if os.geteuid() == 0:
                os.chown(theirs, _OTHER_USER, -1)
            said = []
            with Folder.open(scratch, say=_said(said)) as root:
                for name in ("ours", "theirs"):
                    root.folder(name).close()
            self.assertEqual(ours.stat().st_mode & 0o777, 0o755, "others can still change what the folder lists")
            self.assertEqual((ours / "file").read_bytes(), b"kept")
            if os.geteuid() == 0:
                self.assertEqual((theirs.stat().st_uid, list(theirs.iterdir())), (0, []))
                self.assertEqual(said, [f"{theirs} is a folder of another user's, and is made afresh"])

    def test_setting_aside_gives_up_after_as_many_names_as_the_game_tries(self):
        # As a program that fills each new name before the rename comes would have it.
        tries = []

        def taken(*_):
            tries.append(1)
            if len(tries) > 1000:
                raise RuntimeError("tried past the bound")
            raise FileExistsError(errno.EEXIST, "made meanwhile")

        with tempfile.TemporaryDirectory() as scratch:
            (Path(scratch) / "theirs").mkdir()
            with Folder.open(scratch, say=lambda text: None) as folder:
                with mock.patch.object(Folder, "_rename_apart", side_effect=taken):
                    with self.assertRaises(FileExistsError):
                        folder.set_aside("theirs")
            self.assertEqual(len(tries), 1000)
            self.assertTrue((Path(scratch) / "theirs").is_dir())

    def test_a_folder_set_aside_without_the_kernels_rename_replaces_nothing_made_meanwhile(self):
        # Made at the name that the folder is set aside to just before the rename, as a racing program would: a file,
        # or a folder that holds one. Without the kernel's rename that replaces nothing, as on an older kernel.
        real_rename = os.rename
        for made in ("a file", "a folder"):
            with self.subTest(made), tempfile.TemporaryDirectory() as scratch:
                (Path(scratch) / "sample-server").mkdir()
                (Path(scratch) / "sample-server" / "realm.json").write_bytes(b"the world")
                aside = Path(scratch) / "sample-server.old"

                def rename(source, target, **where):
                    if target == "sample-server.old":
                        shutil.rmtree(aside, ignore_errors=True)
                        if made == "a file":
                            aside.write_bytes(b"made meanwhile")
                        else:
                            aside.mkdir()
                            (aside / "theirs").write_bytes(b"made meanwhile")
                    return real_rename(source, target, **where)

                with Folder.open(scratch, say=lambda text: None) as folder:
                    with mock.patch.object(files, "_renameat2", None), mock.patch("os.rename", rename):
                        self.assertEqual(folder.set_aside("sample-server"), "sample-server.old.2")
                kept = aside.read_bytes() if made == "a file" else (aside / "theirs").read_bytes()
                self.assertEqual(kept, b"made meanwhile")
                self.assertEqual((Path(scratch) / "sample-server.old.2" / "realm.json").read_bytes(), b"the world")
                self.assertFalse((Path(scratch) / "sample-server").exists())

    def test_the_kernels_own_rename_is_asked_only_by_a_program_whose_numbers_are_known(self):
        library = mock.Mock(spec=["syscall"], syscall=files._LIBC.syscall)  # a C library without renameat2 by name
        with tempfile.TemporaryDirectory() as scratch:
            for name in "taken", "new", "moved":
                if name != "moved":
                    (Path(scratch) / name).write_bytes(name.encode())
            descriptor = os.open(scratch, os.O_RDONLY | os.O_DIRECTORY)
            try:
                for machine, maxsize, known in (
                    (os.uname().machine, sys.maxsize, os.uname().machine in files._RENAMEAT2_CALLS),
                    ("x86_64", 2**31 - 1, False),  # a 32-bit program on a 64-bit kernel
                    ("aarch64", 2**31 - 1, False),
                    ("riscv64", 2**63 - 1, False),
                ):
                    with self.subTest(machine=machine, maxsize=maxsize):
                        uname = mock.Mock(return_value=mock.Mock(machine=machine))
                        with mock.patch("os.uname", uname), mock.patch.object(files.sys, "maxsize", maxsize):
                            renames = files._kernel_call("renameat2", files._RENAMEAT2_CALLS, library)
                        self.assertEqual(renames is not None, known)
                        if renames is None:
                            continue
                        self.assertEqual(renames(descriptor, b"new", descriptor, b"taken", 1), -1)
                        self.assertEqual(files.ctypes.get_errno(), errno.EEXIST)
                        self.assertEqual((Path(scratch) / "taken").read_bytes(), b"taken")
                        self.assertEqual(renames(descriptor, b"new", descriptor, b"moved", 1), 0)
                        self.assertEqual((Path(scratch) / "moved").read_bytes(), b"new")
            finally:
                os.close(descriptor)

    def test_a_mount_in_the_folder_is_found_and_keeps_all_that_it_holds(self):
        if os.geteuid() != 0 or not shutil.which("unshare"):
            self.skipTest("mounting needs root and unshare")
        found = "Mounted Mounted world.2 True bait\n"
        cases = {
            "a mount below a folder in the way keeps its files, the rest goes and the folder is set aside": (
                _IN_TMPFS,
                _MOUNTED_BELOW,
                "Mounted\nkept\nwritten, the mount set aside\n",
            ),
            "a mount is found without /proc by the kernel's own word": (
                _BOUND_WITHOUT_PROC,
                _FOUND_WITHOUT_PROC,
                f"the mount's id: {found}no id, as an emulator gives: {found}",
            ),
        }
        for name, (mounts, program, said) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                child = _unshared(mounts, scratch, sys.executable, program)
                if child.returncode == 77:
                    self.skipTest(f"no mount namespace here ({child.stderr.strip()})")
                self.assertEqual(child.stdout, said, child.stderr)


_BOUND_WITHOUT_PROC = (
    'mkdir -p "$1/folder/bound" "$1/outside" && echo bait > "$1/outside/bait" && : > "$1/folder/world" && '
    'mount --make-rprivate / && mount --bind "$1/outside" "$1/folder/bound" && '
    'mount --bind "$1/outside/bait" "$1/folder/world" && mount -t tmpfs none /proc || exit 77; exec "$2" -c "$3" "$1"'
)
"""A folder and a file of the same file system bound into a folder, in a mount namespace of its own that has no
/proc, as a chroot or a container may have none."""

_FOUND_WITHOUT_PROC = """
import os, sys
from sample import files
from sample.files import Folder, Mounted
folder, outside = (os.path.join(sys.argv[1], name) for name in ("folder", "outside"))
assert not os.path.exists("/proc/self/fdinfo")
marks = getattr(files, "_mount_marks", None)
cases = {"the mount's id": marks, "no id, as an emulator gives": lambda descriptor: (0, marks(descriptor)[1])}
for case, told in cases.items():
    if told is not marks:
        files._mount_marks = told
    found = []
    with Folder.open(folder, say=lambda text: None) as opened:
        for change in (lambda: opened.remove("bound"), lambda: opened.write("world", b"new")):
            try:
                change()
                found.append("changed")
            except Mounted as error:
                found.append(type(error).__name__)
        found.append(opened.usable("world"))
        with opened.folder("bound", make=False) as inner:
            found.append(str(inner.mounted))
    found.append(open(os.path.join(outside, "bait")).read().strip())
    print(f"{case}: {' '.join(found)}")
"""
"""Each change through a mount that /proc would have told, with the kernel's mount ids and without them."""

_IN_TMPFS = (
    'mkdir -p "$1/folder/draft.new/deep/tmpfs" && mount --make-rprivate / && '
    'mount -t tmpfs none "$1/folder/draft.new/deep/tmpfs" || exit 77; echo bait > "$1/folder/draft.new/deep/tmpfs/bait"; '
    'exec "$2" -c "$3" "$1"'
)
"""A tmpfs deep in a folder where a draft belongs, in a mount namespace of its own."""

_MOUNTED_BELOW = """
import os, sys
from sample.files import Folder, Mounted
folder = os.path.join(sys.argv[1], "folder")
open(os.path.join(folder, "draft.new", "deep", "beside"), "w").close()
with Folder.open(folder, say=lambda text: None) as opened:
    try:
        opened.remove("draft.new")
    except Mounted as error:
        print(type(error).__name__)
    deep = os.path.join(folder, "draft.new", "deep")
    if os.listdir(deep) == ["tmpfs"] and open(os.path.join(deep, "tmpfs", "bait")).read() == "bait\\n":
        print("kept")
    opened.write("draft", b"new")
    aside = os.path.join(folder, "draft.new.old", "deep", "tmpfs", "bait")
    if open(os.path.join(folder, "draft"), "rb").read() == b"new" and open(aside).read() == "bait\\n":
        print("written, the mount set aside")
"""

_DEEP = """
import os, resource, sys
from sample.files import Folder
scratch, depth = sys.argv[1], int(sys.argv[2])
os.makedirs(os.path.join(scratch, "folder", "file"))
os.chdir(os.path.join(scratch, "folder", "file"))
os.symlink(os.path.join(scratch, "outside"), "link")
for _ in range(depth):
    os.mkdir("deeper")
    open("deeper.txt", "w").close()
    os.chdir("deeper")
os.chdir(scratch)
resource.setrlimit(resource.RLIMIT_NOFILE, (64, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))
with Folder.open(os.path.join(scratch, "folder"), say=lambda text: None) as folder:
    folder.write("file", b"new")
print("written")
"""


def _unshared(script, *arguments):
    """Runs a shell script in a mount namespace of its own, which takes what it mounts with it whatever happens."""
    return subprocess.run(
        ["unshare", "-m", "sh", "-c", script, "sh", *arguments],
        cwd=_ROOT,
        env={**os.environ, "PYTHONPATH": str(_ROOT)},
        capture_output=True,
        text=True,
        timeout=120,
    )


def _written(path, mode):
    path.write_bytes(b"kept")
    path.chmod(mode)
    return path


_UNREADABLE = """
import os, sys
from sample.files import Folder
folder = Folder.open(sys.argv[1])
os.close(os.open(os.path.join(sys.argv[1], "file"), os.O_CREAT | os.O_WRONLY, 0o200))
try:
    print(folder.read("file"))
except OSError as error:
    print(type(error).__name__)
"""


class ModesTest(unittest.TestCase):
    def test_a_secret_is_written_without_its_mode_where_the_file_system_keeps_none(self):
        # FUSE's FAT driver says ENOSYS, a FAT card in the kernel EPERM, others EOPNOTSUPP; any other failure is one.
        cases = {"ENOSYS": True, "EPERM": True, "EOPNOTSUPP": True, "EIO": False}
        for name, written in cases.items():
            code = getattr(errno, name)
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                with Folder.open(scratch, say=lambda text: None) as folder:
                    with mock.patch("os.fchmod", side_effect=OSError(code, os.strerror(code))):
                        if written:
                            folder.write("secret", b"key", secret=True)
                        else:
                            self.assertRaises(OSError, folder.write, "secret", b"key", secret=True)
                    self.assertEqual(folder.read("secret"), b"key" if written else None)
                    self.assertEqual(folder.names(), ["secret"] if written else [], "a draft was left")


class PackageTest(unittest.TestCase):
    def test_on_a_card_that_takes_no_links_the_package_is_copied_and_the_world_kept_there(self):
        # A memory card as a phone mounts it: exFAT through FUSE, one owner, mode 0777, no symbolic links.
        if os.geteuid() != 0:
            self.skipTest("mounting a card needs root")
        missing = [tool for tool in ("unshare", "losetup", "mkfs.exfat", "mount.exfat-fuse") if not shutil.which(tool)]
        if missing:
            self.skipTest(f"no {', '.join(missing)} here to mount a card")
        with tempfile.TemporaryDirectory() as scratch:
            image, card = Path(scratch) / "card.image", Path(scratch) / "card"
            card.mkdir()
            with open(image, "wb") as file:
                file.truncate(8 << 20)
            subprocess.run(["mkfs.exfat", image], check=True, capture_output=True)
            # In a mount namespace of its own, which takes the card with it whatever happens.
            mounted = (
                'mount --make-rprivate / && device=$(losetup -f --show "$1") && '
                'mount.exfat-fuse -o umask=0 "$device" "$2" >/dev/null 2>&1 || exit 77; '
                '"$3" -c "$4" "$2" "$5"; status=$?; umount "$2"; losetup -d "$device"; exit $status'
            )
            child = _unshared(mounted, image, card, sys.executable, _ON_CARD, scratch)
            if child.returncode == 77:
                self.skipTest("no loop device or FUSE mount here for a card")
            self.assertEqual(child.stdout, "copied\nkept\n", child.stderr)


_ON_CARD = """
import os, sys
from pathlib import Path
from sample.content.formats import tables
from sample.content.repoint import repoint
from sample.files import Folder
card, scratch = Path(sys.argv[1]), Path(sys.argv[2])
package = scratch / "package"
(package / "txt").mkdir(parents=True)
(package / "txt" / "names.txt").write_bytes(b"names")
(package / "config.ini").write_bytes(b"config")
(package / "system.ini").write_bytes(tables.secured(b"port=1\\nmodulus=0\\n"))
said = []
with Folder.open(card / "server", say=said.append) as folder:
    repoint(package, folder, 7, 11)
    names = sorted(path.name for path in (card / "server").iterdir())
    plain = not any(os.path.islink(card / "server" / name) for name in names)
    if plain and names == ["config.ini", "system.ini", "txt"] and (card / "server/txt/names.txt").read_bytes() == b"names":
        print("copied")
    before = os.stat(card / "server/config.ini").st_ino
    repoint(package, folder, 7, 11)
    folder.write("realm.json", b"the world", secret=True)
    if os.stat(card / "server/config.ini").st_ino == before and folder.read("realm.json") == b"the world":
        print("kept")
"""


if __name__ == "__main__":
    unittest.main()
