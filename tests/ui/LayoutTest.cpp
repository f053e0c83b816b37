/*
 * Builds a small stage for layout tests: generated pictures and an atlas are mounted as files, and
 * a flipped layer holds what is shown. A test passes shorthand elements to open(), which has
 * write() expand them to full XML and mount it, then decodes that file and hangs the result on the
 * layer. The pictures and the atlas are mounted in the constructor, so they are in place before a
 * test opens its first layout.
 */
#include "tests/ui/LayoutTest.h"

#include <regex>

#include "platform/engine/scene/Director.h"
#include "tests/support/framework/MountedFiles.h"

namespace rig {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// The clips, at x 0 and x 20 and each 20 wide, must match the two halves of the 40 x 20 pictures
// that the constructor paints.
constexpr const char* kAtlas = R"(<editor><resource>
  <images name="icons" output_file="png" size="2">
    <clip index="0" x="0" y="0" width="20" height="20"/><clip index="1" x="20" y="0" width="20" height="20"/>
  </images>
  <images name="more" output_file="png" size="2">
    <clip index="0" x="0" y="0" width="20" height="20"/><clip index="1" x="20" y="0" width="20" height="20"/>
  </images>
  <sprite name="blink" images_name="icons" scene_part_count="1" scene_frame_count="1" animate_count="1">
    <scene_part index="0" tile="1" x="-10" y="-10" alpha="1" scaleX="1" scaleY="1"/>
    <scene_frame index="0" data_size="1" data="0"/>
    <frames names="2,on," counts="5" animates="{0,0,0,0,0}," alpha="{1,1,1,1,1},"/>
  </sprite>
</resource></editor>)";

}  // namespace

LayoutTest::LayoutTest(engine::Size screen) : ScreenTest(screen), layer(show(ui::VLFormBase::create())) {
    engine::Director::instance().setViewPort(960, 640, engine::Director::kViewLetterbox, 1);
    // With the shift by 640 below, a child at y 100 lands at 640 - 100 = 540, the same conversion
    // as at().
    layer->setScaleY(-1);
    layer->setPositionY(640);

    writePicture("red.png", 20, 20, [](int, int) { return kOpaque | kRed; });
    writePicture("green.png", 20, 20, [](int, int) { return kOpaque | kGreen; });
    for (const char* set : {"icons.png", "more.png"}) {
        writePicture(set, 40, 20, [](int x, int) { return kOpaque | (x < 20 ? kRed : kGreen); });
    }
    mountFiles({{"ui_edit/res/atlas.xml", kAtlas}});
}

LayoutTest::~LayoutTest() {
    close(layer);
    ui::UEEditDecode::destoryInstance();
}

void LayoutTest::write(const std::string& name, const std::string& elements, const std::string& anchor) {
    std::string xml =
        "<UERoot name='root' ON AT(0 0 400 300) uiAnchor='" + anchor + "'><childs>" + elements + "</childs></UERoot>";
    // Only a UE right after < or </ gets the package prefix, so attribute values keep theirs.
    xml = std::regex_replace(xml, std::regex("(</?)UE"), "$1com.vista2d.studio.ui.edit.gui.UE");
    xml = std::regex_replace(xml, std::regex(" ON\\b"), " visible='true' lock='' enable='true' enable_childs='true'");
    // Takes whole, unsigned numbers parted by single spaces: AT(0 0 400 300) becomes x='0' y='0'
    // width='400' height='300'. Anything else stays as written.
    xml =
        std::regex_replace(xml, std::regex(R"(AT\((\d+) (\d+) (\d+) (\d+)\))"), "x='$1' y='$2' width='$3' height='$4'");
    mountFiles({{"ui_edit/" + name, xml}});
}

void LayoutTest::writePicture(const std::string& name, int width, int height,
                              const std::function<uint32_t(int, int)>& color) {
    desktop::Screenshot picture{width, height, {}};
    // Goes row by row: at width 40, i = 45 is x 5, y 1.
    for (int i = 0; i < width * height; ++i) {
        const auto pixel = engine::Color4B::fromARGB(color(i % width, i / width));
        picture.pixels.insert(picture.pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
    const std::string path = "ui_edit/res/" + name;
    // A failed save ends only this function, before the mount; the caller runs on.
    ASSERT_TRUE(picture.save(package.path(path)));
    mountFiles({{path, package.read(path)}});
}

ui::UESurfaceNode* LayoutTest::open(const std::string& elements, const std::string& anchor) {
    // Counts up first, so a test's layouts are screen1, screen2 and so on, and none replaces
    // another.
    const std::string name = "screen" + std::to_string(++layoutCount_) + ".gui.xml";
    write(name, elements, anchor);
    return add(decoder.createFromFile(name));
}

void LayoutTest::close(engine::Node* node) {
    node->removeFromParent();
    frames();
}

}  // namespace rig
