"""The player's VIP standing, the privileges and gift bags of its levels, and gift codes."""

from sample.looks import ITEM_ICONS
from sample.server.features.bags import FANG, POTION, reward
from sample.server.kit import *

HIGHEST_VIP = 10
VIP_GIFT_BADGE, SET_BADGE = 5, 0
WRONG_CODE, MOST_WRONG_CODES = 2, 5
GIFT_CODES = {"SPRING-2026": ((POTION, 20), (FANG, 5))}
"""Each can be redeemed once by a role."""


@dataclass
class Vip(Daily):
    daily = ("wrong_codes",)
    """Of the `MOST_WRONG_CODES` that a day allows."""

    points: int = 0
    claimed: set = field(default_factory=set)
    wrong_codes: U8 = 0
    redeemed: set = field(default_factory=set)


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
    _announce_gifts(player)


def _gift_contents(level):
    return ((POTION, 5 * level), (FANG, level))


def _gift(role, level):
    markup = "".join(
        f"<items={what.id}|{what.name}|{ITEM_ICONS[what.icon]}|{what.quality}|{count}|1>"
        for what, count in _gift_contents(level)
    )
    can_claim = 1 <= level <= role.vip and level not in role[Vip].claimed
    return Wire().u32(level).u8(level).str(markup).u32(ITEM_ICONS["pouch"]).u8(3, can_claim)


def _claimable(role):
    return sum(1 for level in range(1, role.vip + 1) if level not in role[Vip].claimed)


def _announce_gifts(player):
    player.send(0x3417, Wire().u8(VIP_GIFT_BADGE, SET_BADGE).u32(_claimable(player.role)))


def _privileges(level):
    """What the level gives, as the server gives it: its gift bag, the goods of the mall that ask for it, and the cards
    of a dungeon's result that it lets him turn. No line tells of what nothing gives, as diamonds paid every day."""
    from sample.server.features.dungeons import cards_allowed
    from sample.server.features.shop import OFFERS

    goods = sum(1 for offers in OFFERS.values() for offer in offers if 0 < offer.vip <= level)
    cards = cards_allowed(level)
    lines = [("Gift bag", f"The bag of VIP {level}, claimed once")]
    if goods:
        lines.append(("Mall goods", f"{goods} offer{'s' * (goods != 1)} open to VIP {level}"))
    lines.append(("Dungeon cards", f"{cards} of a run's cards to turn"))
    return Wire().list8(Wire().str(title, text) for title, text in lines)


@on("entered_game")
def badge_on_arrival(player):
    _announce_gifts(player)


@handles(0x5600)
def vip_standing(player, _request):
    role = player.role
    return _standing(role).add(_gift(role, max(role.vip, 1))).add(_privileges(role.vip))


@handles(0x5602)
def privileges(_player, _request):
    return Wire().list8(Wire().u8(level).add(_privileges(level)) for level in range(1, HIGHEST_VIP + 1))


@handles(0x5604)
def gift_bags(player, _request):
    return Wire().list8(_gift(player.role, level) for level in range(1, HIGHEST_VIP + 1))


@handles(0x5606)
def claim_gift(player, request):
    level, role = request.u32(), player.role
    if not 1 <= level <= role.vip or level in role[Vip].claimed:
        raise Refused("That gift bag cannot be claimed.")
    role[Vip].claimed.add(level)
    for what, count in _gift_contents(level):
        reward(player, what, count)
    return Wire()


@handles(0x4C80)
def wrong_codes(player, _request):
    return Wire().u8(player.role[Vip].wrong_codes)


@handles(0x4C0C)
def redeem(player, request):
    code, _channel, vip = request.str(), request.u16(), player.role[Vip]
    if vip.wrong_codes >= MOST_WRONG_CODES:
        raise Refused("No more codes today.")
    if code not in GIFT_CODES:
        vip.wrong_codes += 1
        raise Refused("That code is not known.", result=WRONG_CODE)
    if code in vip.redeemed:
        raise Refused("You have redeemed that code already.")
    vip.redeemed.add(code)
    for what, count in GIFT_CODES[code]:
        reward(player, what, count)
    return Wire()
