/*
 * Opens layouts through the decoder and checks the screens it makes: their place on the display,
 * the lookup of components by name and kind, embedded files, copies, ids and backdrops. Most tests
 * pass a fragment of layout to open, which yields a surface, and then ask that surface or the
 * decoder for what was built. The decoder also keeps a current screen and hands out ids, so the
 * order in which screens are opened and closed matters to what a test expects. Closing is
 * completed only as frames pass, which is why frames often comes before a check.
 */
#include "tests/ui/LayoutTest.h"

namespace {

using namespace ui;
using testing::ElementsAre;

using DecoderTest = rig::LayoutTest;

struct WideScreenTest : rig::LayoutTest {
    // A height of 720 shows 640 units, a scale of 1.125, so the width is 1280 / 1.125 = 1137.78
    // units.
    WideScreenTest() : LayoutTest({1280, 720}) {}
};

TEST_F(WideScreenTest, AScreenSpansTheDisplayAndItsRootSitsAtItsAnchor) {
    // The root is 400 by 300. The right edge therefore puts it at 1137.78 - 400 = 737.78, the
    // bottom at 640 - 300 = 340, and the middle at half of each. An unknown anchor gives the
    // middle both ways.
    const std::pair<const char*, engine::Point> cases[] = {
        {"TOP_LEFT", {0, 0}},      {"TOP_HCENTER", {368.89, 0}},    {"VCENTER_RIGHT", {737.78, 170}},
        {"BOTTOM_LEFT", {0, 340}}, {"BOTTOM_RIGHT", {737.78, 340}}, {"nonsense", {368.89, 170}},
    };
    for (const auto& [anchor, position] : cases) {
        const UESurfaceNode* surface = open("", anchor);
        EXPECT_NEAR(surface->getContentSize().width, 1137.78, 0.01);
        EXPECT_NEAR(surface->getContentSize().height, 640, 0.01);
        // The screen is wider than 960 by 177.78, and half of that lies to the left of the origin.
        EXPECT_LT(surface->getPosition().distanceTo({-88.89, 0}), 0.01);
        EXPECT_LT(surface->getMainRoot()->getPosition().distanceTo(position), 0.01) << anchor;
    }
    EXPECT_TRUE(UEEditDecode::isDirectinalViewPt());

    // The box fills the last 20 units of the root in both directions. Scaled by 1.125 it starts at
    // about (1257, 697) and ends at the display's corner, so the pixel (1275, 715) is inside it.
    open("<UEImageBox ON AT(380 280 20 20)><layout style='IMAGE_STYLE_BACK_4' img='red.png'/></UEImageBox>",
         "BOTTOM_RIGHT");
    EXPECT_EQ(screenshot().at(1275, 715), rig::kRed);

    decoder.setEnableUiAnchor(false);
    EXPECT_EQ(open("", "CENTER")->getMainRoot()->getPosition(), engine::Point());
}

TEST_F(DecoderTest, ComponentsAreFoundByNameAndKind) {
    UESurfaceNode* surface = open(R"(
        <UECanvas name='twin' ON><childs><UELabel name='twin' ON/><UEButton name='ditu_3' ON/></childs></UECanvas>
        <UEButton name='bg_ditu' ON/><UEToggleButton name='tab' ON/><UEImageBox name='dalu' ON/>
        <UEGauge name='bar' ON/><UECheckBox name='tick' ON/><UETextInput name='input' ON AT(0 0 90 30)/>
        <UETextBox name='box' ON AT(0 0 90 30)/><UELabel name='label' ON/>)");
    // A canvas and a label share this name, and the lookup by kind still finds the canvas.
    EXPECT_TRUE(surface->getUECanvas("twin"));
    EXPECT_TRUE(dynamic_cast<UEPPixelButton*>(surface->getUEButton("ditu_3")));
    // The name decides the class: "ditu_3" gives a pixel button, while "bg_ditu", with the same
    // word at its end, gives a plain one.
    EXPECT_FALSE(surface->find<UEPPixelButton>("bg_ditu"));
    EXPECT_TRUE(dynamic_cast<UEMapNode*>(surface->getUEImageBox("dalu")));
    EXPECT_FALSE(surface->getUEButton("tab"));
    EXPECT_FALSE(surface->getUELabel("bar"));
    EXPECT_EQ(surface->getUERoot("root"), surface->getMainRoot());
    // A pixel button counts as a button here, and "bg_ditu" comes first although "ditu_3" stands
    // earlier in the layout.
    EXPECT_THAT(surface->getTypeNodes("UEPButton"),
                ElementsAre(surface->getUENode("bg_ditu"), surface->getUENode("ditu_3")));

    for (const char* name : {"bg_ditu", "tab", "bar", "tick", "input", "box", "label"}) {
        surface->setText(name, 42);
        EXPECT_EQ(surface->getText(name), "42") << name;
    }
    close(surface->getUENode("label"));
    // A closed component and one that never existed are treated alike: setters do nothing, the
    // text is empty and addTo refuses.
    for (const char* name : {"label", "absent"}) {
        surface->setText(name, "lost");
        surface->setShown(name, true);
        surface->setChecked(name, true);
        EXPECT_EQ(surface->getText(name), "");
        EXPECT_FALSE(surface->addTo(name, engine::Node::create()));
    }
}

TEST_F(DecoderTest, ASchemeGoesBeforeTheRootFolderAndBadLayoutsAreSurvived) {
    package.write("ui_edit/a.gui.xml",
                  "<com.vista2d.studio.ui.edit.gui.UECanvas><childs/>"
                  "</com.vista2d.studio.ui.edit.gui.UECanvas>");
    // The layout has no component in it, so a surface is made but it has no main root.
    UESurfaceNode* rootless = add(decoder.createFromFile("res://a.gui.xml"));
    EXPECT_EQ(rootless->getConfigXmlName(), "res://a.gui.xml");
    EXPECT_EQ(rootless->getConfigXmlPath(), "res://ui_edit/a.gui.xml");
    EXPECT_FALSE(rootless->getMainRoot());

    EXPECT_FALSE(decoder.createFromFile("res://absent.gui.xml"));
    EXPECT_EQ(decoder.getRoot(), "ui_edit");

    write("loop.gui.xml", "<UEFileNode name='again' ON fileName='loop.gui.xml'/>");
    // A layout that embeds itself is cut off at the file node, which stays without content instead
    // of loading for ever.
    EXPECT_FALSE(decoder.createFromFile("loop.gui.xml")->getUEFileNode("again")->getContent());
    decoder.preLoad("loop.gui.xml");
    decoder.preLoad("absent.gui.xml");
    frames();
    // The looping screen was never added to the scene and is gone after the frame, and the two
    // preloads leave no screen behind.
    EXPECT_THAT(decoder.getAllSurface(), ElementsAre(rootless));
}

TEST_F(DecoderTest, EmbeddedLayoutsKeepTheirNamesUpToAnInnerFileNode) {
    write("inner.gui.xml", "<UELabel name='deep' ON/>");
    write("row.gui.xml",
          "<UELabel name='before' ON/><UEFileNode name='inner' ON fileName='inner.gui.xml'/>"
          "<UELabel name='after' ON/>");
    const UESurfaceNode* surface = open(
        "<UEFileNode name='a' ON AT(0 0 1 1) fileName='row.gui.xml'/>"
        "<UEFileNode name='b' ON fileName='row.gui.xml'/>");
    UEPFileNode* first = surface->getUEFileNode("a");
    // The file node asks for a size of 1 by 1 but takes the width of the layout it embeds.
    EXPECT_EQ(first->getWidth(), 400);
    EXPECT_NE(first->getUELabel("before"), surface->getUEFileNode("b")->getUELabel("before"));
    EXPECT_EQ(UEEditDecode::getParentFileNode(first->getUELabel("before")), first);
    // Names declared before the inner file node belong to the node that embeds the row. From the
    // inner node on they belong to the screen, so "after" is found there and not in the first
    // node.
    EXPECT_FALSE(surface->getUENode("before"));
    EXPECT_FALSE(first->getUENode("after"));
    EXPECT_TRUE(surface->getUELabel("after"));
    EXPECT_TRUE(surface->getUEFileNode("inner")->getUELabel("deep"));
}

TEST_F(DecoderTest, CopiesAreTaggedBelongToTheirScreenAndTakeNoNames) {
    write("cell.gui.xml", "<UELabel name='price' ON/>");
    UESurfaceNode* surface = open(R"(<UECanvas name='row' ON><childs>
        <UEFileNode name='cell' ON fileName='cell.gui.xml'/><UELabel name='mz' ON text='Template'/></childs></UECanvas>)");
    const UESurfaceNode* later = open("");
    const auto rows = decoder.copyWithSurfaceMulti(surface, "row", 3);
    ASSERT_EQ(rows.size(), 3u);
    // Only the third copy is changed; the template's own text is checked below and must stay.
    Descendants(rows[2]).setText("mz", "Third");

    const UEPLabel* label = Descendants(rows[2]).getUELabel("mz");
    EXPECT_EQ(label->getText(), "Third");
    // Each copy's tag is its index, and its components carry it too, so the label in the third
    // copy has tag 2.
    EXPECT_EQ(label->getTag(), 2);
    EXPECT_EQ(label->getId(), surface->getId());
    EXPECT_EQ(surface->getText("mz"), "Template");
    EXPECT_TRUE(Descendants(rows[0]).getUEFileNode("cell")->getUELabel("price"));
    EXPECT_EQ(decoder.getCurSurface(), later);
    // This call gives the copy the id of the current screen, unlike the copies above, which carry
    // the id of the screen they came from.
    EXPECT_EQ(decoder.copyWithSurfaceId(surface->getId(), "row")->getId(), later->getId());
    EXPECT_FALSE(decoder.copyWithSurface(surface, "absent"));
    EXPECT_FALSE(decoder.addComponentToMap("stray", rows[0]));
}

TEST_F(DecoderTest, ClosedScreensAreAnnouncedAndGiveUpTheirIds) {
    struct Observer : UEDecodeListener, engine::Watchable, rig::Diary {
        void onCreateSurface(UESurfaceNode* surface) override { note("+" + std::to_string(surface->getId())); }
        void onDestorySurface(UESurfaceNode* surface) override { note("-" + std::to_string(surface->getId())); }
        void onTouchFromUEDecode(UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    } observer;
    decoder.addGlobalListener(&observer);
    const UESurfaceNode* first = open("");
    open("");
    open("");
    decoder.closeSurface(1);
    // No screen has the id 7, so this close is ignored and adds nothing to the observer's notes.
    decoder.closeSurface(7);
    frames();
    EXPECT_EQ(observer.take(), "+0 +1 +2 -1");

    // The id of the closed screen is free again and is the first to be given out.
    EXPECT_EQ(open("")->getId(), 1);
    decoder.closeCurSurface();
    // The current screen changes at once, before any frame passes; closing the new screen leads
    // back to the one with id 2.
    EXPECT_EQ(decoder.getCurSurfaceId(), 2);
    frames(2);
    close(decoder.getCurSurface());
    EXPECT_EQ(observer.take(), "+1 -1 -2");
    EXPECT_EQ(decoder.getCurSurface(), first);
    // A name that is not found leaves no current screen at all, not the previous one.
    EXPECT_FALSE(decoder.setCurSurfaceWithName("absent"));
    EXPECT_FALSE(decoder.getCurSurface());
}

// The ids are kept apart from the screens, so that a screen is made in the same time however many are open.
TEST_F(DecoderTest, ANewScreenTakesTheLeastIdThatNoneHas) {
    std::vector<UESurfaceNode*> screens;
    for (int i = 0; i < 6; ++i) {
        screens.push_back(open(""));
    }
    // Closed out of order, so that the ids handed out again show the least one first and not the
    // one closed first or last. Screens 0, 2 and 3 remain, which leaves 1, 4 and 5, and then 6 as
    // a new id.
    for (const int id : {4, 1, 5}) {
        close(screens[id]);
    }
    frames(2);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(open("")->getId());
    }
    EXPECT_THAT(ids, ElementsAre(1, 4, 5, 6));
    EXPECT_EQ(decoder.getSurfaceWithId(4)->getId(), 4);
    EXPECT_EQ(decoder.getSurfaceWithId(7), nullptr);
}

TEST_F(DecoderTest, TheBackdropIsBlackOrTheSharedPicture) {
    open("<UECanvas ON AT(0 0 900 600)><layout style='COLOR' bgc='ff0000ff'/></UECanvas>");
    UESurfaceNode* surface = open("");
    surface->setBackBlack(true);
    // The point shows the blue canvas of the screen below until the backdrop of the upper screen
    // covers it.
    EXPECT_EQ(pixel(at(800, 500)), 0u);
    surface->setBackBlack(false);
    EXPECT_EQ(pixel(at(800, 500)), rig::kBlue);

    UESurfaceNode::setBackBlackImgPath("res://ui_edit/res/green.png");
    surface->setBackBlack(true);
    // Asking twice makes one backdrop: the single call with false below must bring the blue back.
    surface->setBackBlack(true);
    EXPECT_EQ(pixel(at(800, 500)), rig::kGreen);
    surface->setBackBlack(false);
    EXPECT_EQ(pixel(at(800, 500)), rig::kBlue);
    EXPECT_FALSE(surface->getIsBackBlack());

    // A picture that cannot be made gives the black, and the backdrop is there to take away again.
    UESurfaceNode::setBackBlackImgPath("res://ui_edit/res/missing.png");
    surface->setBackBlack(true);
    EXPECT_TRUE(surface->getIsBackBlack());
    EXPECT_EQ(pixel(at(800, 500)), 0u);
    surface->setBackBlack(false);
    EXPECT_EQ(pixel(at(800, 500)), rig::kBlue);
}

TEST_F(DecoderTest, ACanvasKeepsOrReplacesItsTextAndFades) {
    UEPCanvas* canvas = open("<UECanvas name='area' ON AT(0 0 101 41)/>")->getUECanvas("area");
    canvas->setCanvasAsLabel("one");
    auto* label = canvas->getChildByTag<engine::Label>(5);
    // With false first, an existing label takes just the new text and keeps its white colour.
    canvas->setCanvasAsLabel(false, "two", engine::kRed, false, 30, "song");
    EXPECT_EQ(text("area"), "two");
    EXPECT_EQ(label->getColor(), engine::kWhite);
    // The middle of 101 by 41 is rounded down to whole units, from (50.5, 20.5) to (50, 20).
    EXPECT_EQ(label->getPosition(), engine::Point(50, 20));

    // With true first, the label is made anew in red. The earlier pointer is not used again after
    // this call.
    canvas->setCanvasAsLabel(true, "three", engine::kRed, false, 30, "song");
    canvas->setCanvasAsTextBox("four", true);
    // One label with tag 5 and one text box with tag 6; a label left over from before would make
    // three.
    EXPECT_EQ(canvas->getChildrenCount(), 2);
    EXPECT_EQ(canvas->getChildByTag<engine::Label>(5)->getColor(), engine::kRed);
    EXPECT_TRUE(canvas->getChildByTag<engine::Label>(6)->isBordered());

    // The counter is an int, since a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int opacity = 0; opacity <= 255; ++opacity) {
        canvas->setOpacity(static_cast<uint8_t>(opacity));
        ASSERT_EQ(canvas->getOpacity(), opacity);
    }
}

}  // namespace
