"""The ARMv8.0 runs of the tests: qemu given QEMU_CPU=cortex-a53 hands the program a processor without the
large-system atomics, so the atomics that clang builds for aarch64 take their load-exclusive and store-exclusive loops;
without it, qemu's own processor has them. Run as test_processor.py EMULATOR PROGRAM, in the environment that the
ARMv8.0 runs are given, so that it fails if that environment no longer asks for such a processor."""

import os
import re
import subprocess
import sys
import unittest

_HWCAP_ATOMICS = 1 << 8


def _hwcap(emulator, program, processor):
    environment = dict(os.environ, LD_SHOW_AUXV="1")
    environment.pop("QEMU_CPU", None)
    if processor:
        environment["QEMU_CPU"] = processor
    shown = subprocess.run(
        [emulator, program, "--gtest_list_tests"], env=environment, capture_output=True, text=True, check=True
    ).stdout
    # The emulator's own loader, on the desktop's processor, shows its auxiliary vector first; the program's comes last.
    found = re.findall(r"^AT_HWCAP:\s+(?:0x)?([0-9a-f]+)$", shown, re.MULTILINE)
    if not found:
        raise AssertionError(f"the loader showed no AT_HWCAP:\n{shown[:2000]}")
    return int(found[-1], 16)


class ProcessorTest(unittest.TestCase):
    def test_the_armv80_runs_processor_has_no_lse_and_the_default_has(self):
        emulator, program = sys.argv[1], sys.argv[2]
        processor = os.environ.get("QEMU_CPU")
        self.assertTrue(processor, "the ARMv8.0 runs name no processor for qemu")
        self.assertEqual(_hwcap(emulator, program, processor) & _HWCAP_ATOMICS, 0, processor)
        self.assertNotEqual(_hwcap(emulator, program, None) & _HWCAP_ATOMICS, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
