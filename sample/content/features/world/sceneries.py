"""The scene resource and the overview picture of each scenery."""

from sample.content.art import draw, scenery as painter
from sample.content.art.figures import SCALE
from sample.content.declare import file, picture
from sample.content.formats import editor
from sample.world import CELL, MAPS, TILE

BLOCKED = 0x00FF0000
OVERVIEW_WIDTH = 720


def output(scenery, ground):
    tiles = editor.ImageSet.cut("ground", ground, round(CELL / SCALE * painter.GROUND_SCALE))
    across = scenery.width // CELL
    rows = [range(first, first + across) for first in range(0, len(tiles.clips), across)]
    tile_map = editor.TileMap("ground", tiles.name, CELL, rows)

    things = painter.standing(scenery)
    result = editor.Output([tiles], maps=[tile_map])
    result.add_sprites("props", {f"{kind} {n}": [painter.prop(kind, n)] for kind, n, _, _ in things})
    sprites = {sprite.name: sprite for sprite in result.sprites}
    placed = [editor.Placed(sprites[f"{kind} {n}"], x, y) for kind, n, x, y in things]
    terrain = [[BLOCKED * ((x, y) in scenery.blocked) for y in range(scenery.rows)] for x in range(scenery.columns)]
    result.worlds.append(editor.World(scenery.name, tile_map, TILE, terrain, placed))
    return result


for scenery in dict.fromkeys(entry.scenery for entry in MAPS.values()):
    folder = f"vista2d/scene/{scenery.resource}/output"
    ground = painter.ground(scenery)
    for path, data in output(scenery, ground).files(f"{folder}/scene.xml.bin").items():
        file(path, data)
    overview = draw.scaled(painter.overview(scenery, ground), OVERVIEW_WIDTH / scenery.width)
    picture(f"{folder}/scale.png", draw.scaled(overview, 0.4))
    for entry in MAPS.values():
        if entry.scenery is scenery:
            picture(f"scenemap/{entry.id:06d}.png", draw.palettised(overview))
