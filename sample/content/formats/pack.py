"""The packed file system, and the archive in which a pack is downloaded."""

import io
import struct
import zipfile

from sample.content.formats.binary import Writer

_SEED = 0xEE6B27EB
_MULTIPLIER = 0x5BD1E995
_HEAD_SIZE = 16


def name_hash(name):
    """MurmurHash64B of an entry's name."""

    def times(value):
        return value * _MULTIPLIER & 0xFFFFFFFF

    data = name.encode()
    whole = len(data) // 4
    halves = [_SEED ^ len(data), 0]
    for index, word in enumerate(struct.unpack_from(f"<{whole}I", data)):
        word = times(word)
        halves[index % 2] = times(halves[index % 2]) ^ times(word ^ word >> 24)
    first, second = halves
    if tail := data[whole * 4 :]:
        second = times(second ^ int.from_bytes(tail, "little"))
    first = times(first ^ second >> 18)
    second = times(second ^ first >> 22)
    first = times(first ^ second >> 17)
    second = times(second ^ first >> 19)
    return first << 32 | second


def pack(files, version=1):
    """A pack of {path: bytes}."""
    body = Writer().raw(b"VLET")
    offset = 0
    for path, data in body.counted(files.items()):
        name = "/" + path
        body.put("Qi", name_hash(name), 0).text(name).put("i", 0).text("")
        body.put("iiq", offset, len(data), version).text("")
        offset += len(data)
    body.raw(b"VLTK").raw(b"".join(files.values())).raw(b"VLED")
    return bytes(Writer().raw(b"VLFS").put("iq", 0, _HEAD_SIZE + len(body.data)).raw(body.data).data)


def zipped(path, data):
    """An archive that unpacks into the pack's own folder."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        entry = zipfile.ZipInfo(path.rpartition("/")[2])  # dated 1980, so that builds are repeatable
        archive.writestr(entry, data, zipfile.ZIP_DEFLATED, compresslevel=1)
    return buffer.getvalue()
