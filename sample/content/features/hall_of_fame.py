"""The layout of lua/HallOfFame.lua, the sample's one window that is all script."""

from sample.content.kit import *


@layout("sample/hall_of_fame.gui.xml")
def hall_of_fame():
    hero = row(
        image("chosen", arrow(size=20), hidden=True),
        label("rank", "1000", colour=GOLD, w=56),
        label("name"),
        label("level", "Level 100", colour=MUTED, w=110),
    )
    return window("Hall of Fame", panel("", scroll("list", embed("row", template("card", hero, w=440))), h=380))
