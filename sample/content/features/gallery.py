"""A window and a scene that nothing opens, with every kind of component: the theme's specimen, also for tests."""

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
        row(
            image("face", medallion(portrait("female04"), 84)),
            column(gauge("life", "red", value=80), gauge("mana", "blue", value=45)),
        ),
        grid(2, stat("Level", "level", "30"), stat("Gold", "gold", "1200", colour=GOLD), stat("Guild", "guild")),
        paragraph("story", "A text box wraps its words over as many lines as they need."),
        embed(
            "emblems",
            row(
                slot("slot"),
                image("chest", from_atlas("gallery", 1), w=60, h=60),
                (image("", medallion(name, 60)) for name in ("swords", "⚙", "✉")),
            ),
        ),
        row(entry("input", "Your name"), check("remember", "Remember")),
    )
    return page(
        row(panel("", scroll("list", wares), w=340), details),
        buttons(button("ok", "Accept", "primary"), button("cancel", "Decline"), button("buy", "Buy", "good")),
    )


atlas_frames("gallery", {1: medallion("chest", 60)})
particle_file("res://ccb/gallery.plist", life=2, speed=40, angleVariance=30, startColor=[1, 0.6, 0.2, 1])
builder.scene(
    "gallery",
    builder.sprite(member="SBNode1", image=medallion("flames", 128), position=builder.CENTRE),
    builder.particles(file="res://ccb/gallery.plist", position=builder.CENTRE),
    builder.label(text="Gallery", fontSize=28, color=GOLD, position=("50%", "100%-80")),
    builder.button(member="TapButton1", tag=1, image=medallion("✔"), position=("50%", 80)),
    builder.sequence("open", builder.track("SBNode1", "scale", {0: 0, 0.3: 1}, ease="backOut")),
    autoplay="open",
)


@layout("sample/form.gui.xml")
def form():
    """What the tests of the shared windows need: two input rows and a list."""
    return window(
        "Form",
        [
            canvas(f"sr{n}", label(f"nei{n + 1}", hint, colour=MUTED), frame=theme.ENTRY, h=36)
            for n, hint in enumerate(["Name", "Password"])
        ],
        scroll("lb", template("row", label("mz"), w=180), h=160),
        buttons(button("b1", "OK", "primary")),
        w=420,
    )
