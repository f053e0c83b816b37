"""The scene editor's saved scenes, from which the client learns a map's name, portals and particle effects."""

from sample.content.formats.markup import document, element, fields

PROJECT = "vista2d/project.vista2d.save/"
_PREFIX = "com.tessel.rpg.scene."
_PROPERTIES = "com.tarvo3.vista2d.Tarvo3SceneAbilityManager_-TarvoIIIProp"


def portal(name, x, y, target, visible):
    abilities = [element(_PREFIX + "ability.ActorTransport", *fields(next__scene__id=target))]
    if not visible:
        abilities.append(element(_PREFIX + "ability.ImmutableDisplay", *fields(functionText="visible_false")))
    return element(_PREFIX + "Immutable", *fields(name=name, x=x, y=y), element("abilities", *abilities))


def effect(name, template, x, y, z=0):
    """The name begins with "SceneEffect", or with a weather word and "_"."""
    return element(_PREFIX + "Effect", *fields(id=name, name=name, x=x, y=y, z=z, template__effect__id=template))


def scene(name, resource, world, safe, units):
    content = element(
        _PREFIX + "Scene",
        element("name", name),
        element("scene__node", *fields(cpj__project__name=resource, cpj__object__id=world)),
        element("abilities", element(_PROPERTIES, *fields(is__safe=safe))),
        element("scene__units", *units),
    )
    return document(element("root", content))


def scene_list(resources):
    """The list of {scene number: resource name}."""
    return "".join(f"{resource}?name={number}\n" for number, resource in resources.items())
