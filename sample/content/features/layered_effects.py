"""Skill effects with a layer behind their owner and one in front: in the editor's form, and as scene-builder files."""

from sample.content.kit import *

VORTEX, SNARE, FLARE = 401, 402, 403
FROST, FIRE = "#58b8ff", "#ff7a28"


def numbered(number, *animations):
    sprites(f"vista2d/effect/effect_{number:06d}/output/effect.xml.bin", {f"{number:06d}": [[None], *animations]})


# Each layer has two facings: behind the owner, in front of it and, for a trap, while it is being armed.
behind = effects.beam(110, 170, FROST, steps=10)
in_front = effects.raised(effects.sweep(170, FROST, 0, 180, steps=6, squash=0.5), 40)
numbered(VORTEX, behind, behind, in_front, in_front)

ring, spikes, arming = effects.halo(110, FIRE), effects.motes(70, 60, FIRE, 12), effects.ripple(130, FIRE)
numbered(SNARE, ring, ring, spikes, spikes, arming, arming)

for layer, image, seconds in (("b", draw.glow(220, FIRE), 0.8), ("f", draw.glow(70, "white"), 0.4)):
    builder.scene(
        f"{FLARE}{layer}",
        builder.sprite(member="glow", image=image, position=("50%", "50%+50")),
        builder.sequence(
            "play",
            builder.track("glow", "scale", {0: 0.3, seconds: 1.2}, ease="easeOut"),
            builder.track("glow", "opacity", {seconds / 2: 255, seconds: 0}),
        ),
        autoplay="play",
        size=(240, 240),
    )
ini("newtxt/skillconfig.ini", "skillConfig", {"MAX": 1, 1: f"{FLARE},1"})
