"""Particle effects: the engine's property lists, and the scene editor's effect and avatar templates."""

import math
import plistlib
from dataclasses import dataclass

from sample.content.contribution import ContentError
from sample.content.formats.markup import document, element, fields

_VARIED = """life sourcePosition angle speed radialAcceleration tangentialAcceleration startSize endSize startSpin endSpin
    startColor endColor""".split()
_SETTINGS = {"totalParticles", "duration", "emissionRate", "gravity", "additive", "texture"}
_SETTINGS |= {name + ending for name in _VARIED for ending in ("", "Variance")}


def emitter(settings):
    if unknown := settings.keys() - _SETTINGS:
        raise ContentError(f"a particle file has no setting {sorted(unknown)}")
    return plistlib.dumps(settings)


@dataclass
class Layer:
    """One emitter of an effect template. Times are frames, and speeds pixels a frame."""

    resource: str
    sprite: str
    area: tuple
    """(x, y, width, height), in which particles are born."""
    age: tuple
    period: int
    angle: float
    """Degrees, clockwise from the x axis."""
    speed: float
    spread: float = 0
    count: int = 1
    additive: bool = False

    def xml(self):
        picture = fields(cpj__project__name=self.resource, cpj__sprite__name=self.sprite, cpj__image__id=0)
        picture += fields(blend="SCREEN" if self.additive else "NORMAL", res__type="EFFECT")
        picture_class = "com.tessel.rpg.particle.ParticleAppearanceType$DisplayNodeImage"
        shape_class = "com.vista2d.display.particle.OriginShape$Rectangle"
        middle = element("nodes", _key("node", 0.2, 1), _key("node", 0.7, 1))
        return element(
            "layer",
            element("appearance", *picture, **{"class": picture_class}),
            element("origin__shape", *fields(**dict(zip("xywh", self.area))), **{"class": shape_class}),
            element("timeline", _key("start", 0, 0), middle, _key("end", 1, 0)),
            element("affects"),
            *fields(
                alias=self.sprite,
                particle__min__age=self.age[0],
                particle__max__age=self.age[1],
                particles__per__frame=self.count,
                particles__capacity=self.count * (self.age[1] // max(self.period, 1) + 1),
                particles__continued=True,
                particles__delay__frame=self.period,
                is__local__coordinate=True,
                origin__x=0,
                origin__y=0,
                origin__rotation__angle=0,
                origin__scale__x=1,
                origin__scale__y=1,
                spawn__orgin__angle=False,
                spawn__angle=math.radians(self.angle),
                spawn__angle__range=math.radians(self.spread),
                spawn__velocity=self.speed,
                spawn__velocity__range=self.speed / 4,
                spawn__acc=0,
                spawn__acc__range=0,
                spawn__damp=1,
                spawn__damp__range=0,
            ),
        )


def _key(tag, position, alpha):
    unused = dict.fromkeys(("enable__color", "enable__size", "enable__spin", "end__size", "end__spin"), False)
    unused |= dict.fromkeys(("scale__x", "scale__y", "scale__end__x", "scale__end__y"), 1)
    unused |= dict.fromkeys(("color", "spin", "spin__end"), 0)
    return element(tag, *fields(position=position, alpha=alpha, enable__alpha=True, **unused))


def effect_template(number, name, layer):
    reach = math.ceil(layer.speed * 1.25 * layer.age[1])
    x, y, width, height = layer.area
    bounds = fields(x=x - reach, y=y - reach, width=width + 2 * reach, height=height + 2 * reach)
    body = element("particles", element("bounding__box", *bounds), element("layers", layer.xml()))
    return document(element("root", element("com.tessel.rpg.template.TEffect", *fields(id=number, name=name), body)))


def avatar_template(number, name, resource, sprite, effect, places):
    """A figure that emits an effect template from `places`, a list of (animation, frame, x, y)."""
    positions = [
        element("com.tessel.rpg.template.TAvatar_-FramePosition", *fields(anim=a, frame=f, x=x, y=y, z=0, hide=False))
        for a, f, x, y in places
    ]
    body = fields(cpj__project__name=resource, cpj__object__id=sprite, x=0, y=0, z=0)
    template = element(
        "com.tessel.rpg.template.TAvatar",
        *fields(id=number, name=name),
        element("body", *body, element("sub__nodes")),
        element("particles", element("emitter", *fields(effectID=effect, priority=1), element("pos", *positions))),
    )
    return document(element("root", template))
