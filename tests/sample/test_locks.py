"""Every function that the game's code can find locked has words of its own in the sample's content, which the box
that refuses it shows: the common words name no feature, and the game notes each function that falls back on them."""

import re
import unittest
from pathlib import Path

from sample.content.build import gather
from test_sounds import arguments

ROOT = Path(__file__).resolve().parents[2]
GAME = ROOT / "Classes"
LOCKED_WORDS = 42
"""The text table of a locked function's words, keyed by the function."""

CHECK = re.compile(r"\bcanOpenGameUI\s*\(")
NUMBER_CONSTANT = re.compile(r"constexpr\s+[\w:]+\s+(k\w+)\s*(?:=\s*|\{)\s*(\d+)")
CONSTANT = re.compile(r"k\w+")

# A check whose function comes from a table: the file, what the check passes, the table that it comes from and where
# in each of the table's rows the functions stand (a field, or a field of a field).
TABLES = {
    ("gameui/menus/MainMenuUI.cpp", "id"): ("kEntries", (1,)),
    ("gameui/menus/ChildMenuUI.cpp", "function"): ("kUnlocks", (1,)),
    ("gameui/windows/GotoUI.cpp", "function"): ("kUnlocks", (1,)),
    ("gameui/hud/MainUIShortcutBar.cpp", "shortcut.unlock"): ("kShortcuts", (1, 1)),
    ("gameui/hud/MainUIShortcutBar.cpp", "function"): ("kCityIcons", (0,)),
    ("player/UserRebornUI.cpp", "jump->function"): ("kJumps", (1,)),
    ("strengthen/StrengthenMainMenu.cpp", "kTabs[index].function"): ("kTabs", (1,)),
}
# A check that passes on what a helper of its file is given: the file, what the check passes, and the call of that
# helper whose argument names the function.
PASSED_ON = {
    # isUnlocked(function) is asked of the city's icons and of the constants that its callers pass.
    ("gameui/hud/MainUIShortcutBar.cpp", "function"): re.compile(r"\bisUnlocked\((k\w+)\)"),
    ("mercenaries/MercenaryMainUI.cpp", "page"): re.compile(r"\bopens\((k\w+)\)"),
}
# Where a check stands in a function that passes on what its callers give it, the callers' functions are those above
# or constants of the file; its declaration and its definition pass nothing of their own.
DECLARATIONS = {"gameui/util/UtilExt.h", "gameui/util/UtilExtUnlocks.cpp"}


def split(text):
    """The parts of an initialiser's text, split at the commas outside braces, brackets and strings."""
    parts, depth, quoted, part = [], 0, False, ""
    for letter in text:
        if letter == '"':
            quoted = not quoted
        elif not quoted and letter in "{([":
            depth += 1
        elif not quoted and letter in "})]":
            depth -= 1
        if letter == "," and depth == 0 and not quoted:
            parts.append(part.strip())
            part = ""
        else:
            part += letter
    return [part for part in parts + [part.strip()] if part]


def unbraced(text):
    text = text.strip()
    return text[1:-1] if text.startswith("{") and text.endswith("}") else text


def table_rows(source, name):
    """The rows of the table of that name, as the text of each."""
    found = re.search(rf"\b{name}(?:\[\])?\s*=\s*\{{", source)
    if not found:
        raise AssertionError(f"no table {name}")
    depth, start = 0, found.end() - 1
    for end in range(start, len(source)):
        depth += {"{": 1, "}": -1}.get(source[end], 0)
        if depth == 0:
            return split(source[start + 1 : end])
    raise AssertionError(f"the table {name} does not close")


def functions_in(expression, numbers):
    """The functions that an expression of numbers, constants of the file and braced lists of them names; 0 locks
    nothing."""
    found = set()
    for term in split(unbraced(expression)):
        term = term.strip()
        if term.isdigit():
            found.add(int(term))
        elif CONSTANT.fullmatch(term) and term in numbers:
            found.add(int(numbers[term]))
        else:
            raise AssertionError(f"not a function: {term}")
    return found - {0}


def lockable():
    """{function: the files of the game whose checks can find it locked}. A check that this cannot read fails it: name
    its table in TABLES."""
    found = {}
    for path in sorted(GAME.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        name = path.relative_to(GAME).as_posix()
        source = path.read_text()
        numbers = dict(NUMBER_CONSTANT.findall(source))
        for call in CHECK.finditer(source):
            if name in DECLARATIONS:
                continue
            passed = split(arguments(source, call.end() - 1))
            # A window that asks comes first, and the function after it.
            passed = passed[1] if passed[0].startswith("*") else passed[0]
            if passed.isdigit() or passed in numbers:
                functions = functions_in(passed, numbers)
            elif (name, passed) in TABLES:
                table, place = TABLES[name, passed]
                functions = set()
                for row in table_rows(source, table):
                    field = row
                    for index in place:
                        field = split(unbraced(field))[index]
                    functions |= functions_in(field, numbers)
            elif (name, passed) in PASSED_ON:
                functions = set()
            else:
                raise AssertionError(f"{name} checks a lock on {passed}, which this test cannot read")
            if (name, passed) in PASSED_ON:
                for asked in PASSED_ON[name, passed].finditer(source):
                    functions |= functions_in(asked.group(1), numbers)
            for function in functions:
                found.setdefault(function, set()).add(name)
    return found


class LockedFunctionsTest(unittest.TestCase):
    def test_the_game_checks_locks_on_the_functions_of_its_menus(self):
        # The reading of the game's code finds what the menus are known to lock, so that an empty reading fails.
        found = lockable()
        for function, where in {200: "MainMenuUI.cpp", 1301: "StrengthenMainMenu.cpp", 1001: "ChildMenuUI.cpp"}.items():
            with self.subTest(function=function):
                self.assertTrue(any(name.endswith(where) for name in found.get(function, ())))

    def test_every_function_that_the_game_can_find_locked_has_words_of_its_own(self):
        texts = gather().entries["text"]
        for function, files in sorted(lockable().items()):
            with self.subTest(function=function, files=sorted(files)):
                words = texts.get((LOCKED_WORDS, function))
                self.assertTrue(words, f"no words for the lock of function {function}")


if __name__ == "__main__":
    unittest.main()
