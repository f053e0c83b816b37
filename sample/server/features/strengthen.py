"""Strengthening equipment."""

from sample.server.kit import *

PARTS = range(13)
REFINE_LEVELS = range(1, 61)


def refine_cost(level):
    return Wire().u32(500 * level).list16([])


@handles(0x2B40)
def refine_costs(_player, _request):
    return Wire().list32(
        Wire().u16(level).u32(part, 0).add(refine_cost(level)) for part in PARTS for level in REFINE_LEVELS
    )


@handles(0x2B4A)
def gem_recipes(_player, _request):
    return Wire().list32([])
