"""Tasks: the tracker, the dialog, the task page and the bounty board."""

from sample.content.kit import *

texts(
    5, {1: ["[Main] ", "[Side] "], 4: ["[Bounty] ", "[Task] ", "[Guild] "], 10: [" (new)", " (under way)", " (done)"]}
)
texts(5, {30: ["Collected", "Reward", "Needs VIP {0%d}"], 40: [" I", " II", " III", " IV", " V"]})
texts(5, {53: ["Give this task up?", "Today's bounties are used up.", "You cannot take another bounty."]})
texts(5, {57: ["Equipment is refined in town.", "This task goes on in town."], 63: "This task needs level {0%d}."})
texts(5, {64: "your quests"})
atlas_frames("dongtai", {15: draw.lettering("Accept"), 18: draw.lettering("Hand in"), 25: draw.lettering("Go")})
atlas_frames("beibao", {23: emblem("★", 22)})

script_function(
    "DailyTaskMainUI.showMainUIForm", 'desktop.open(page == 3 and "TradeMainUI" or "TaskMenu_DailyReward")', "page"
)


def coin(name="", kind="coins"):
    return image(name, item_icon(kind, 26))


def amounts(experience, gold, icons=("", ""), **options):
    return row(
        image(icons[0], emblem("sparkles", 24)), label(experience, w=70), coin(icons[1]), label(gold, w=70), **options
    )


@layout("kuang/ui_zhujiemian_renwu.gui.xml")
def tracker():
    lines = column(label("ms1", size=16), canvas("ms2", h=24), gap=0)
    go = button("hd", face=medallion(arrow("right", 20), 40))
    task = card("rwk", row(lines, go, gap=2), frame=theme.GLASS, pad=(8, 2), w=240, h=56)
    return hud("top left", scroll("nk", task, w=240, h=168), pad=(4, 0))


@layout("renwu/ui_renwu_tanchu.gui.xml")
def dialog():
    # The pop-up leaves the HUD its touches: small enough to stand between the tracker, the top icons and the skill pad
    # of a field at 960 x 640, the tightest screen, cutting none of them.
    return window(
        "Task",
        heading("", "rwmc"),
        panel("", scroll("liebiao1", canvas("miaoshu1", w=440, h=40)), h=140),
        row(text("Reward"), amounts("jl5", "jl8"), slot("jl1"), slot("jl2")),
        buttons(button("js", look="primary", w=160)),
        w=510,
    )


@layout("renwu/ui_renwu.gui.xml")
def task_page():
    entry_row = embed(
        "1", toggle("1", look="card", w=350, h=56), at(14, 0, label("2", size=17, w=325), "left"), w=350, h=60
    )
    rewards = canvas(
        "",
        at(0, 148, heading("Reward", "rwjl", align="left", w=110)),
        at(26, 150, canvas("neikuang", space(34), amounts("jl5", "jl6", ("jl3", "jl4")), w=230, h=80, gap=0)),
        at(270, 160, slot("jl1")),
        at(350, 160, slot("jl2")),
        at(0, 0, heading("Story", "renwujiaoshao", w=470)),
        at(0, 32, scroll("liebiao1", canvas("miaoshu1", w=460, h=40), w=470, h=112)),
        w=470,
        h=245,
    )
    detail = canvas(
        "nk2",
        heading("Goal", "renwumubiao"),
        label("miaoshu", w=470, h=50),
        rewards,
        buttons(button("fq", "Give up"), button("js", look="primary", w=160)),
    )
    return page(row(panel("", scroll("libiao", entry_row), w=372), panel("", detail), grows=BOTH))


@layout("xuanshang/ui_xs_1.gui.xml")
def bounty_board():
    def fast(area, name, note, *price):
        return canvas(
            area, button(name, "Finish now", w=150), row(price, label(note, size=16), justify="centre"), gap=0, w=150
        )

    bounty = card(
        "",
        row(
            column(row(label("rwm", w=190), canvas("stars", w=100, h=24)), label("task_desc", size=17, w=300, h=34)),
            column(label("rwjl", size=16, colour=theme.MUTED), amounts("jl5", "jl8", ("", "jl7"), gap=4)),
            slot("wpk"),
            stack(
                button("rewn", "Accept", "primary", w=150),
                button("rewn1", "Hand in", "good", w=150),
                fast("an", "fh1", "hfs1", coin(kind="diamond")),
                fast("an2", "fh2", "hfs2"),
                image("rwwc", draw.lettering("Done", 30)),
                w=150,
            ),
        ),
        h=94,
    )
    refresh = stack(
        row(coin(kind="diamond"), label("hfs", w=40), button("fh", "Refresh"), name="refresh"),
        button("freeRefresh", "Refresh for free", "good"),
        button("freeRefresh1", "Come back tomorrow", hidden=True),
        w=250,
    )
    return page(
        panel("", scroll("gdk", embed("1", bounty, w=846, h=98))),
        row(text("Done today", name="rw"), label("rw1"), text("Free refresh in", name="sysj"), label("sysj1"), refresh),
    )
