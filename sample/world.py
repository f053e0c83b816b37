"""The facts of the sample's maps, shared by the content builder and the server. Positions are pixels, y down."""

from dataclasses import dataclass
from functools import cached_property
from typing import NamedTuple

from sample.looks import MaterialLook, MonsterLook, Music, NpcLook

TILE = 32
"""The side of the squares that are free or blocked."""
CELL = 2 * TILE
"""The side of what one character of a plan stands for."""
WALK_SPEED = 220
"""Pixels a second."""
PORTAL_REACH = 4 * TILE
"""How near to a portal a traveller must stand to go through it."""

GROUNDS = {
    ".": "grass",
    ":": "road",
    "#": "paving",
    "~": "water",
    "*": "forest",
    ",": "snow",
    "=": "ice",
    "%": "glacier",
}
IMPASSABLE = ("water", "forest", "glacier")

PROPS = {
    # Its mark in a plan: what it is, and the half-axes of the ellipse that it blocks.
    "A": ("cabin", 150, 76),
    "B": ("cottage", 150, 76),
    "H": ("hall", 190, 100),
    "R": ("ruin", 200, 104),
    "V": ("tent", 84, 44),
    "W": ("crag", 46, 46),
    "T": ("oak", 28, 24),
    "P": ("pine", 40, 28),
    "D": ("dead tree", 24, 24),
    "S": ("statue", 28, 24),
    "I": ("pillar", 28, 24),
    "F": ("brazier", 24, 24),
    "/": ("fence", 60, 24),
    "a": ("anvil", 28, 24),
    "b": ("barrels", 32, 24),
    "c": ("crates", 44, 24),
    "f": ("campfire", 32, 24),
    "g": ("grave", 24, 24),
    "l": ("logs", 32, 24),
    "r": ("rock", 28, 24),
    "s": ("signpost", 24, 24),
    "u": ("stump", 28, 24),
}


def cell(column, row):
    """The middle of a cell of a plan."""
    return int((column + 0.5) * CELL), int((row + 0.5) * CELL)


