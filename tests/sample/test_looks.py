"""The sample's colours of the item qualities are those that the game draws the names of items in, quality by quality:
a link in a description or a tier's emblem that the sample colours by a quality reads as the name the game shows."""

import re
import unittest
from pathlib import Path

from sample.looks import QUALITY_COLOURS

ROOT = Path(__file__).resolve().parents[2]
GAME_TABLE = ROOT / "Classes" / "gameui" / "util" / "UtilExtColors.cpp"


def game_quality_colours():
    """The game's table of the colours of item qualities, 0xRRGGBB, as its code declares it."""
    found = re.search(r"TABLE_ITEMCOLOR\s*=\s*\{([^}]*)\}", GAME_TABLE.read_text())
    if not found:
        raise AssertionError(f"no table of the qualities' colours in {GAME_TABLE.relative_to(ROOT)}")
    return tuple(int(entry, 16) for entry in re.findall(r"0x[0-9A-Fa-f]+", found.group(1)))


class QualityColoursTest(unittest.TestCase):
    def test_the_samples_colours_are_the_games_quality_by_quality(self):
        self.assertEqual(QUALITY_COLOURS, game_quality_colours())


if __name__ == "__main__":
    unittest.main()
