"""The line-based formats: text tables, ini files and lists of files with their sizes."""

import zlib
from collections import defaultdict

TEXT_TABLES = """
    txt/menu.txt txt/utilext.txt txt/npcmenu.txt newtxt/attribute.txt newtxt/shop.txt
    newtxt/tasklist.txt txt/warning.txt txt/social.txt txt/roleintro.txt res://download.txt
    txt/single.txt txt/vip.txt txt/manor.txt txt/face.txt txt/cdkey-exchange.txt
    res://txt/loadingres.txt txt/contact.txt txt/test.txt newtxt/storydialog.txt newtxt/storyconfig.txt
    newtxt/undercity.txt newtxt/skillui.txt newtxt/trade.txt newtxt/territory.txt newtxt/recharge.txt
    newtxt/mercenary.txt newtxt/chat.txt newtxt/horse.txt newtxt/mail.txt newtxt/friend.txt
    newtxt/function.txt newtxt/login.txt newtxt/braveHalls.txt newtxt/legion.txt newtxt/arena.txt
    newtxt/territory_explore.txt newtxt/npctrade.txt newtxt/battlefield.txt newtxt/mercenarytrade.txt
    newtxt/alchemist.txt
    newtxt/common.txt newtxt/funds.txt newtxt/limitalert.txt newtxt/award.txt newtxt/legionDefenders.txt
    newtxt/useragreement.txt newtxt/notification.txt newtxt/mercenarysmelt.txt newtxt/changenickname.txt
    newtxt/limitname.txt
""".split()

_SECURED_HEAD = b"VELORA\0\1"


def _lines(lines):
    return "".join(f"{line}\n" for line in lines).encode()


def text_table(entries):
    """A table of {id: text}."""
    return _lines(f"{entry}={text}" for entry, text in sorted(entries.items()))


def ini(values):
    """An ini file of {(section, key): value}."""
    sections = defaultdict(list)
    for (section, key), value in values.items():
        sections[section].append(f"{key}={value}")
    return _lines(line for section, lines in sections.items() for line in (f"[{section}]", *lines, ""))


def secured(data):
    return _SECURED_HEAD + zlib.compress(data)


def unsecured(data):
    return zlib.decompress(data[len(_SECURED_HEAD) :])


def size_list(files):
    """The version file or the sound list, of {path: bytes}. The client ignores the checksum."""
    return _lines(f"{zlib.crc32(data):08x}:{len(data)}:{path}" for path, data in files.items())
