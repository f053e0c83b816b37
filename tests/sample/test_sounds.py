"""The sounds that the game's code asks for by name are all in the sample's content."""

import re
import unittest
from pathlib import Path

from sample.content.build import gather
from sample.world import MAPS

ROOT = Path(__file__).resolve().parents[2]
GAME = ROOT / "Classes"
PLAYER = GAME / "app/media/SoundController"

STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
# A constant of the file that holds the call: a text, or a number.
TEXT_CONSTANT = re.compile(r'constexpr\s+(?:const\s+)?[\w:<>]+\*?\s+(k\w+)\s*(?:=\s*|\{)"([^"]*)"')
NUMBER_CONSTANT = re.compile(r"constexpr\s+[\w:]+\s+(k\w+)\s*(?:=\s*|\{)\s*(\d+)")
# A name made of a number drawn from a range: vl::stringFormat("0{0%d}", vl::getRandomI(first, last + 1)).
DRAWN = re.compile(r'stringFormat\("([^"]*)\{0%d\}([^"]*)",\s*vl::getRandomI\(([^,]+),([^)]+)\)\)')


def arguments(text, start):
    """The text between the parenthesis that opens at `start` and the one that closes it."""
    depth = 0
    for end in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[end], 0)
        if depth == 0:
            return text[start + 1 : end]
    raise ValueError("unclosed call")


def value(expression, numbers):
    """A sum of numbers and the file's number constants, such as "kLastChatter + 1"."""
    return sum(int(numbers.get(term.strip(), term.strip())) for term in expression.split("+"))


def prefixes():
    """{function: what stands between "sound/" and the name}, as the player of sounds turns names into files."""
    kinds = re.search(r"enum Kind : unsigned \{([^}]*)\}", PLAYER.with_suffix(".h").read_text()).group(1)
    kinds = [kind.strip() for kind in kinds.split(",")]
    source = PLAYER.with_suffix(".cpp").read_text()
    places = STRING.findall(re.search(r"kPrefixes = \{([^}]*)\}", source).group(1))
    # What plays a sound, or loads one to play it later.
    functions = re.findall(r"SoundController::(play\w*)\([^)]*\)[^{]*\{[^}]*?\bplay\((k\w+),", source)
    functions += re.findall(r"SoundController::(load\w*)\([^)]*\)[^{]*\{[^}]*?\bfileOf\((k\w+),", source)
    return {function: places[kinds.index(kind)] for function, kind in functions}


def named_effects():
    """The effects that the game plays by their number, whose names the player of sounds keeps in a table."""
    source = PLAYER.with_suffix(".cpp").read_text()
    table = re.search(r"kEffectNames = \{(.*?)\};", source, re.DOTALL).group(1)
    return {f"ogg/{name}" for name in STRING.findall(table) if name}


def asked():
    """{sound: the files of the game that ask for it by name}. A name that comes from the server or from a table of
    the content is the content's own business, and is not among these."""
    kinds = prefixes()
    call = re.compile(r"\b(" + "|".join(kinds) + r")\s*\(")
    found = {sound: ["SoundController.cpp"] for sound in named_effects()}
    for path in sorted([*GAME.rglob("*.cpp"), *GAME.rglob("*.h")]):
        if path.with_suffix("") == PLAYER:
            continue
        source = path.read_text()
        texts = dict(TEXT_CONSTANT.findall(source))
        numbers = dict(NUMBER_CONSTANT.findall(source))
        for match in call.finditer(source):
            argument = arguments(source, match.end() - 1)
            names = []
            if drawn := DRAWN.search(argument):
                before, after, first, last = drawn.groups()
                names = [f"{before}{n}{after}" for n in range(value(first, numbers), value(last, numbers))]
            # Texts joined with a "+", as "item" and a number, make a name that the data complete: none is whole.
            elif "+" not in argument:
                names = STRING.findall(argument) + [
                    texts[word] for word in re.findall(r"\bk\w+", argument) if word in texts
                ]
                # A tone is named by its number, written out or as a constant of the file.
                first = argument.split(",")[0].strip()
                if first.isdigit() or first in numbers:
                    names.append(str(value(first, numbers)))
            for name in names:
                found.setdefault(kinds[match.group(1)] + name, []).append(path.name)
    return found


class SoundsTest(unittest.TestCase):
    def test_every_sound_that_the_games_code_names_is_made_by_the_sample(self):
        sounds = asked()
        # The reading of the code must find what it looks for, or the test passes for nothing.
        self.assertIn("talk/001", sounds)
        self.assertTrue(any(sound.startswith("ogg/") for sound in sounds))
        self.assertTrue(any(sound.startswith("tone/") for sound in sounds))
        made = {path for path in gather().entries["file"] if path.startswith("sound/")}
        for sound, places in sorted(sounds.items()):
            with self.subTest(sound=sound):
                asking = ", ".join(sorted(set(places)))
                self.assertTrue(f"sound/{sound}.mp3" in made, f"sound/{sound}.mp3, asked for by {asking}, is not made")

    def test_every_maps_music_is_in_the_package_that_the_game_starts_with(self):
        # The game enters every map, a dungeon's too, without fetching a later part first: music kept in one is
        # missing for every player who has not fetched it.
        everything = gather()
        for place in MAPS.values():
            with self.subTest(place=place.name):
                music = f"sound/bg/{place.music:d}.mp3"
                self.assertIn(music, everything.entries["file"])
                self.assertNotIn(music, everything.entries["download part"], "it is in a later part")


if __name__ == "__main__":
    unittest.main()
