"""The main menu, the tabbed frames of the features, and the menu of an NPC."""

from sample.content.kit import *

# The game leaves the opening of the menu to a script, and waits to hear that it has closed.
script_function(
    "MainMenuUI.showUIForm",
    """
    desktop.open("MainMenuUI")
    local menu = GameMenu:getGameMenu():getChildByTag(3)
    menu.closeDelegate:addScriptHandler(function()
        NotificationShowMainMenuUIState:create():post()
    end)
    """,
)


def dot(name, number):
    return at(2, 2, badge(name, label(number, w=8, h=8), size=16, hidden=True), "top right")


def entry(number, symbol, caption, *marks):
    words = draw.lettering(caption, 14)
    face = draw.layers(
        draw.blank((88, 88)), (medallion(symbol, 68), 10, 0), (words, (88 - words.width) // 2, 88 - words.height)
    )
    return button(str(number), face=face, inside=marks)


@layout("kuang/ui_zhucaidan.gui.xml", "app/ui_zhucaidan_app.gui.xml")
def main_menu():
    achievements = at(2, 2, image("jb9", theme.BADGE, w=16, h=16, hidden=True), "top right"), at(
        0, 0, label("jb10", w=8, h=8)
    )
    across = row(
        entry(1, "head", "Hero", dot("xbt1", "jb2")),
        entry(2, "swords", "Allies", dot("xbt5", "jb12")),
        entry(3, "aura", "Pets", dot("xbt6", "jb14")),
        entry(4, "crystals", "Manor", dot("xbt2", "jb4")),
        entry(5, "shield", "Guild", dot("xbt3", "jb6")),
        close_button(),
        gap=4,
    )
    down = [
        entry(6, "★", "Feats", *achievements),
        entry(7, "sparkles", "VIP", dot("xbt4", "jb8")),
        entry(8, "chest", "Mall", dot("xbt7", "jb16")),
        entry(9, "book", "Settings"),
    ]
    return hud(
        "top left",
        at(116, 2, canvas("nk2", across, frame=theme.TOOLTIP, pad=8, w=530)),
        at(4, 110, canvas("nk1", down, frame=theme.TOOLTIP, pad=8, gap=4)),
        w=650,
        h=500,
    )


def frame(path, title, *pages):
    """Each page is its number, its caption and perhaps the two names of its badge."""

    @layout(path)
    def tabs():
        toggles = [
            toggle(f"tab{page}", caption, tag=page, inside=[dot(*mark)] if mark else ())
            for page, caption, *mark in pages
        ]
        return tabbed(title, [row(toggles, name="uimenulist", gap=4)])


FIRST, SECOND = ("xbt1", "jb2"), ("xbt2", "jb4")
frame(
    "kuang/ui_waikuang.gui.xml",
    "Hero",
    (1, "Attributes", "xbt4", "jb8"),
    (2, "Bag", *FIRST),
    (3, "Skills", *SECOND),
    (5, "Quests"),
)
frame(
    "chongwu/ui_chongwu_kuang.gui.xml",
    "Pets",
    (40, "Cards", *FIRST),
    (41, "Draw", *SECOND),
    (44, "Melting"),
    (42, "Altar"),
    (43, "Album"),
)
frame("xuanshang/ui_xs_k.gui.xml", "Bounties", (30, "Board"), (31, "Caravan", *FIRST))
frame(
    "liaotian/ui_liaotian_kuang.gui.xml",
    "Company",
    (50, "Chat"),
    (51, "Mail"),
    (52, "Friends", *SECOND),
    (53, "Nearby"),
)
frame("zuoqi/ui_zuoqi_k.gui.xml", "Mounts", (70, "Mounts", *FIRST), (71, "Unlock"))


# An NPC's menu: the entries by function number, each with a frame of the atlas.

ENTRIES = {
    4: ("Trade", "chest"),
    5: ("Honour shop", "shield"),
    6: ("Strongholds", "target"),
    8: ("Defence", "shield"),
    9: ("Hire allies", "swords"),
    10: ("Guild shop", "chest"),
    15: ("Arena shop", "axe"),
    20: ("Third raid", "skull"),
    22: ("Fortress", "crystals"),
    24: ("Second raid", "skull"),
    27: ("Storage", "chest"),
    28: ("Rare goods", "sparkles"),
    29: ("First raid", "skull"),
}
FIRST_ICON = 920
for function, (caption, symbol) in ENTRIES.items():
    ini("newtxt/npcmenuconfig.ini", function, {"name": caption, "icon": FIRST_ICON + function})
    atlas_frames("beibao", {FIRST_ICON + function: emblem(symbol, 32)})
atlas_frames("beibao", {95: emblem("question", 32)})


def plate(size, *colours):
    return draw.layers(draw.fill(draw.box_mask(size, 10), *colours), draw.outline(size, 10, 2, "#e8cf8f", "#8a6630"))


def menu_slot(number):
    return builder.button(
        builder.node(member=f"slotIcon{number}", position=(12, 10), size=(32, 32)),
        builder.label(member=f"slotLabel{number}", text="", fontSize=19, position=(122, 26)),
        member=f"TapButtonSlot{number}",
        tag=2 + number,
        image=plate((200, 52), "#5a4c40", "#2e2620"),
        position=(754, 224 - 60 * number),
    )


builder.scene(
    "npcmenu",
    builder.node(
        builder.sprite(image=plate((920, 208), "#2a2230f4", "#141018f4"), position=(460, 104)),
        builder.node(member="portrait", position=(30, 4), size=(200, 200)),
        builder.label(member="title", text="", fontSize=26, color=GOLD, anchor=(0, 0.5), position=(250, 176)),
        builder.node(member="greeting", position=(250, 16), size=(396, 136)),
        *map(menu_slot, (1, 2, 3)),
        # On the sheet, not standing out of its corner: there it lay over the top of the skill pad beside the sheet, and a
        # tap on the part of a skill's button that showed closed the words instead.
        builder.button(member="TapButtonClose", tag=1, image=medallion("×", 40), position=(894, 182)),
        builder.button(member="TapButtonSpare", tag=2, size=(8, 8)),
        id="sheet",
        size=(920, 208),
        anchor=(0.5, 0),
        position=("50%", 16),
    ),
    builder.sequence("open", builder.track("sheet", "position", {0: ("50%", -260), 0.25: ("50%", 16)}, ease="easeOut")),
    builder.sequence("close", builder.track("sheet", "position", {0: ("50%", 16), 0.2: ("50%", -260)}, ease="easeIn")),
    autoplay="open",
)


@layout("kuang/ui_npc1.gui.xml")
def npc_backdrop():
    """A tap anywhere beside the buttons ends the talk."""
    return root(canvas("dk", w=8, h=8), modal=True, w=960, h=640)
