"""Converts the art package's sounds to the MP3 files that the client plays."""

import subprocess

from sample.content import cache
from sample.content.art.source import find
from sample.content.contribution import ContentError

MUSIC_SECONDS = 50


def mp3(name, seconds=None):
    """A mono MP3 of the sound, faded out after `seconds`. Music is always cut, to keep the download small."""
    source = find(f"{name}.ogg")
    seconds = seconds or (MUSIC_SECONDS if name.startswith("music/") else None)
    cut = ["trim", "0", str(seconds), "reverse", "fade", "t", str(seconds / 20), "reverse"] if seconds else []
    command = ["sox", "-R", "-V1", str(source), "-t", "mp3", "-c", "1", "-r", "44100", "-C", "64", "-", *cut]

    def convert():
        try:
            return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
        except (OSError, subprocess.CalledProcessError) as error:
            raise ContentError(f"cannot convert {name}; are sox and libsox-fmt-mp3 installed? ({error})") from None

    return cache.remember(cache.digest(command, source.stat().st_size), convert)
