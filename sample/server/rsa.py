"""The key with which the client encrypts passwords: 512 bits, as the protocol has it."""

import secrets
from typing import Annotated

from sample.server.record import within

EXPONENT = 65537
_BITS = 512


def _is_prime(number):
    odd, doublings = number - 1, 0
    while odd % 2 == 0:
        odd, doublings = odd // 2, doublings + 1
    for _ in range(24):  # rounds of Miller and Rabin's test
        value = pow(secrets.randbelow(number - 3) + 2, odd, number)
        if value != 1 and all(pow(value, 1 << i, number) != number - 1 for i in range(doublings)):
            return False
    return True


def _prime(bits):
    while True:
        number = secrets.randbits(bits) | 3 << (bits - 2) | 1
        if (number - 1) % EXPONENT and _is_prime(number):
            return number


class KeyPair:
    modulus: Annotated[int, within(range(1, 1 << _BITS))]
    _private: Annotated[int, within(range(1, 1 << _BITS))]

    def __init__(self):
        p, q = _prime(_BITS // 2), _prime(_BITS // 2)
        self.modulus = p * q
        self._private = pow(EXPONENT, -1, (p - 1) * (q - 1))

    def decrypt(self, hexadecimal):
        """Gives None for what was not encrypted with this key and PKCS #1 padding."""
        try:
            block = pow(int(hexadecimal, 16), self._private, self.modulus).to_bytes(_BITS // 8, "big")
            return block[block.index(0, 2) + 1 :].decode() if block.startswith(b"\0\2") else None
        except ValueError:
            return None
