"""The player's mercenaries and what they wear."""

from sample.server.features.bags import Container
from sample.server.kit import *

SLOT_LEVELS = (1, 1, 1, 10, 20, 30, 40, 50)
"""The level at which each equipment slot opens."""


class MercenaryBag(Container):
    pass


@handles(0x7100)
def bag(player, _request):
    return player.role[MercenaryBag].snapshot()


@handles(0x6EAB)
def slot_conditions(_player, _request):
    return Wire().list32(Wire().u32(slot, level, 0) for slot, level in enumerate(SLOT_LEVELS))
