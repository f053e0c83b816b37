"""Cards of diamonds, and the package for the first one. Nothing is charged: an order is credited a moment later."""

from sample.looks import ITEM_ICONS
from sample.server.features.bags import FANG, POTION, reward
from sample.server.features.vip import add_vip_points
from sample.server.kit import *

MONTHLY, DIAMONDS = 1, 2
CARDS = [(MONTHLY, 25, 300)] + [(DIAMONDS, price, price * 10) for price in (6, 30, 68, 128, 198, 328, 648)]
PACKAGE = ((POTION, 10), (FANG, 3))


@dataclass
class Purchases:
    diamonds: int = 0
    package_claimed: bool = False


@handles(0x4CC0)
def cards(player, request):
    _channel, _application = request.u32(), request.u32()
    reply = Wire().u8(not player.role[Purchases].diamonds).u32(len(CARDS))
    for number, (kind, price, diamonds) in enumerate(CARDS):
        description = f'<f size="18">{diamonds} VIP points</f>'
        reply.u32(number, kind).u8(kind).u32(price, diamonds).str(description).str(f"card{number}")
    return reply


@handles(0x4CBA)
def order(player, request):
    price, _channel, number = request.u32(), request.u16(), request.u32()
    if number >= len(CARDS) or CARDS[number][1] != price:
        raise Refused("That card is not on sale.")
    player.later(1, lambda: credit(player, CARDS[number][2]))
    return Wire().str(str(realm.new_id())).u32(price).str(f"http://127.0.0.1:{realm.http_port}/pay")


@serves("GET", "/pay.*")
def payment_page(_request):
    return b"The sample charges nothing. Go back to the game for your diamonds."


def credit(player, diamonds):
    player.role[Purchases].diamonds += diamonds
    add_vip_points(player, diamonds)
    earn(player, diamonds=diamonds)
    player.send(0x4A06, Wire().str(f"{money(diamonds)} diamonds have arrived.").u32(diamonds))
    player.send(0x4C64, Wire().u8(can_claim(player)))


def can_claim(player):
    purchases = player.role[Purchases]
    return purchases.diamonds > 0 and not purchases.package_claimed


@handles(0x4C60)
def package(player, _request):
    reply = Wire().u8(can_claim(player)).u16(len(PACKAGE))
    for what, count in PACKAGE:
        reply.u32(what.id, ITEM_ICONS[what.icon], count).u8(what.quality)
    return reply


@handles(0x4C62)
def claim(player, _request):
    if not can_claim(player):
        raise Refused("There is nothing to claim.")
    player.role[Purchases].package_claimed = True
    for what, count in PACKAGE:
        reward(player, what, count)
    return Wire()


# Prepaid cards, whose passwords come scrambled with the key of the card list and the client's two settings.

CARD_MODULUS, CARD_OFFSET = 7, 3
PREPAID_KEY = "sample-key"
PREPAID_CARDS = {("1234567890", "secret")}
"""Numbers and passwords of the cards that the sample accepts, once each."""


def _unscramble(password, key):
    return bytes((byte - key[i % len(key)] % CARD_MODULUS - CARD_OFFSET) % 256 for i, byte in enumerate(password))


@handles(0x4C02)
def prepaid_card(player, request):
    _kind, face_value, number = request.u8(), request.u32(), request.str()
    scrambled = request.bytes(request.u16() + 1)[:-1]  # not text until it is unscrambled
    _channel, _platform = request.u16(), request.u32()
    password = _unscramble(scrambled, PREPAID_KEY.encode()).decode(errors="replace")
    if (number, password) not in PREPAID_CARDS:
        raise Refused("That card is not valid.")
    PREPAID_CARDS.discard((number, password))
    player.later(1, lambda: credit(player, face_value * 10))
    return Wire()


# The channel of the makers' partner 91, which pays through its own SDK.


@handles(0x4C52)
def channel_order(player, request):
    price, _channel, number = request.u32(), request.u16(), request.u32()
    if number >= len(CARDS) or CARDS[number][1] != price:
        raise Refused("That card is not on sale.")
    return Wire().str(f"91-{realm.new_id()}")
