"""The stores of NPCs: the tabs of their goods beside the player's bag, and the rank of the honour shops."""

from sample.content.kit import *

CELL, GAP = 72, 6

texts(36, {4: "Honour rank:", 5: "Arena rank:", 6: "Gold", 7: "Diamonds"})
atlas_frames("game_1", {61: emblem("shield", 28), 62: emblem("★", 24)})


def cells(pane, columns, page_name, first_button, pages):
    width, height = columns * (CELL + GAP), 4 * (CELL + GAP)

    def page_of_cells(number):
        slots = (canvas(str(cell + 1), w=CELL, h=CELL) for cell in range(4 * columns))
        return embed(page_name.format(number), grid(columns, slots, gap=GAP), w=width, h=height, pad=GAP // 2)

    view = scroll(pane, map(page_of_cells, range(1, pages + 1)), horizontal=True, gap=0, w=width, h=height)
    tabs = (toggle(f"but{first_button + index}", str(index + 1), w=56, h=36) for index in range(pages))
    return canvas(f"{pane}_area", view, buttons(tabs, name=f"{pane}_pages", gap=6), w=width, touch=True)


@layout("shangdian/ui_shangdian.gui.xml")
def store():
    # The pack of each tab is its tag. The brave, PvP and exchange shops hide "bq1": they buy nothing from the player.
    tabs = [toggle("bq2", "Goods", tag=0), toggle("bq3", "More", tag=1), toggle("bq1", "Buy back", tag=2)]
    return window("Store", row(tabs, gap=4, h=44, name="uimenulist"), **FULL)


@layout("shangdian/ui_shangdian1.gui.xml")
def store_panel():
    plain = row(text("Buy from the left, sell from the right."), name="nk2")
    ranked = row(
        label("dq1", "Rank", h=30), image("wz2", None, w=28, h=28), label("dq2", w=160), name="nk3", hidden=True
    )
    goods = column(stack(plain, ranked), cells("dgk", 5, "c{}", 5, 2))
    bag = column(heading("Bag"), cells("wk", 4, "{}", 1, 2))
    purse = row(
        # The caption names the money that the label holds, which depends on the store; "Diamonds" fits.
        row(text("Gold", name="szmc", w=100), label("sz")),
        image("sz1tb", item_shape("diamond", 24), w=24, h=24),
        label("sz1", w=120),
        button("zl", "Sort", w=100),
    )
    return page(row(goods, space(), bag, align="start"), purse)
