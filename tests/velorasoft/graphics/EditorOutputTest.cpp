/*
 * Checks the loaders that turn an editor's project into sets of images, sprites, maps and worlds,
 * from XML text and from a binary form. One project is spelled in both forms, and the BothForms
 * tests run once on each with the same expectations, so a change to one spelling needs the
 * matching change in the other. The remaining tests feed a single loader what the shared project
 * leaves out: earlier binary versions, truncated or altered bytes, values out of range, and the
 * text formats of lists. The last test does the same for a separate binary animation file.
 */
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/io/InputStream.h"
#include "velorasoft/graphics/editor/BINOutputLoader.h"
#include "velorasoft/graphics/editor/XMLOutputLoader.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/sprite/AnimInfo.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace vl {
namespace {

using rig::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Some entries are here to be dropped: the first unit_sprite shares index 1 with the next, which
// replaces it; frame 0 has a data_size of 0 and frame 1 of 1, so their 9s are not read; and the 99
// is a third value in a map two cells wide. Names and appended lines carry their length first, as
// in "4,walk,". Clip 0, collision part 0 and layer 0 are left out and have to come back as
// defaults.
constexpr const char* kProjectXml = R"(<project>
  <IMAGE_TYPE>png</IMAGE_TYPE><IMAGE_GROUP>true</IMAGE_GROUP>
  <resource>
    <images index="1" name="art" size="2" all_width="300" all_height="200" total_split="128">
      <ImageInfo>png24</ImageInfo><clip index="1" x="1" y="2" width="30" height="10" data="d"/>
    </images>
    <sprite index="2" name="hero" images_name="art" complexMode="True" scene_part_count="1" scene_frame_count="2"
            cd_part_count="1" cd_frame_count="1" animate_count="1">
      <Append data="7,scale=2,3,a=b,"/>
      <scene_part index="0" tile="1" x="-3" y="4" z="5" trans="1" alpha="0.5" rotate="90" scaleX="2" scaleY="3"
                  anchorX="6" anchorY="7"/>
      <scene_frame index="0" data_size="0" data="9"/><scene_frame index="1" data_size="1" data="0,9"/>
      <cd_part index="0" mask="3" x1="-1" y1="2" width="8" height="9"/><cd_frame index="0" data_size="1" data="0"/>
      <frames names="4,walk," counts="2" animates="{1,0}," cd_map="{0,1}," cd_atk="{2,3}," cd_def="{4,5},"
              cd_ext="{6,7}," alpha="{1,0.25},"/>
    </sprite>
    <map index="3" name="ground" images_name="art" xcount="2" ycount="1" cellw="32" cellh="16" layer_count="2"
         cd_part_count="2">
      <cd_part index="1" mask="2" x1="9" y1="4" x2="5" y2="6" width="7" height="8"/>
      <layer index="1" tile_matrix="{1,2,99}," flip_matrix="{3,4}," flag_matrix="{5,6},"/>
    </map>
  </resource>
  <level>
    <world index="4" name="town" grid_x_count="2" grid_y_count="3" grid_w="8" grid_h="9" width="16" height="27"
           data="w" terrain="1,2,3,4,5,6">
      <unit_sprite index="1" spr_name="old"/>
      <unit_sprite index="1" spr_name="s" id="hero" images="art" animate_id="2" frame_id="3" x="4" y="5" priority="6"
                   spr_data="sd"/>
      <unit_map index="2" map_name="m" id="ground" images="art" x="3" y="4" priority="5" data="md"/>
      <unit_image index="3" img_name="i" id="art" tile_id="1" anchor="C_C" trans="MR_90" x="7" y="8" priority="9"
                  img_data="id"/>
      <waypoint index="4" x="5" y="6" path_data="pd"/>
      <region index="5" x="6" y="7" width="8" height="9" region_data="rd"/>
      <event index="6" id="5" event_name="e" event_file="ef" x="7" y="8" event_data="ed"/>
    </world>
  </level>
</project>)";

// The version is byte-swapped before it is written, so its bytes stand in the opposite order to
// those of the other integers.
Bytes binaryHead(uint32_t version) {
    return Bytes().raw("TSFS").s32({__builtin_bswap32(version)}).s64(0).u8(1).u8(0).str("png");
}

