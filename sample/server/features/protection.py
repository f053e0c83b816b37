"""The protection from other players' blows. The sample protects nobody, as every hero's flag tells the game, so the
removal that a player may ask for finds none: the game is shown his flag as it stands, to all who see him, and he is
told that he had no protection, rather than met with silence."""

from sample.server.features.chat import SYSTEM, tell
from sample.server.kit import *
from sample.server.stage import UNPROTECTED


@handles(0xAC01, unanswered=True)
def remove_protection(player, _request):
    hero = player.hero
    hero.stage.send(0xAC00, Wire().u64(hero.id).u16(UNPROTECTED))
    tell(player, SYSTEM, "You have no PvP protection to remove.")
