"""Each map's scene file, with its portals, its weather and the sparks over its fires."""

import math

from sample.content.art import draw
from sample.content.art.figures import still
from sample.content.art.scenery import LIGHTS
from sample.content.contribution import ContentError
from sample.content.declare import file, sprites
from sample.content.formats import particles, scene
from sample.looks import ParticleEffect
from sample.world import MAPS, PORTAL_REACH, PROPS, TILE

PATCH = 1024
"""Weather comes from one emitter for each square of this side, so that only those in view are drawn."""
SKY = (-PATCH // 2, -PATCH, PATCH, PATCH)
WEATHER = {"yu": ParticleEffect.RAIN, "xue": ParticleEffect.SNOW, "guang": ParticleEffect.FIREFLIES}

rain = draw.layers(draw.blank((14, 44)), draw.gradient((2, 44), "#c8dcff00", "#c8dcffc0")).rotate(-10, resample=2)
snow = draw.layers(draw.glow(16, "white"), draw.glow(10, "white"))
firefly = draw.layers(draw.glow(26, "#d8ff70"), draw.glow(9, "white"))
ember = draw.layers(draw.glow(14, "#ff7820"), draw.glow(6, "#ffe8a0"))

PARTICLES = {
    ParticleEffect.RAIN: (rain, dict(area=SKY, age=(12, 18), period=0, count=3, angle=100, speed=20)),
    ParticleEffect.SNOW: (snow, dict(area=SKY, age=(90, 130), period=2, angle=100, spread=20, speed=1.8)),
    ParticleEffect.FIREFLIES: (firefly, dict(area=SKY, age=(90, 150), period=8, angle=0, spread=180, speed=0.5)),
    ParticleEffect.EMBERS: (
        ember,
        dict(area=(-10, -8, 20, 8), age=(25, 50), period=5, angle=-90, spread=20, speed=1.5),
    ),
}

for number, (image, motion) in PARTICLES.items():
    name = number.name.lower()
    sprites(f"vista2d/effect/{name}/output/effect.xml.bin", {name: [[still(image)]]})
    layer = particles.Layer(name, name, additive=image in (firefly, ember), **motion)
    file(f"{scene.PROJECT}objects/teffect.obj/{number:d}.xml", particles.effect_template(int(number), name, layer))


def effects(scenery):
    for index, (mark, x, y) in enumerate(scenery.props):
        if PROPS[mark][0] in LIGHTS:
            yield scene.effect(f"SceneEffect{index}", int(ParticleEffect.EMBERS), x, y + 1, 40)
    for word, template in WEATHER.items():
        for x in range(PATCH // 2, scenery.width + PATCH // 2, PATCH):
            for y in range(PATCH, scenery.height + PATCH, PATCH):
                yield scene.effect(f"{word}_{x}_{y}", int(template), x, y)


def check_reachable(entry):
    """Whatever is placed on a map must be within walking distance of where a hero is born."""
    reached, pending = set(), [(entry.born[0] // TILE, entry.born[1] // TILE)]
    while pending:
        x, y = tile = pending.pop()
        if tile not in reached and entry.scenery.is_free(x * TILE, y * TILE):
            reached.add(tile)
            pending += [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]
    places = [(thing.name, thing.position) for thing in entry.portals + entry.npcs + entry.monsters + entry.materials]
    places += [(p.name, p.arrival) for other in MAPS.values() for p in other.portals if p.target == entry.id]
    for name, (x, y) in [("the born point", entry.born), *places]:
        if (x // TILE, y // TILE) not in reached:
            raise ContentError(f"{name} at ({x}, {y}) in {entry.name} cannot be walked to")


def check_arrivals(entry):
    """A traveller comes out beyond the reach of every portal of the map, so that he goes through one only once."""
    for way in (p for other in MAPS.values() for p in other.portals if p.target == entry.id):
        for portal in entry.portals:
            if math.dist(way.arrival, portal.position) < PORTAL_REACH:
                raise ContentError(f"{way.name} brings travellers within the reach of {portal.name} in {entry.name}")


for entry in MAPS.values():
    check_reachable(entry)
    check_arrivals(entry)
    units = [scene.portal(portal.name, *portal.position, portal.target, portal.visible) for portal in entry.portals]
    units += effects(entry.scenery)
    content = scene.scene(entry.name, entry.scenery.resource, entry.scenery.name, entry.safe, units)
    file(f"{scene.PROJECT}scenes/{entry.id}.xml", content)
file(f"{scene.PROJECT}scenes/scene.list", scene.scene_list({e.id: e.scenery.resource for e in MAPS.values()}))