/// The same project, with the fields that the version has.
std::string projectBinary(uint32_t version) {
    const bool floats = version >= 0x02000000;
    Bytes b = binaryHead(version);

    b.raw("TSIM").s32({1, 1}).str("art").s32({2}).u8(0).u8(1).s32({1, 2, 30, 10}).str("d");
    // The full width, full height and split size exist from 0x01000002 on. Before that nothing
    // stands in their place, so a reader that expected them would take the next fields for them.
    b.str("png").u8(0).str("png24").raw(version > 0x01000001 ? Bytes().s32({300, 200, 128}) : Bytes()).str("");

    // The byte for complexMode exists from 0x01000001 on.
    b.raw("TSXX").s32({1, 2}).str("hero").str("art").raw(version > 0x01000000 ? "\1" : "");
    b.s32({1})
        .raw(floats ? Bytes().f32({-3, 4, 5}) : Bytes().s16({-3, 4, 5}))
        .s32({1})
        .u8(1)
        .f32({0.5, 90, 2, 3, 6, 7});
    // Two frames, the first with 0 parts and the second with 1, followed by the part's number.
    b.s32({2, 0, 1}).s16({0});
    b.s32({1, 3}).raw(floats ? Bytes().f32({-1, 2, 8, 9}) : Bytes().s16({-1, 2, 8, 9})).s32({1, 1}).s16({0});
    // The XML lists each property for all frames, while here the values go frame by frame: frame 0
    // is animation 1 with collision frames 0, 2, 4, 6 and alpha 1, and frame 1 is 0 with 1, 3, 5,
    // 7 and alpha 0.25.
    b.s32({1}).str("walk").s32({2}).s16({1, 0, 2, 4, 6}).f32({1}).str("").s16({0, 1, 3, 5, 7}).f32({0.25}).str("");
    // Appended lines are separated by a newline here, not preceded by their lengths.
    b.str("scale=2\na=b");

    b.raw("TSMP").s32({1, 3}).str("ground").str("art").s32({2, 1, 32, 16, 2});
    // The first 32 zero bytes are collision part 0, eight integers, and the 24 are layer 0: two
    // cells of three integers each. Layer 1 goes cell by cell as tile, flip and flag, so 1, 3, 5
    // and then 2, 4, 6.
    b.s32({2}).zeros(32).s32({1, 2, 9, 4, 5, 6, 7, 8}).zeros(24).s32({1, 3, 5, 2, 4, 6}).str("");

    b.raw("TSWD").s32({1, 4}).str("town").s32({2, 3, 8, 9, 16, 27}).s32({1, 2, 3, 4, 5, 6});
    b.s32({1, 1}).str("s").str("hero").str("art").s32({2, 3, 4, 5, 6}).str("sd");
    b.s32({1, 2}).str("m").str("ground").str("art").s32({3, 4, 5}).str("md");
    // The last two numbers, 4 and 5, are the anchor and the transform that the XML names C_C and
    // MR_90.
    b.s32({1, 3}).str("i").str("art").s32({1, 7, 8, 9, 4, 5}).str("id");
    b.s32({1, 4, 5, 6}).str("pd").s32({2, 4, 4});
    b.s32({1, 5, 6, 7, 8, 9}).str("rd");
    // The id takes 64 bits in the file and is cut to its low 32 when read, so 4294967301 has to
    // arrive as 5.
    b.s32({1, 6}).s64((int64_t{1} << 32) + 5).str("e").str("ef").s32({7, 8}).str("ed");
    return b.str("w");
}

// The stream ends with this function, so the loader has to read all that it needs while it is
// constructed.
std::unique_ptr<BINOutputLoader> readBinary(const std::string& bytes) {
    ByteArrayInputStream stream(asBytes(bytes));
    return std::make_unique<BINOutputLoader>(&stream, "a/out.bin");
}

// The parsed tree lives until the end of the return statement. The loader must therefore copy what
// it keeps and hold no pointer to a node.
XMLOutputLoader readXml(const std::string& content) {
    return {XMLNode::parseFromText("<project>" + content + "</project>").get(), "a/out.xml"};
}

