"""The bodies of the game protocol's frames."""

import enum
import struct

_STRING_END = b"\x45"
TEXT_BYTES = 0xFFFF
"""The most bytes that a text's 16-bit length counts."""


def carried(width):
    """The whole numbers that a field of `width` bytes carries: those that its bytes hold unsigned, and those that they
    hold signed, which a negative number is written as."""
    return range(-(1 << 8 * width - 1), 1 << 8 * width)


def unsigned(width):
    """The whole numbers that an unsigned field of `width` bytes carries: a count, a level, a slot, a port."""
    return range(1 << 8 * width)


def sendable(text):
    """Whether a text can be written as one: it encodes, and its bytes fit their 16-bit length."""
    try:
        return len(text.encode()) <= TEXT_BYTES
    except UnicodeEncodeError:
        return False  # a lone surrogate, which JSON can hold


class Refused(Exception):
    """Ends a handler with a failed reply: the reason, in the form that the reply's refusals take (`hooks.refusal`),
    unless a `body` of its own is given."""

    def __init__(self, reason="", result=1, body=None):
        super().__init__(reason)
        self.result, self.body = result, body


class BadRequest(Exception):
    """The client and the server disagree about a message."""


def known(key, table):
    """A key that the client sent, once `table` (a dict, a range, a set) is seen to have it; of an enum, its member."""
    if isinstance(table, enum.EnumType):
        if key not in {member.value for member in table}:
            raise BadRequest(f"it names {key}, which is not a {table.__name__}")
        return table(key)
    if key not in table:
        raise BadRequest(f"it names {key}, which is not there")
    return key


class Wire:
    """A body that is being written: `Wire().u16(2).u32(7).str("Ann")`. Numbers may be negative, or several at once."""

    def __init__(self):
        self.data = bytearray()

    def _numbers(self, width, values):
        for value in values:
            self.data += int(value).to_bytes(width, "little", signed=value < 0)
        return self

    def u8(self, *values):
        return self._numbers(1, values)

    def u16(self, *values):
        return self._numbers(2, values)

    def u32(self, *values):
        return self._numbers(4, values)

    def u64(self, *values):
        return self._numbers(8, values)

    def str(self, *texts):
        for text in texts:
            encoded = text.encode()
            self.u16(len(encoded)).data += encoded + _STRING_END
        return self

    def add(self, *bodies):
        for body in bodies:
            self.data += body.data
        return self

    def list8(self, bodies):
        """A count of 8 bits, then the bodies."""
        return self._list(1, bodies)

    def list16(self, bodies):
        return self._list(2, bodies)

    def list32(self, bodies):
        return self._list(4, bodies)

    def _list(self, width, bodies):
        bodies = list(bodies)
        return self._numbers(width, [len(bodies)]).add(*bodies)


class Request:
    """A frame from the client, read field by field."""

    HEAD = struct.Struct("<HBBHIBB")

    def __init__(self, frame):
        _, _, _, self.id, self.role_id, _, self.result = self.HEAD.unpack_from(frame)
        self._body = memoryview(frame)[self.HEAD.size :]

    @classmethod
    def of(cls, message_id, body=b"", role_id=0):
        """The request as the game frames it, from a body of bytes or a `Wire`; for the tests, benches and fuzzing."""
        data = bytes(body.data) if isinstance(body, Wire) else bytes(body)
        return cls(cls.HEAD.pack(cls.HEAD.size + len(data), 0, 0, message_id, role_id, 0, 0) + data)

    @property
    def left(self):
        return len(self._body)

    def bytes(self, count):
        if count > self.left:
            raise BadRequest("it is too short")
        taken, self._body = self._body[:count], self._body[count:]
        return bytes(taken)

    def _number(self, width, signed=False):
        return int.from_bytes(self.bytes(width), "little", signed=signed)

    def u8(self):
        return self._number(1)

    def u16(self):
        return self._number(2)

    def u32(self):
        return self._number(4)

    def u64(self):
        return self._number(8)

    def i16(self):
        return self._number(2, signed=True)

    def i32(self):
        return self._number(4, signed=True)

    def str(self):
        return self.bytes(self.u16() + len(_STRING_END))[: -len(_STRING_END)].decode(errors="replace")


def frame(message_id, body, result):
    """`body` is a Wire or bytes."""
    data = body.data if isinstance(body, Wire) else body
    return struct.pack("<HHB", 5 + len(data), message_id, result) + data
