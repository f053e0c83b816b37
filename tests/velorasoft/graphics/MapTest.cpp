/*
 * Checks how tile maps follow their camera, which cell textures they keep loaded, and how many
 * cells a rectangle touches. `strip` builds a map of eight cells in a row with two layers, where
 * every tile has its own picture and so its own texture. The tests move the camera, draw a frame,
 * and then compare either the colours on screen or the list that `loadedTiles` gives. The
 * `MapMeta` tests at the end need no screen and only count cells.
 */
#include <chrono>

#include "platform/engine/base/Log.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/map/CCellMap.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace vl {
namespace {

using testing::ElementsAre;

class MapTest : public rig::GraphicsTest {
protected:
    /// One row of cells of 2 x 1 pixels; each of the seven tiles is a picture of its own.
    CMapMeta* strip(const std::string& ground, const std::string& above = "-1,-1,-1,-1,-1,-1,-1,-1") {
        std::string images = "<images name='art' output_type='tile' size='7'>";
        // The literal is wrapped in a string because looping over the bare literal would also
        // visit its closing zero, as an eighth tile. Tiles 0 to 6 are thus red, green, blue,
        // yellow, cyan, magenta and white; -1 in a layer is an empty cell.
        for (int index = 0; const char color : std::string("RGBYCMW")) {
            picture(engine::format("art/%d.png", index), {{color, color}});
            images += engine::format("<clip index='%d' width='2' height='1'/>", index++);
        }
        return load(images + "</images><map name='m' images_name='art' xcount='8' ycount='1' cellw='2' cellh='1' " +
                    "layer_count='2'><layer index='0' tile_matrix='{" + ground + "},'/>" +
                    "<layer index='1' tile_matrix='{" + above + "},'/></map>")
            ->getMapMeta("m");
    }