// Writes both forms of the project and loads the one that the parameter names. Sharing the tests
// is what proves that the two loaders agree.
class BothForms : public rig::GraphicsTest, public testing::WithParamInterface<const char*> {
protected:
    BothForms() {
        package.write("out.xml", kProjectXml);
        package.write("out.bin", projectBinary(0x02000000));
        resource = studio.addResource(std::string("res://out.") + GetParam(), false);
    }

    CellResource* resource;
};

INSTANTIATE_TEST_SUITE_P(EditorOutput, BothForms, testing::Values("xml", "bin"));

TEST_P(BothForms, ImagesAndSprites) {
    const ImagesSet& images = *resource->getSetImages("art");
    // Clip 0 is the default one, because the size of 2 makes room for a clip that the project does
    // not give.
    EXPECT_THAT(images.clips, ElementsAre(ImagesSet::Clip{}, ImagesSet::Clip{1, 2, 30, 10, "d"}));
    EXPECT_EQ(std::tie(images.index, images.fileType, images.imageInfo, images.tile, images.group),
              std::tuple(1, "png", "png24", false, true));
    EXPECT_EQ(std::tie(images.fullWidth, images.fullHeight, images.splitSize), std::tuple(300, 200, 128));

    const SpriteSet& sprite = *resource->getSetSprite("art", "hero");
    EXPECT_TRUE(sprite.complexMode);
    EXPECT_THAT(sprite.parts, ElementsAre(SpriteSet::Part{-3, 4, 5, 1, 1, 0.5, 90, 2, 3, 6, 7}));
    EXPECT_THAT(sprite.frames, ElementsAre(IsEmpty(), ElementsAre(0)));
    EXPECT_THAT(sprite.animations,
                ElementsAre(SpriteSet::Animation{"walk", {{1, {0, 2, 4, 6}, 1, ""}, {0, {1, 3, 5, 7}, 0.25, ""}}}));
    EXPECT_THAT(sprite.appendLines, ElementsAre("scale=2", "a=b"));
    EXPECT_EQ(sprite.getPartX(0, 0, 0), -3);

    CCD box;
    EXPECT_TRUE(resource->getSpriteMeta("hero")->getFrameCD(0, 0, CD_MAP, 0, box));
    // The far corner of a collision box is inclusive: -1 + 8 - 1 = 6 and 2 + 9 - 1 = 10.
    EXPECT_EQ(box, (CCD{CCD::kBox, 3, -1, 2, 6, 10}));
    EXPECT_TRUE(resource->getSpriteMeta("hero")->getVisibleBounds(0, box));
    // Turned by trans 1, the tile is 10 wide and 30 high from (-3, 4). The far corner is exclusive
    // here, unlike that of the collision box: -3 + 10 = 7 and 4 + 30 = 34.
    EXPECT_EQ(box, (CCD{CCD::kBox, 3, -3, 4, 7, 34})) << "The 30 x 10 tile lies on its side.";
}

TEST_P(BothForms, Maps) {
    const CMapMeta& map = *resource->getMapMeta("art", "ground");
    EXPECT_EQ(std::tuple(map.getLayerCount(), map.getWidthPixel(), map.getHeighPixel()), std::tuple(2, 64, 16));
    // The arguments are layer, column and row, so this is the second cell of layer 1.
    EXPECT_EQ(std::tuple(map.getTile(1, 1, 0), map.getFlip(1, 1, 0), map.getFlag(1, 1, 0)), std::tuple(2, 4, 6));
    EXPECT_EQ(map.getTile(0, 1, 0), 0);
    EXPECT_EQ(map.getBlockTypes()[0].type, CCD::kLine);
    // The file gives x1 = 9 and x2 = 5; the box comes back with its corners in order, from (5, 4)
    // to (9, 6).
    EXPECT_EQ(map.getBlockTypes()[1], (CCD{CCD::kBox, 2, 5, 4, 9, 6}));
}

