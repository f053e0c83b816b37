"""Herbs, ore and chests: they take a moment to gather, and a while to come back."""

from sample.looks import MaterialLook
from sample.server.features.bags import Bag, kind
from sample.server.kit import *
from sample.server.stage import Material

REGROWTH_SECONDS = 20
YIELDS = {
    MaterialLook.HERB: kind(1101, "Kingsleaf", "herb", description="A bitter herb that closes wounds."),
    MaterialLook.ORE: kind(1102, "Iron Ore", "iron_ore", description="Smith Brandt can always use more."),
    MaterialLook.CHEST: kind(1103, "Goblin Trinket", "chevron_ring", quality=2, description="Stolen more than once."),
}


@dataclass
class Work:
    """What the player is gathering."""

    material: Material = None


@handles(0x910E)
def gather(player, request):
    material, _action = player.hero.stage.units.get(request.u64()), request.u16()
    if not isinstance(material, Material):
        raise Refused()
    player[Work].material = material
    player.later(Material.GATHERING_SECONDS, lambda: _finish(player, material))
    return Wire()


def _finish(player, material):
    if player[Work].material is material and material.stage is player.hero.stage:
        player[Work].material = None
        player.send(0x9010, Wire().u64(material.id).u16(REGROWTH_SECONDS))
        player.role[Bag].give(player, YIELDS[material.look])
        emit("gathered", player, material)


@handles(0x9113)
def break_off(player, _request):
    player[Work].material = None
