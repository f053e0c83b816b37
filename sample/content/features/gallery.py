"""A window that no screen opens, with every kind of component: the theme's specimen, and a layout for tests."""

from sample.content.kit import *


@layout("sample/gallery.gui.xml")
def gallery():
    return tabbed("Gallery", {"tab1": "Components", "tab2": "Second page"})


@layout("sample/gallery_page.gui.xml")
def gallery_page():
    wares = template(
        "row", row(icon("icon", item_icon("longsword")), column(label("name", "Longsword"), label("price")))
    )
    details = panel(
        "details",
        heading("Adventurer"),
        divider(),
        row(image("face", medallion(portrait("female04"), 84)), column(gauge("life", "red"), gauge("mana", "blue"))),
        grid(2, stat("Level", "level", "30"), stat("Gold", "gold", "1200", colour=GOLD), stat("Guild", "guild")),
        paragraph("story", "A text box wraps its words over as many lines as they need."),
        embed("emblems", row(slot("slot"), (image("", medallion(name, 60)) for name in ("swords", "book", "⚙", "✉")))),
        row(entry("input", "Your name"), check("remember", "Remember")),
    )
    return page(
        row(panel("", scroll("list", wares), w=340), details),
        buttons(button("ok", "Accept", "primary"), button("cancel", "Decline"), button("buy", "Buy", "good")),
    )
