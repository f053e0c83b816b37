"""The mall, with its avatar for trying offers on, and the scripted form that buys an ordinary offer."""

from sample.content.kit import *

texts(
    4,
    {
        # The price is markup: the words around it are elements of their own, or the question would keep only
        # the words before it, and without their closing space.
        3: "<f>Buy everything you are trying on for\u00a0</f>{0%s}<f>?</f>",
        4: "Those offers ask for VIP level {0%d}. Recharge to reach it?",
        10: "{0%d} left",
        11: "Ends in {0%s}",
        12: "That offer can no longer be bought.",
        13: "Your purchase did not go through, and nothing was taken.",
        14: "Your purchase went through: what you bought is in your bag.",
        15: "The server has not answered your purchase yet: you will be told whether it went through.",
        16: "Your purchases did not go through, and nothing was taken.",
        17: "Your purchases went through, at least one of them: see your bag.",
        18: "Whether your purchase went through is not known yet: see your bag and purse.",
        19: "Whether your purchases went through is not known yet: see your bag and purse.",
        20: "Whether your purchase went through is not known yet: see your bag, your mail and what it was paid with.",
        21: "Whether your purchases went through is not known yet: see your bag, your mail and what they were paid "
        "with.",
        22: "Not asked again: you will be told whether your purchase went through.",
    },
)

atlas_frames("dongtai", {27: draw.lettering("Try on")})
DIAMOND = item_shape("diamond", 18)
ENDED = "Ended"
"""The mark of an offer of the limited area that can no longer be bought, whether its time ran out or its count: it
says that the offer is over, and nothing of why, which the line below it tells ("0 left")."""
STRIKE = theme.flat("#e05040")
"""The line through an old price, which the game makes as long as the price's digits."""


CELL = (164, 124)
"""An offer's cell: the grid's columns are as wide as a third of its pane, and three cells fill it from the top."""
PICTURE = 64
"""The item pictures and their quality frames."""
PAD, TOP, LINE = 4, 28, 20
"""The cell's margin, its line of name, and a line of prices: up to three of them stand beside a picture."""
VIEW = 22
"""The height of an offer's button, below its prices."""


def price(icon_name, name, **options):
    return row(image(icon_name, DIAMOND, w=18, h=18), label(name, size=SMALL, w=66, h=LINE), gap=2, **options)


def offer(name, button_name, hidden=True, limited=True, hot=False):
    """A cell of the grid, or of the hot column; the game copies the grid's and fills them all. A discount reads the
    same in both: the old price struck through on the first line, the new one below it. The game writes the hot cell's
    old price in the label that the grid's cell has for its new one, so the hot cell lays them the other way round, and
    shows an undiscounted price on its third line. A cell of the limited area has a line of its own below the picture
    for how many are left or when the sale ends. Outside the limited area a cell shows only the list price."""
    prices = [price("zs1", "tx2"), price("zs2", "tx3", hidden=not limited)]
    if hot:
        prices = [prices[1], prices[0], price("zs3", "tx4")]
    marks = row(image("xcvz1", None, w=4, h=4), image("xcvz2", None, w=4, h=4), image("xcvz3", None, w=4, h=4))
    # The name has the cell's whole width, and the button stands below the prices, so that a long name does not run
    # into it.
    view = button(button_name, "View", w=44, h=VIEW)
    lines = [
        label("tx1", size=SMALL, h=TOP),
        row(canvas("wp", w=PICTURE, h=PICTURE), column(*prices, view, gap=0), gap=4, align="start"),
    ]
    if not hot:
        lines.append(label("tx4", size=SMALL, h=18, hidden=not limited))
    first_price = PAD + TOP + 2
    height = first_price + max(PICTURE, len(prices) * LINE + VIEW) + PAD if hot else CELL[1]
    strike = (PAD + PICTURE + 4 + 20, first_price + LINE // 2 - 1)
    face = card(
        "totalcontainers",
        *lines,
        at(*strike, image("xian", STRIKE, w=34, h=2, hidden=True)),
        at(PAD, PAD + 18 + 2, label("bs", ENDED, colour=theme.BAD, face=theme.BOLD_FACE, hidden=True), "bottom left"),
        at(PAD, PAD, marks, "bottom right"),
        gap=2,
        justify="start",
        w=CELL[0],
        h=height,
        pad=PAD,
    )
    return embed(name, face, hidden=hidden, w=CELL[0], h=height)


@layout("shangcheng/ui_shangcheng_kuang.gui.xml")
def mall():
    def tab(name, caption, dot=None, count=None):
        return row(toggle(name, caption, w=96, h=38), dot and badge(dot, label(count, h=18), hidden=True), gap=0)

    tabs = row(
        tab("bq1", "Goods", "xbt3", "jb6"),
        tab("bq2", "Fashion", "xbt1", "jb2"),
        tab("bq3", "Limited", "xbt2", "jb4"),
        tab("bq4", "Sundries"),
        gap=4,
    )
    trying = canvas(
        "wk1",
        heading("Trying on"),
        row(text("Total"), image("", DIAMOND, w=18, h=18), label("tlsl1", w=60)),
        buttons(button("sx", "Reset", w=70), button("ksfb", "Buy all", "primary", w=80), gap=4),
        button("jtj1", "Hide", w=80),
        frame=theme.CARD,
        pad=6,
        w=170,
        h=230,
        touch=True,
    )
    hot = canvas(
        "hot_column",
        label("bt", "Hot offers"),
        label("bt1", "Ends soon", hidden=True),
        offer("xxk1", "rmbt1", hidden=False, hot=True),
        offer("xxk2", "rmbt1", hidden=False, hot=True),
        at(-200, 0, trying),
        w=170,
        h=340,
        clip=True,
    )
    grid = column(
        scroll(
            "hd",
            offer("a1", "bt1"),
            offer("b1", "bt1", limited=False),
            horizontal=True,
            bar=False,
            w=3 * CELL[0],
            h=3 * CELL[1],
            gap=0,
        ),
        stack(canvas("nk1", w=3 * CELL[0], h=30), toggle("but1", "", w=22, h=22, hidden=True)),
        gap=4,
    )
    standing = column(
        image("dw", None, w=160, h=250),
        button("anjt1", "Try on", w=100, hidden=True),
        row(text("Diamonds"), label("sz1", w=70)),
        row(text("VIP"), label("lv1", w=40)),
        button("gm1", "Recharge", "primary", w=120),
        align="centre",
        gap=4,
    )
    return window("Mall", tabs, row(hot, panel("", grid, pad=4), standing, gap=8, align="start"), **FULL)


@layout("shangcheng/ui_goumai.gui.xml")
def purchase():
    # Asks as every purchase does: the game writes the offer and its price into "wz".
    return popup(
        canvas("wz", w=488, h=120),
        buttons(button("buy", "Confirm", "primary", w=150), button("close", "Cancel", w=150)),
        w=528,
    )


script_function(
    "ShopBuyPop.showUIForm",
    """
    require "VeloraCom"
    local form = VLForm:new("shangcheng/ui_goumai.gui.xml")
    form:addManage(name)
    form:findComponent("buy").eventTouched:addScriptHandler(function()
        local mall = ShopMainUI:getInstance()
        if mall ~= nil and mall:getSelectedPackId() >= 0 then
            NewSendHandler:sendNetMsg(ShopBuyNetMsg:new(mall:getSelectedPackId(), 1), nil, true, true)
        end
        form:destory()
    end)
    form:findComponent("close").eventTouched:addScriptHandler(function()
        form:destory()
    end)
    """,
    parameters="name",
)
