"""Everything that a feature's content is usually written with: `from sample.content.kit import *`."""

from sample.content import builder
from sample.content.art import draw, effects
from sample.content.art.figures import Figure, still
from sample.content.art.icons import arrow, backdrop, emblem, item_icon, item_shape, medallion, portrait, skill_icon
from sample.content.art.source import art
from sample.content.declare import (
    atlas_frames,
    file,
    from_atlas,
    ini,
    particle_file,
    picture,
    script_absent,
    script_function,
    script_opens,
    sound,
    sprites,
    texts,
    ui_picture,
)
from sample.content.ui import theme
from sample.content.ui.screens import FULL, hud, layout, page, popup, root, screen, tabbed, window
from sample.content.ui.theme import BAD, GOLD, GOOD, LARGE, MAGIC, MUTED, SMALL, animated, centred, flat, stretched
from sample.content.ui.widgets import *