TEST_P(BothForms, Worlds) {
    // A copy, since the test changes the terrain below and the set belongs to the resource.
    WorldSet world = *resource->getSetWorld("town");
    EXPECT_EQ(std::tie(world.gridWidth, world.gridHeight, world.width, world.height, world.data),
              std::tuple(8, 9, 16, 27, "w"));
    EXPECT_THAT(world.sprites, ElementsAre(Pair(1, WorldObjectSprite{1, "s", "hero", "art", 2, 3, 4, 5, 6, "sd"})));
    EXPECT_THAT(world.maps, ElementsAre(Pair(2, WorldObjectMap{2, "m", "ground", "art", 3, 4, 5, "md"})));
    EXPECT_THAT(world.images, ElementsAre(Pair(3, WorldObjectImage{3, "i", "art", 1, 4, 5, 7, 8, 9, "id"})));
    EXPECT_THAT(world.waypoints, ElementsAre(Pair(4, WorldObjectWaypoint{4, 5, 6, "pd", {}})));
    EXPECT_THAT(world.regions, ElementsAre(Pair(5, WorldObjectRegion{5, 6, 7, 8, 9, "rd"})));
    EXPECT_THAT(world.events, ElementsAre(Pair(6, WorldObjectEvent{6, 5, "e", "ef", 7, 8, "ed"})));

    // Set without a value, the cell in column 1, row 0 turns from 4 to -1. The next call names
    // column 2 of a world two columns wide and has to be ignored.
    world.setTerrainCell(1, 0);
    world.setTerrainCell(2, 0);
    EXPECT_THAT(world.terrain, ElementsAre(ElementsAre(1, 2, 3), ElementsAre(-1, 5, 6)));
    EXPECT_EQ(world.getTerrainCell(0, 2), 3);
    // Row 3 is past the three rows, and reading there gives -1 instead of running off the column.
    EXPECT_EQ(world.getTerrainCell(0, 3), -1);
}

TEST(BinaryOutput, TheVersionGatesThreeGroupsOfFields) {
    // Each case holds the version and the expected complexMode, split size and anchorX. The
    // versions stand on both sides of each gate, such as 0x01000001 and 0x01000002 for the split
    // size.
    const std::tuple<uint32_t, bool, int, float> cases[] = {
        {0x01000000, false, 0, 0}, {0x01000001, true, 0, 0}, {0x01000002, true, 128, 0}, {0x02000000, true, 128, 6}};
    for (const auto& [version, complexMode, splitSize, anchorX] : cases) {
        SCOPED_TRACE(version);
        const auto loader = readBinary(projectBinary(version));
        ASSERT_TRUE(loader->isValid());
        const SpriteSet& sprite = *loader->getSpriteSets().at("art").at("hero");
        EXPECT_EQ(loader->getImagesSets().at("art")->splitSize, splitSize);
        EXPECT_EQ(std::tie(sprite.complexMode, sprite.parts[0].x, sprite.parts[0].anchorX),
                  std::tuple(complexMode, -3, anchorX));
        // The anchors 6 and 7 are in the bytes of every version, but before 0x02000000 they have
        // to come out as 0. That this part, which follows them, reads correctly shows that their
        // bytes were still consumed.
        EXPECT_THAT(sprite.collisionParts, ElementsAre(SpriteSet::CollisionPart{3, -1, 2, 8, 9}));
    }
}

TEST(BinaryOutput, EveryTruncationIsRejectedAndNoDamagedCountGetsOutOfHand) {
    const std::string whole = projectBinary(0x02000000);
    for (size_t at = 0; at < whole.size(); ++at) {
        // Each shorter prefix of the file has to be refused, even one that lacks a single byte.
        EXPECT_FALSE(readBinary(whole.substr(0, at))->isValid()) << at;
        for (const int64_t count : {-1, 0x7FFFFFFF, 60000}) {
            // Overwrites four bytes at each offset in turn, so every count in the file is at some
            // point negative, huge, or plausible but too large. Near the end the text grows by up
            // to three bytes, as replace stops at the end of the old text.
            const auto loader = readBinary(std::string(whole).replace(at, 4, Bytes().s32({count})));
            // Changed bytes may still form a valid file, for instance when they fall on a
            // coordinate. A refused file must leave no image sets behind.
            EXPECT_TRUE(loader->isValid() || loader->getImagesSets().empty()) << at;
        }
    }
    // The loaders above are gone by now, so any set still counted here would have leaked,
    // including those of files refused halfway.
    EXPECT_EQ(g_TotalSetObjectCount, 0);

    Bytes vastMap = binaryHead(0x02000000).raw("TSIM").s32({0}).raw("TSSP").s32({0}).raw("TSMP").s32({1, 0});
    // 60000 x 60000 cells are 3,600,000,000, more than a signed 32-bit integer holds, and there
    // are 60000 layers of them. The few bytes that follow cannot fill them, so the file has to be
    // refused before memory is taken for the cells.
    EXPECT_FALSE(readBinary(vastMap.str("").str("").s32({60000, 60000, 1, 1, 60000, 0}).zeros(99))->isValid());
}

