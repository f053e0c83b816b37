"""The mall and the player's VIP standing."""

from sample.server.kit import *

AREAS = (1, 2, 3, 4)
HIGHEST_VIP = 10


@dataclass
class Vip:
    points: int = 0


def _points_needed(role):
    return 1000 * (role.vip + 1)


def _standing(role):
    return Wire().u8(HIGHEST_VIP, role.vip).u32(role[Vip].points, _points_needed(role), 0)


def add_vip_points(player, points):
    role = player.role
    role[Vip].points += points
    while role.vip < HIGHEST_VIP and role[Vip].points >= _points_needed(role):
        role[Vip].points -= _points_needed(role)
        role.vip += 1
    player.send(0x5608, _standing(role))


@handles(0x4E00)
def areas(_player, _request):
    return Wire().u16(len(AREAS), *AREAS)


@handles(0x5600)
def vip_standing(player, _request):
    level = player.role.vip
    gift = Wire().u32(level).u8(level).str("").u32(0).u8(0, False)
    return _standing(player.role).add(gift).list8([])