    // Lists the tiles that have a texture, a digit each; a GL name of 0 means none. The cast holds
    // only for a set of separate pictures, as `strip` makes with its output type 'tile'.
    static std::string loadedTiles(const CMapMeta* map) {
        std::string loaded;
        for (int index = 0; index < map->getTiles()->getCount(); ++index) {
            if (static_cast<TilesClips*>(map->getTiles())->getTile(index)->getGLName() != 0) {
                loaded += std::to_string(index);
            }
        }
        return loaded;
    }
};

TEST_F(MapTest, TheCameraScrollsAndStaysInsideTheMap) {
    // Tile 6 in the upper layer covers the green cell. Tile 99 does not exist and must leave the
    // blue one below it visible.
    auto* map = add(engine::make<CCellMapDirect>(strip("0,1,2,3,4,5,6,0", "-1,6,99,-1,-1,-1,-1,-1"), 4, 100));
    EXPECT_THAT(look(4, 1), ElementsAre("RRWW"));
    map->moveCamera(2.4f, 5);
    // The scroll of 2.4 shows whole pixels from map column 3 on: the second half of white, blue at
    // 4 and 5, then yellow.
    EXPECT_THAT(look(4, 1), ElementsAre("WBBY"));
    map->locateCamera(500, -5);
    // The map is 16 x 1, so x stops at 16 - 4 = 12, and the height of 100 was cut to 1.
    EXPECT_EQ(map->getCamera(), Rectangle2D(12, 0, 4, 1));
    EXPECT_THAT(look(4, 1), ElementsAre("WWRR"));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    map->setCameraSize(500, 500);
    map->moveCamera(1, 1);
    EXPECT_EQ(map->getCamera(), Rectangle2D(0, 0, 16, 1));
}

TEST_F(MapTest, FarTexturesAreDroppedAndComeBack) {
    CMapMeta* meta = strip("0,1,2,3,4,5,6,6");
    auto* map = add(engine::make<CCellMapDynamic>(meta, 1, 1));
    // Everything is still loaded after eleven frames; the twelfth drops what is far from the
    // camera.
    frames(11);
    EXPECT_EQ(loadedTiles(meta), "0123456");
    frames();
    EXPECT_EQ(loadedTiles(meta), "012");
    EXPECT_EQ(map->getAllNodesCount(), 2);

    map->locateCamera(8, 0);
    EXPECT_THAT(look(1, 1), ElementsAre("C"));
    // The camera is in cell 4. Cells one away are loaded and those three away dropped, while cells
    // two away stay as they are: tile 2 is kept, and tile 6 is not fetched.
    EXPECT_EQ(loadedTiles(meta), "2345") << "Tile 2 lies between the two margins.";

    // Once this is off, moving the camera neither loads nor drops textures.
    map->dynamic = false;
    map->locateCamera(0, 0);
    frames();
    EXPECT_EQ(loadedTiles(meta), "2345");
}

TEST_F(MapTest, AFarCellDoesNotDropATileThatIsOnScreen) {
    // Tiles 6 and 0 lie on screen and also in the far cells 6 and 7. Dropping by cell alone would
    // take them from the screen.
    CMapMeta* meta = strip("0,1,2,3,4,5,6,0", "-1,6,-1,-1,-1,-1,-1,-1");
    add(engine::make<CCellMapDynamic>(meta, 3, 1));
    frames(13);
    EXPECT_EQ(loadedTiles(meta), "01236");
    EXPECT_THAT(look(3, 1), ElementsAre("RRW"));
}

TEST_F(MapTest, TheBufferedRendererOnlyOutlinesItsCamera) {
    CMapMeta meta(nullptr, 8, 8, 1, 2, 2);
    // Half a pixel puts the lines on pixel centres. An outline of a camera 4 wide then covers
    // columns 0 and 4, and row 2 crosses only its sides.
    add(engine::make<CCellMapBuffer>(&meta, 4, 4))->setPosition(0.5f, 0.5f);
    frames(2);
    EXPECT_EQ(look(5, 5)[2], "G...G");
}

TEST_F(MapTest, TheExpansionWidensEveryCellAndTheLaterCellCoversTheSeam) {
    CMapMeta* meta = strip("0,1,2,3,4,5,6,0");
    auto drawn = [&](float expansion) {
        CMapMeta::CellExpandSize = expansion;
        paint([meta](Graphics2D* g) {
            if (meta->getTiles()->renderBegin(g)) {
                // The columns 0 to 5 touch three cells in each of two layers, which makes 6; the
                // empty cells of the upper layer count too.
                EXPECT_EQ(meta->renderBath(g, 0, 0, 5, 0), 6);
                meta->getTiles()->renderEnd(g);
            }
        });
        return look(7, 2);
    };
    EXPECT_THAT(drawn(0), ElementsAre("RRGGBB.", "......."));
    // A 2 x 1 cell is now drawn as 3 x 2. Red reaches column 2, but green is drawn later and
    // covers it; only the last cell keeps its extra column.
    EXPECT_THAT(drawn(1), ElementsAre("RRGGBBB", "RRGGBBB"));
    // The size is static and would widen the cells in later tests.
    CMapMeta::CellExpandSize = 0;
}

TEST(MapMeta, CountsTheCellsThatARectangleTouches) {
    const CMapMeta map(nullptr, 32, 32, 2, 10, 8);
    // Cells are 32 x 32, so 0 to 100 touches cells 0 to 3 on both axes: 4 * 4 * 2 layers = 32.
    EXPECT_EQ(map.renderBath(nullptr, 0, 0, 100, 100), 32);
    // Starts in the last column, 300 / 32 = 9. The huge width must stop at the map's edge and not
    // overflow: one cell in two layers.
    EXPECT_EQ(map.renderBath(nullptr, 300, 0, 0xFFFFFFFF, 0), 2);
    EXPECT_EQ(map.getCellRegion(-10, -10, 20, 20), (CMapMeta::CellRange{0, 0, 0, 0}));
    EXPECT_EQ(map.getCellRegion(31.2f, 0, 0, 9000), (CMapMeta::CellRange{1, 0, 1, 7}));

    // Cells without a width, or a grid without cells, must give 0 and not divide by it.
    EXPECT_EQ(CMapMeta(nullptr, 0, 32, 1, 10, 8).renderBath(nullptr, 0, 0, 100, 100), 0);
    EXPECT_EQ(CMapMeta(nullptr, 32, 32, 1, 0, 0).renderBath(nullptr, 0, 0, 100, 100), 0);
}

TEST(MapMeta, AMapWithoutRowsRendersNothingAtOnce) {
    // The editor's output may give one side of the grid as 0 and the other side and the layers as large as it likes.
    const CMapMeta map(nullptr, 1, 1, 65535, 65535, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(map.renderBath(nullptr, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace vl