// The document is read in order, so a default counts for the sets after it and "early" gets none.
TEST(XmlOutput, DefaultsApplyOnlyToLaterSetsThatNameNoneOfTheirOwn) {
    const XMLOutputLoader loader = readXml(R"(<resource><images name="early"/></resource>
        <IMAGE_TYPE>png</IMAGE_TYPE><IMAGE_TILE>true</IMAGE_TILE><IMAGE_GROUP>true</IMAGE_GROUP><resource>
        <images name="late"/><images name="both" output_file="jpg" output_type="tile_group"/>
        <images name="neither" output_type="other"/></resource>)");
    auto kindOf = [&](const char* name) {
        const ImagesSet& set = *loader.getImagesSets().at(name);
        return std::tuple(set.fileType, set.tile, set.group);
    };
    EXPECT_EQ(kindOf("early"), std::tuple("", false, false));
    EXPECT_EQ(kindOf("late"), std::tuple("png", true, true));
    // An output_type of its own replaces the tile and group defaults together: "tile_group" sets
    // tile and leaves group false although the default is true.
    EXPECT_EQ(kindOf("both"), std::tuple("jpg", true, false));
    // An unknown output_type still counts as named, so the tile and group defaults do not apply,
    // while the file type, which is not named, falls back to png.
    EXPECT_EQ(kindOf("neither"), std::tuple("png", false, false));
}

TEST(XmlOutput, WhatIsOutOfRangeIsSkippedAndWhatIsMissingIsZero) {
    const XMLOutputLoader loader = readXml(R"(<resource>
        <images name="negative" size="-3"><clip index="0"/></images><images name="absurd" size="2000000000"/>
        <map name="vast" xcount="60000" ycount="60000" layer_count="9"><layer index="0" tile_matrix="{1},"/></map>
        <map name="short" xcount="2" ycount="2" layer_count="1" cd_part_count="9">
          <layer index="0" tile_matrix="{7},"/><layer index="1"/><cd_part index="8" mask="1"/><cd_part index="-1"/></map>
        <sprite name="s" scene_frame_count="1" animate_count="2"><scene_part index="0"/>
          <scene_frame index="0" data_size="2" data="5"/><frames names="x," counts="2" animates="{4},"/></sprite>
      </resource><level>
        <world name="w" grid_x_count="1" grid_y_count="2" terrain="3"><waypoint_link start="1" end="2"/>
          <waypoint index="1"/><waypoint index="2"/><waypoint_link start="1" end="9"/><waypoint_link start="8" end="1"/>
        </world><world name="vast" grid_x_count="60000" grid_y_count="60000"/></level>)");

    EXPECT_THAT(loader.getImagesSets().at("negative")->clips, IsEmpty());
    EXPECT_THAT(loader.getImagesSets().at("absurd")->clips, IsEmpty());
    // A map whose cells cannot be taken comes out with no width at all, not with a width that has
    // no cells behind it.
    EXPECT_EQ(loader.createMapFromSet(*loader.getMapSets().at("").at("vast"), nullptr)->getWidthBlock(), 0);

    const auto map = loader.createMapFromSet(*loader.getMapSets().at("").at("short"), nullptr);
    // The single 7 fills the first of the four cells and the others read 0. Layer 1 is past the
    // layer_count of 1 and is skipped.
    EXPECT_EQ(std::tuple(map->getTile(0, 0, 0), map->getTile(0, 1, 0), map->getTile(0, 1, 1)), std::tuple(7, 0, 0));

    const SpriteSet& sprite = *loader.getSpriteSets().at("").at("s");
    // A data_size of 2 with one value given fills the second place with 0.
    EXPECT_THAT(sprite.frames, ElementsAre(ElementsAre(5, 0)));
    EXPECT_THAT(sprite.animations,
                ElementsAre(SpriteSet::Animation{"", {{4, {}, 0, ""}, {0, {}, 0, ""}}}, SpriteSet::Animation{}));

    const WorldSet& world = *loader.getWorldSets().at("w");
    EXPECT_THAT(world.terrain, ElementsAre(ElementsAre(3, 0)));
    EXPECT_EQ(world.waypoints.size(), 2u);
    // The first link stands before the waypoints it joins and is still made, so links are resolved
    // after the waypoints are read. Those that name 9 or 8 are dropped, and no waypoint is created
    // for them.
    EXPECT_THAT(world.waypoints.at(1).links, ElementsAre(2));
    EXPECT_THAT(loader.getWorldSets().at("vast")->terrain, IsEmpty());
}

