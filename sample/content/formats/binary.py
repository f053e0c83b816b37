import struct


class Writer:
    """Collects little-endian fields."""

    def __init__(self):
        self.data = bytearray()

    def raw(self, data):
        self.data += data
        return self

    def put(self, layout, *values):
        """Appends values by the codes of the struct module."""
        return self.raw(struct.pack("<" + layout, *values))

    def text(self, *texts):
        for text in texts:
            encoded = text.encode()
            self.put("H", len(encoded)).raw(encoded)
        return self

    def counted(self, items):
        """Appends the number of items and hands them back, for the caller to append each."""
        self.put("i", len(items))
        return items
