"""The mall and the player's VIP standing."""

from sample.server.kit import *

AREAS = (1, 2, 3, 4)
HIGHEST_VIP = 10


@handles(0x4E00)
def areas(_player, _request):
    return Wire().u16(len(AREAS), *AREAS)


@handles(0x5600)
def vip_standing(player, _request):
    level = player.role.vip
    gift = Wire().u32(level).u8(level).str("").u32(0).u8(0, False)
    return Wire().u8(HIGHEST_VIP, level).u32(0, 1000 * (level + 1), 0).add(gift).list8([])
