"""Gold and diamonds."""

from sample.server.wire import Refused, Wire

_GOLD, _DIAMONDS = 4, 2
CANNOT_AFFORD = "You cannot afford that."


def money(amount):
    """An amount of gold or diamonds, or a price in them, as words of the server's tell it: its digits grouped by
    threes, "2,000,200", as the game shows every amount of money."""
    return f"{amount:,}"


def earn(player, gold=0, diamonds=0):
    role = player.role
    role.gold += gold
    role.diamonds += diamonds
    for kind, change, amount in ((_GOLD, gold, role.gold), (_DIAMONDS, diamonds, role.diamonds)):
        if change:
            player.send(0x350C, Wire().u8(kind).u32(change, amount).str(""))


def pay(player, gold=0, diamonds=0):
    if player.role.gold < gold or player.role.diamonds < diamonds:
        raise Refused(CANNOT_AFFORD)
    earn(player, -gold, -diamonds)


def pay_once(player, had, words, gold=0, diamonds=0):
    """Pays for what is bought once and is then had, as a wait ended early: a game that heard nothing of its first
    request may send it again, or the player come back to it, once it was carried out. When `had` says so, the request
    is refused with `words` and nothing is taken, rather than paid for twice."""
    if had:
        raise Refused(words)
    pay(player, gold, diamonds)