// Cells are granted according to the text that spells them, not to the counts in the attributes.
// The empty map gets none, while the one that writes all 65535 x 8 = 524,280 cells gets every one,
// so the limit does not turn away large maps that are really there.
TEST(XmlOutput, ATinyDocumentCannotDeclareHalfAMillionCells) {
    const std::string map = R"(<resource><map name="m" xcount="65535" ycount="8" layer_count="1">)";
    EXPECT_THAT(readXml(map + "</map></resource>").getMapSets().at("").at("m")->cells, IsEmpty());

    std::string rows;
    for (int y = 0; y < 8; ++y) {
        std::string row = "{";
        for (int x = 0; x < 65535; ++x) {
            // Two characters a cell make about a million characters of text for the layer.
            row += "7,";
        }
        rows += row + "},";
    }
    const XMLOutputLoader spelt = readXml(map + "<layer index='0' tile_matrix='" + rows + "'/></map></resource>");
    const MapSet& cells = *spelt.getMapSets().at("").at("m");
    EXPECT_EQ(cells.cells.size(), 65535u * 8);
    EXPECT_EQ(cells.cells.back().tile, 7);
}

TEST(XmlOutput, ListTexts) {
    EXPECT_THAT(getArray2D("{7,8},\n{9},"), ElementsAre("7,8", "9"));
    // A row ends at a brace followed by a comma. The last row here has no comma after it and
    // therefore keeps its brace.
    EXPECT_THAT(getArray2D("{1,2},{3,4}"), ElementsAre("1,2", "3,4}"));
    // The number before each item is its length, so "a,c" can hold a comma and a length of 0 gives
    // an empty item.
    EXPECT_THAT(getArray1D("3,a,c,0,,2,de,"), ElementsAre("a,c", "", "de"));
}

using AnimInfoTest = rig::GraphicsTest;

TEST_F(AnimInfoTest, ReadsItsThreeSectionsAndRefusesAShortFile) {
    using velora::AnimInfo;
    Bytes bytes = Bytes().zeros(4).s16({1, 0x1234, -1, 3, 4});
    // Each section starts with four bytes that are zero here and a count. The frame section has
    // one frame of two cuts with four numbers each, and the act section has an act of no frames
    // and an act of two.
    const std::string whole = bytes.zeros(4).s16({1, 2, 0, 5, -6, 7, 0, 0, 0, 9}).zeros(4).s16({2, 0, 2, 0, 0});
    package.write("a.anim", whole);

    const AnimInfo* info = AnimInfo::animInfoWithFile("a.anim");
    ASSERT_TRUE(info);
    EXPECT_THAT(info->getModules(), ElementsAre(engine::Rect(4660, -1, 3, 4)));
    // The fourth number of a cut is translated and not stored as it is: 7 becomes 4, and the 9 of
    // the second cut gives the default.
    EXPECT_THAT(info->getFrames(), ElementsAre(ElementsAre(AnimInfo::Cut{0, 5, -6, 4}, AnimInfo::Cut{})));
    EXPECT_THAT(info->getActs(), ElementsAre(IsEmpty(), ElementsAre(0, 0)));

    // One file lacks its last byte and the other declares -1 modules. Both have to give null, not
    // an object that is filled in part.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 1), std::string(Bytes().zeros(4).s16({-1}))}) {
        package.write("bad.anim", damaged);
        EXPECT_FALSE(AnimInfo::animInfoWithFile("bad.anim"));
    }
    EXPECT_FALSE(AnimInfo::animInfoWithFile("missing.anim"));
}

}  // namespace
}  // namespace vl
