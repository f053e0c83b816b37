"""The phone's libvelora.so as a phone's loader and store take it: what it exports, how it is bound and laid out, and
how the project's own objects in it are hardened. Run by the build that links it, with VELORA_PHONE_BUILD naming that
build and VELORA_READELF and VELORA_NM the tools that read its processor's files."""

import os
import re
import subprocess
import unittest
from collections import defaultdict
from pathlib import Path

_BUILD = Path(os.environ.get("VELORA_PHONE_BUILD", "build/arm64-release"))
_READELF = os.environ.get("VELORA_READELF", "llvm-readelf-19")
_NM = os.environ.get("VELORA_NM", "llvm-nm-19")
_LIBRARY = _BUILD / "phone" / "libvelora.so"


def _run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def _objects():
    return [Path(line) for line in (_BUILD / "phone" / "objects.txt").read_text().splitlines() if line]


def _layer(path):
    """The layer an object belongs to, from its CMakeFiles/<layer>.dir folder."""
    for part in path.parts:
        if part.endswith(".dir"):
            return part[: -len(".dir")]
    return "?"


def _undefined_by_object():
    """Each of the project's objects with the names it calls from outside itself."""
    calls = {}
    objects = _objects()
    # One call for all of them; nm heads each file's list with "<path>:".
    listing = _run(_NM, "--undefined-only", "--format=just-symbols", "--print-file-name", *map(str, objects))
    for path in objects:
        calls[path] = set()
    for line in listing.splitlines():
        path, _, name = line.rpartition(": ")
        if path:
            calls.setdefault(Path(path), set()).add(name.strip())
    return calls


class ExportsTest(unittest.TestCase):
    def test_only_the_jni_surface_is_exported_and_all_of_it(self):
        exported = set(_run(_NM, "--dynamic", "--defined-only", "--format=just-symbols", str(_LIBRARY)).split())
        defined = _run(_NM, "--defined-only", "--extern-only", "--format=just-symbols", *map(str, _objects())).split()
        jni = {name for name in defined if name == "JNI_OnLoad" or name.startswith("Java_")}
        self.assertIn("JNI_OnLoad", jni)
        self.assertGreater(len(jni), 100, "the objects define far fewer Java entries than the Java side calls")
        self.assertEqual(sorted(exported - jni), [], "exported beside the JNI surface")
        self.assertEqual(sorted(jni - exported), [], "JNI entries that the library does not export")


class LoaderTest(unittest.TestCase):
    def test_bound_at_load_with_its_relocations_read_only_afterwards(self):
        dynamic = _run(_READELF, "--dynamic-table", str(_LIBRARY))
        flags = " ".join(line for line in dynamic.splitlines() if re.search(r"\((FLAGS|FLAGS_1)\)", line))
        self.assertTrue(re.search(r"\bBIND_NOW\b|\bNOW\b", flags), dynamic)
        headers = _run(_READELF, "--program-headers", "--wide", str(_LIBRARY))
        self.assertIn("GNU_RELRO", headers)

    def test_every_loaded_segment_is_aligned_to_the_16_kb_that_the_link_asks(self):
        # lld's own choice for this processor is 64 KB, so 16 KB comes only from -z max-page-size=16384.
        headers = _run(_READELF, "--program-headers", "--wide", str(_LIBRARY))
        aligns = [line.split()[-1] for line in headers.splitlines() if line.split()[:1] == ["LOAD"]]
        self.assertTrue(aligns, headers)
        self.assertEqual(set(aligns), {"0x4000"}, headers)
        for line in headers.splitlines():
            fields = line.split()
            if fields[:1] == ["LOAD"]:
                self.assertEqual(int(fields[1], 16) % 0x4000, int(fields[2], 16) % 0x4000, line)


class HardeningTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.calls = _undefined_by_object()

    def test_each_layer_has_the_stack_protector(self):
        protected = defaultdict(int)
        total = defaultdict(int)
        for path, names in self.calls.items():
            total[_layer(path)] += 1
            protected[_layer(path)] += "__stack_chk_fail" in names
        self.assertGreater(len(total), 3)
        for layer, count in total.items():
            # Strong protection guards each function with an array or a local whose address is taken; most files have
            # one. Without the option no file calls the check at all.
            self.assertGreater(protected[layer], count // 2, f"{layer}: {protected[layer]} of {count} objects")

    def test_the_string_and_memory_calls_are_the_fortified_ones(self):
        fortified = defaultdict(set)
        for path, names in self.calls.items():
            for name in names:
                if re.fullmatch(r"__\w+_chk", name) and name != "__stack_chk_fail":
                    fortified[name].add(path)
        # Only the calls whose buffer's size the compiler knows are fortified, and in C++ most copies are inlined:
        # a few objects call them, and without the definition none does.
        self.assertTrue(fortified, "no object calls a fortified function")
        imported = set(_run(_NM, "--dynamic", "--undefined-only", "--format=just-symbols", str(_LIBRARY)).split())
        for name in fortified:
            self.assertIn(name, {symbol.split("@")[0] for symbol in imported})


if __name__ == "__main__":
    unittest.main()