class Scenery:
    """What a map looks like and where one can walk on it. Several maps may share one."""

    def __init__(self, number, plan):
        self.id, self.plan = number, plan.split()
        self.name = f"{number:06d}"
        self.resource = f"scene_{self.name}"
        self.width, self.height = len(self.plan[0]) * CELL, len(self.plan) * CELL
        self.columns, self.rows = self.width // TILE, self.height // TILE

    @cached_property
    def ground(self):
        """The kind of ground by [row][column] of the plan. A prop stands on that of its left neighbour."""
        rows = []
        for line in self.plan:
            kind = "grass"
            rows.append([kind := GROUNDS.get(mark, "grass" if kind in IMPASSABLE else kind) for mark in line])
        return rows

    @cached_property
    def props(self):
        """(mark, x, y) of each prop."""
        marks = ((mark, c, r) for r, line in enumerate(self.plan) for c, mark in enumerate(line))
        return [(mark, *cell(c, r)) for mark, c, r in marks if mark not in GROUNDS]

    @cached_property
    def blocked(self):
        """The set of blocked (column, row) tiles."""
        tiles = {(x, y) for x in range(self.columns) for y in range(self.rows)}
        blocked = {(x, y) for x, y in tiles if self.ground[y * TILE // CELL][x * TILE // CELL] in IMPASSABLE}
        for mark, x, y in self.props:
            _, across, down = PROPS[mark]
            for column in range((x - across) // TILE, (x + across) // TILE + 1):
                for row in range((y - down) // TILE, (y + down) // TILE + 1):
                    if (((column + 0.5) * TILE - x) / across) ** 2 + (((row + 0.5) * TILE - y) / down) ** 2 <= 1:
                        blocked.add((column, row))
        return blocked & tiles

    def is_free(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and (x // TILE, y // TILE) not in self.blocked


class Portal(NamedTuple):
    name: str
    position: tuple
    target: int
    arrival: tuple
    """Where on the target map the traveller appears."""
    visible: bool = True


class Spawn(NamedTuple):
    """An NPC, a monster or something to gather, and its place."""

    name: str
    look: int
    position: tuple
    level: int = 1


@dataclass(frozen=True)
class Map:
    id: int
    name: str
    scenery: Scenery
    music: int
    born: tuple
    city: bool = False
    """In a city nobody can use a skill."""
    safe: bool = True
    """Players cannot fight each other."""
    portals: tuple = ()
    npcs: tuple = ()
    monsters: tuple = ()
    materials: tuple = ()


VILLAGE = Scenery(
    1,
    """
    **********************************
    **********************************
    **********************************
    *****.......****......****...*****
    ***...T...................T...****
    ***..............H............P***
    **......B...............A......***
    **..l.......b.........c.........**
    **.......::...F..::.F...::..u...**
    **.T......::..########.::.......**
    **.......a.:############........**
    **..........############....s...**
    **...A...:::#####S######::::::::::
    **.......:::############::::::::::
    **..c.......############........**
    **..../.......########...V......**
    ***.....////.F..::...F......b..***
    ***..~~~........::......f......***
    **..~~~~~..r....::..........T...**
    **..~~~~~~......:::.....l.......**
    ***..~~~~...../..::::..........***
    ****.........................*****
    *******.....*******.....**********
    **********************************
    """,
)

MEADOW = Scenery(
    2,
    """
    ********************************************
    ********************************************
    ********************************************
    *****....*****.......*W***.......****...****
    ***...T.........T.....W....D..............**
    **....................W.......g.g....R....**
    **........V...........W..................***
    **..r.........c.......W.....g..g..........**
    ***.........f.........W..........::....D..**
    **.......l............W...D.....::........**
    **..T...........r....W.........::...g.....**
    **..................W.........::..........**
    **...s...............F.......::......r....**
    :::::::::.......:::::::::::::::...........**
    :::::::::::::::::::::::::::::::.....P.....**
    **.......:::::::.....F.......:::..........**
    **..................W.........:::.........**
    **...................W..r......::.........**
    **..........T.........W........::..I....I.**
    ***...................W.........::.#####..**
    ***....~~~~...........W...T......########.**
    **...~~~~~~~~....r....W..........########.**
    **...~~~~~~~~~.........W..........#####...**
    **....~~~~~~~..........W...u.....I......I.**
    ***.....~~~.....u......W.................***
    ****...................W................****
    *******......*****....*W***.......**********
    ********************************************
    """,
)

COURT = Scenery(
    3,
    """
    **************************
    **************************
    **************************
    ***WWWWWWWWWWWWWWWWWWWW***
    **W...S....F..F....S...W**
    **W..################..W**
    **W.#I##############I#.W**
    **W.##################.W**
    **W.##################.W**
    **W.##################.W**
    **W.##################.W**
    **W.##################.W**
    **W.#I##############I#.W**
    **W..################..W**
    **W.g......F..F......g.W**
    ***r..................r***
    **************************
    """,
)

FROST = Scenery(
    4,
    """
    %%%%%%%%%%%%%%%%%%%%%%%%%%%%
    %%%%%%%%%%%%%%%%%%%%%%%%%%%%
    %%%%%%%%%%%%%%%%%%%%%%%%%%%%
    %%%%%,,,,,,,,,,,,,,,,,,%%%%%
    %%%,,,I,,,,I,,,,I,,,,I,,,%%%
    %%,,,,,,,,,,,,,,,,,,,,,,,,%%
    %%,,,===================,,%%
    %%,,=====================,%%
    %%,=======================%%
    %%,=====================S=%%
    %%,=======================%%
    %%,,=====================,%%
    %%,,,===================,,%%
    %%,,,,,,,,,,,,,,,,,,,,,,,,%%
    %%%,,,I,,,,I,,,,I,,,,I,,,%%%
    %%%%%,,,,,r,,,,,,,,r,,%%%%%%
    %%%%%%%%%%%%%%%%%%%%%%%%%%%%
    %%%%%%%%%%%%%%%%%%%%%%%%%%%%
    """,
)
"""A hall of ice between walls of glacier, its floor frozen over, and the queen's statue at its far end."""

TOWN = Map(
    1,
    "Emberwatch",
    VILLAGE,
    Music.TOWN,
    born=cell(18, 14),
    city=True,
    portals=(Portal("east_road", cell(28.5, 12.5), 2, cell(5, 13.5)),),
    npcs=(
        Spawn("Elder Maren", NpcLook.ELDER, cell(15, 11)),
        Spawn("Guild Master Orrin", NpcLook.GUILD_MASTER, cell(18.5, 9.5)),
        # The townsfolk stand where, seen from where a hero comes into the game, on the narrowest screen as on the
        # widest, no name falls under the portrait, the task tracker, the joystick or the buttons in the corners.
        Spawn("Trader Isolde", NpcLook.TRADER, cell(22.5, 12)),
        # The smith stands by his anvil, clear of the cabin's roof below him and, while the camera rests against the
        # map's left edge, of the task tracker.
        Spawn("Smith Brandt", NpcLook.SMITH, cell(8.5, 10.5)),
        Spawn("Healer Wynn", NpcLook.HEALER, cell(15, 14)),
        Spawn("Farmer Tobin", NpcLook.FARMER, cell(13.5, 19)),
        Spawn("Captain Hale", NpcLook.GUARD, cell(26.5, 14.5)),
    ),
)

FIELD = Map(
    2,
    "Goblin Meadow",
    MEADOW,
    Music.FIELD,
    born=cell(7, 13.5),
    safe=False,
    portals=(
        # South of the road's end, on the grass. While the camera rests against the map's left edge, as it does
        # wherever the hero stands near here, the name of the way home shows right of the task tracker and the portal
        # right of the joystick; the way from the road to the herbs passes beside it. It brings the hero out on the
        # town's east road, beyond the reach of the portal there.
        Portal("west_road", cell(6, 16.5), 1, cell(26, 12.5)),
        Portal("old_gate", cell(38, 20.5), 3, cell(7, 9), visible=False),
    ),
    npcs=(Spawn("Snik the Peddler", NpcLook.PEDDLER, cell(7, 11.5)),),
    monsters=(
        Spawn("Goblin", MonsterLook.GOBLIN, cell(12, 12), 2),
        Spawn("Goblin", MonsterLook.GOBLIN, cell(14, 10), 2),
        Spawn("Goblin", MonsterLook.GOBLIN, cell(15, 16), 3),
        Spawn("Goblin Chief", MonsterLook.GOBLIN_CHIEF, cell(16, 7), 6),
        Spawn("Antlion", MonsterLook.ANTLION, cell(18, 19), 8),
        Spawn("Antlion", MonsterLook.ANTLION, cell(19, 23), 8),
        Spawn("Skeleton", MonsterLook.SKELETON, cell(28, 10), 12),
        # Up the bank from the road, so that on the map his name stands clear of the skeleton's and the mage's.
        Spawn("Skeleton Archer", MonsterLook.SKELETON_ARCHER, cell(35, 8), 14),
        Spawn("Bone Mage", MonsterLook.SKELETON_MAGE, cell(38, 10), 16),
        Spawn("Zombie", MonsterLook.ZOMBIE, cell(29, 6), 12),
        Spawn("Wyvern", MonsterLook.WYVERN, cell(28, 19), 20),
        Spawn("Gorehorn", MonsterLook.MINOTAUR, cell(36, 21), 30),
    ),
    materials=(
        # Far enough west of the oak by the pond that the hero gathering the second is not hidden under its crown.
        Spawn("Kingsleaf", MaterialLook.HERB, cell(7.5, 17.5)),
        Spawn("Kingsleaf", MaterialLook.HERB, cell(9, 18)),
        Spawn("Iron Ore", MaterialLook.ORE, cell(19, 9)),
        Spawn("Goblin Hoard", MaterialLook.CHEST, cell(13, 5.5)),
    ),
)

RUINED_COURT = Map(
    3,
    "Ruined Court",
    COURT,
    Music.BATTLE,
    born=cell(7, 9),
    portals=(Portal("way_out", cell(4.5, 9), 2, cell(34, 20)),),
)

WALLED_COURT = Map(4, "Walled Court", COURT, Music.BATTLE, born=RUINED_COURT.born)
"""The court as a dungeon, a duel or a battle has it: walled all round, with no portal, since the way out of those is to
leave them."""
ICE_PALACE = Map(5, "Ice Palace", FROST, Music.BATTLE, born=cell(7, 9))
"""The frozen halls of the dungeons of the second chapter. Their music is the courts' fighting theme, which the game
has from the start: the game enters a dungeon without fetching a later part first, so the themes of those would be
missing for a player who has not fetched them."""

WORLD = (TOWN, FIELD, RUINED_COURT)
"""The places of the world, which its map shows."""
MAPS = {entry.id: entry for entry in (*WORLD, WALLED_COURT, ICE_PALACE)}
"""Every map by id. A dungeon, an arena or any other special map is one more entry here, outside `WORLD`, on a scenery
that exists or one of its own."""
