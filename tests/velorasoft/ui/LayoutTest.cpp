/*
 * Reads the editor's XML layouts into component trees and checks the result by pixels, shown text,
 * boxes and touches. A test writes its elements in a short notation that write() expands; load()
 * reads them and puts the tree on the stage, and part() looks components up by name. Each test has
 * its own reader, so the pictures one test has cached do not reach the next. Layouts lie in ui,
 * and the pictures and atlases they name in ui/res.
 */
#include <limits>
#include <regex>
#include <utility>

#include "platform/engine/scene/HostEntry.h"
#include "tests/support/engine/Logged.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UECheckBox.h"
#include "velorasoft/uiedit/UEFileNode.h"
#include "velorasoft/uiedit/UEGauge.h"
#include "velorasoft/uiedit/UEImageBox.h"
#include "velorasoft/uiedit/UEScrollPan.h"
#include "velorasoft/uiedit/UETextBox.h"
#include "velorasoft/uiedit/UETextInput.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace {

using namespace vl_uiedit;

// Screenshots give red, green and blue without alpha. The colour attributes of a layout put alpha
// first, so this red is ffff0000 there.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

/// Two clips, red and green, and a sprite that shows one after the other.
constexpr const char* kAtlas = R"(<editor><resource>
  <images name="icons" output_file="png" size="2">
    <clip index="0" x="0" y="0" width="20" height="20"/><clip index="1" x="20" y="0" width="20" height="20"/>
  </images>
  <sprite name="blink" images_name="icons" scene_part_count="2" scene_frame_count="2" animate_count="1">
    <scene_part index="0" tile="0" x="-10" y="-10" alpha="1" scaleX="1" scaleY="1"/>
    <scene_part index="1" tile="1" x="-10" y="-10" alpha="1" scaleX="1" scaleY="1"/>
    <scene_frame index="0" data_size="1" data="0"/><scene_frame index="1" data_size="1" data="1"/>
    <frames names="2,on," counts="2" animates="{0,1}," cd_map="{0,0}," cd_atk="{0,0}," cd_def="{0,0},"
            cd_ext="{0,0}," alpha="{1,1},"/>
  </sprite>
</resource></editor>)";

struct LayoutTest : rig::StageTest {
    LayoutTest() {
        // The halves match the clips of the atlas: clip 0 is red, clip 1 green.
        writePicture("ui/res/icons.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
        package.write("ui/res/atlas.xml", kAtlas);
    }

    /// A layout of 400 x 300 around the elements. Class names are short, ON makes a component visible and enabled, and
    /// AT(x y width height) places it.
    void write(const std::string& name, const std::string& elements) {
        // The elements always go into a childs element under the root; a UERoot without one is
        // refused by the reader.
        std::string xml = "<UERoot ON AT(0 0 400 300)><childs>" + elements + "</childs></UERoot>";
        // Matches just after "<" or "</", so a "UE" in an attribute's value stays as it is.
        xml = std::regex_replace(xml, std::regex("(</?)UE"), "$1com.vista2d.studio.ui.edit.gui.UE");
        // The lock attribute, even empty, chooses the form in which enable and enable_childs are
        // read independently of each other.
        xml = std::regex_replace(xml, std::regex(" ON\\b"), " visible='true' lock='' enable='true' enable_childs='t'");
        // The pattern takes whole numbers without a sign; with anything else the text would stay
        // unexpanded.
        xml = std::regex_replace(xml, std::regex(R"(AT\((\d+) (\d+) (\d+) (\d+)\))"),
                                 "x='$1' y='$2' width='$3' height='$4'");
        package.write("ui/" + name, xml);
    }

    void load(const std::string& elements) {
        write("test.gui.xml", elements);
        // root is a plain pointer that the stage keeps alive, so it must not be used once the tree
        // has been removed.
        root = add(dynamic_cast<UEComponent*>(reader.createFromFile("test.gui.xml")));
    }

    template <class T = UEComponent>
    T* part(const std::string& name) const {
        // Searches the whole tree. The result is nullptr both when the name is missing and when
        // the component is of another type.
        return dynamic_cast<T*>(root->findChild(name, true));
    }

    UIEdit reader{"res://ui"};
    UEComponent* root = nullptr;
};

TEST_F(LayoutTest, EveryClassIsReadAndAnUnknownOneIsSkipped) {
    // The UEFileNode below reads this file while its own layout is being loaded, so it has to
    // exist first.
    write("row.gui.xml", "<UELabel name='inner' ON AT(0 0 150 30) text='Embedded' textColor='ffffff80'/>");
    load(R"(
      <UECanvas name='canvas' ON AT(0 0 400 300)><layout style='COLOR' bgc='ff304050' bdc='ffc0c0c0'/></UECanvas>
      <UEDial name='dial' ON><childs><UECanvas name='needle' ON/></childs></UEDial>
      <UEButton name='button' ON AT(10 10 110 36) text='Button' unfocusTextColor='ffffffff'>
        <layout style='COLOR' bgc='ff2060a0'/></UEButton>
      <UEToggleButton name='toggle' ON AT(130 10 110 36) text='Off' textDown='On' isChecked='true'
        unfocusTextColor='ffffffff'><layout_down style='COLOR' bgc='ff20a060'/></UEToggleButton>
      <UECheckBox name='check' ON AT(250 10 110 36) text='Check' textColor='ffffffff' checked='true' text_anchor='R_C'
        imageAtlasChecked='#atlas.xml|icons|1' imageAnchor='L_C'/>
      <UELabel name='label' ON AT(10 56 110 30) text='Label' textColor='ffffcc00' textFontSize='24' text_anchor='L_T'/>
      <UEGauge name='gauge' ON AT(130 56 230 30) text='60%' textColor='ffffffff' gaugeMax='10' gaugeValue='6'>
        <layout style='COLOR' bgc='ff101010'/><custom_layout_up style='COLOR' bgc='ffc03030'/></UEGauge>
      <UEImageBox name='image' ON AT(10 96 60 60) imagePath='icons.png' x_rotate='90' x_scaleX='100' x_scaleY='200'/>
      <UETextInput name='input' ON AT(80 96 130 30) Text='Your name' textFont='song,18,0'>
        <layout style='COLOR' bgc='ff101010'/></UETextInput>
      <UETextBox name='box' ON AT(220 96 170 70) Text='A &lt;br/&gt; text box wraps its words.' text_size='16'
        textColor='ffffffff' text_shadow_x='1' text_shadow_y='1' text_shadow_dcolor='ff000000'/>
      <UEScrollPan name='pan' ON AT(10 170 200 100) BorderSize='5' EnableScrollV='true' ShowSlider='true'>
        <layout style='COLOR' bgc='ff202020'/>
        <childs><UEFileNode name='file' ON AT(0 0 1 1) fileName='row.gui.xml'/></childs></UEScrollPan>)");
    saveScreenshot("layout_components");

    // Eleven elements stand under the root, and the unknown UEDial is left out together with its
    // child.
    EXPECT_EQ(root->getComponentCount(), 10);
    EXPECT_EQ(part("needle"), nullptr);
    EXPECT_THAT(rig::logged(),
                testing::Contains("UIEdit: can not create component: com.vista2d.studio.ui.edit.gui.UEDial"));
    // The toggle is checked, so it shows its textDown. The escaped tag in the text box is plain
    // text and not a line break.
    EXPECT_EQ(text("UERoot"), "Button On Check Label 60% Your name A <br/> text box wraps its words. Embedded");
    // The file node takes the size of the layout it embeds, not the 1 x 1 it was given.
    EXPECT_EQ(part<UEFileNode>("file")->getWidth(), 400);
    EXPECT_EQ(part<UELabel>("inner")->getText(), "Embedded");
    EXPECT_EQ(root->findChild("inner", false), nullptr);
    // The text is set in by 3 on each side: 170 - 6 by 70 - 6.
    EXPECT_EQ(part<UETextBox>("box")->getTextBox()->boundingBox(), engine::Rect(3, 3, 164, 64));

    auto* pan = part<UEScrollPan>("pan");
    // The border of 5 is taken off on each side, and again when the size changes: 120 - 10 by 220
    // - 10.
    EXPECT_EQ(pan->getUIScrollView()->boundingBox(), engine::Rect(5, 5, 190, 90));
    EXPECT_FALSE(pan->getUIScrollView()->isEnableScrollH());
    pan->setSize(120, 220);
    EXPECT_EQ(pan->getUIScrollView()->boundingBox(), engine::Rect(5, 5, 110, 210));

    const auto shot = screenshot();
    EXPECT_EQ(shot.at(1, 1), 0xC0C0C0u);
    // The checked picture is clip 1, 20 x 20 at the left and centred in height: 250 to 270 by 18
    // to 38.
    EXPECT_EQ(shot.at(260, 28), kGreen);
    // The 40 x 20 picture is doubled in height to 40 x 40 and turned clockwise about the centre,
    // 40, 126. Its red left half ends up on top, from 106 to 126, with the green below.
    EXPECT_EQ(shot.at(22, 110), kRed);
    EXPECT_EQ(shot.at(22, 140), kGreen);
}

TEST_F(LayoutTest, AClassesFactoryHandsItsComponentOverAndTheReaderAutoreleasesIt) {
    struct Reader : UIEdit {
        using UIEdit::UIEdit;
        // Asks the base class for the component inside a pool that closes at once, to learn
        // whether the component has a reference of its own.
        UELabel* createUELabel(const vl::XMLNode* element) override {
            UELabel* made = nullptr;
            engine::Weak<UELabel> watched;
            {
                // Had the base class already autoreleased the component, it would die with this
                // pool and watched would be empty.
                engine::AutoreleasePool pool;
                watched = made = UIEdit::createUELabel(element);
            }
            kept = static_cast<bool>(watched);
            // Without its own reference made would dangle here, so nullptr is returned instead.
            return kept ? made : nullptr;
        }
        bool kept = false;
    } counting{"res://ui"};
    write("test.gui.xml", "<UELabel name='label' ON AT(0 0 150 30) text='Kept'/>");
    engine::Weak<engine::Node> read;
    {
        // Nothing retains the finished tree, so it goes when this pool closes. The check for
        // success has to come before that.
        engine::AutoreleasePool pool;
        read = counting.createFromFile("test.gui.xml");
        ASSERT_TRUE(read);
    }
    EXPECT_TRUE(counting.kept) << "a subclass gets the component with its own reference";
    EXPECT_FALSE(read) << "and what the reader gives is autoreleased";
}

TEST_F(LayoutTest, BadFilesGiveNothing) {
    package.write("ui/empty.gui.xml", "<com.vista2d.studio.ui.edit.gui.UERoot visible='true'/>");
    // A root without children gives nothing, just like a missing file.
    EXPECT_EQ(reader.createFromFile("empty.gui.xml"), nullptr);
    EXPECT_EQ(reader.createFromFile("missing.gui.xml"), nullptr);

    // This file embeds the test layout, which embeds this file twice.
    write("loop.gui.xml", "<UEFileNode name='back' ON AT(0 0 7 7) fileName='test.gui.xml'/>");
    load("<UEFileNode name='loop' ON fileName='loop.gui.xml'/><UEFileNode name='again' ON fileName='loop.gui.xml'/>");
    // A file is refused while it is still being read, not because it was read before: the second
    // use of loop.gui.xml is filled, while the way back into test.gui.xml stays empty and keeps
    // its own width.
    EXPECT_NE(part<UEFileNode>("again")->getContent(), nullptr);
    EXPECT_EQ(part<UEFileNode>("back")->getContent(), nullptr);
    EXPECT_EQ(part("back")->getWidth(), 7);
}

TEST_F(LayoutTest, FlagsFollowTheEditorsTwoForms) {
    // Without lock, enable is the gate for both others: the component needs enable_focus as well,
    // its children enable_childs. With lock present, whatever its value, enable and enable_childs
    // count separately and enable_focus is ignored. For visible, 'True' counts and '1' does not.
    const struct {
        std::string attributes;
        bool enabled, childrenEnabled, visible;
    } cases[] = {
        {"", false, false, false},
        {"enable='true' enable_childs='true' visible='1'", false, true, false},
        {"enable='true' enable_focus='true' visible='True'", true, false, true},
        {"enable_focus='true' enable_childs='true'", false, false, false},
        {"lock='false' enable='true' enable_focus='false'", true, false, false},
        {"lock='' enable_childs='true'", false, true, false},
    };
    for (const auto& [attributes, enabled, childrenEnabled, visible] : cases) {
        SCOPED_TRACE(attributes);
        load("<UECanvas name='c' " + attributes + "/>");
        EXPECT_EQ(part("c")->isEnable(), enabled);
        EXPECT_EQ(part("c")->isEnableChildren(), childrenEnabled);
        EXPECT_EQ(part("c")->isVisible(), visible);
    }
}

TEST_F(LayoutTest, FramesFindTheirPictures) {
    // An atlas or sprite reference goes before img, and a broken one does not fall back to it: the
    // sprite without its last field draws nothing although img is given. Each style uses its own
    // source, so SPRITE and COLOR ignore img, and a misspelt style draws nothing.
    const std::pair<std::string, uint32_t> cases[] = {
        {"style='IMAGE_STYLE_BACK_4' img='icons.png'", kRed},
        {"style='IMAGE_STYLE_BACK_4' atlas='#atlas.xml|icons|1' img='icons.png'", kGreen},
        {"style='IMAGE_STYLE_BACK_4' sprite='@atlas.xml|icons|blink|0'", kRed},
        {"style='IMAGE_STYLE_BACK_4' sprite='@atlas.xml|icons|blink' img='icons.png'", 0},
        {"style='SPRITE' sprite='@atlas.xml|icons|blink|9'", 0},
        {"style='SPRITE' img='icons.png'", 0},
        {"style='IMAGE_STYLE_BACK_4' atlas='#atlas.xml|icons'", 0},
        {"style='IMAGE_STYLE_BACK_4' atlas='#missing.xml|icons|1'", 0},
        {"style='IMAGE_STYLE_ALL_9' img='missing.png'", 0},
        {"style='COLOR' img='icons.png'", 0},
        {"style='COLOUR' bgc='ffffffff'", 0},
    };
    for (const auto& [frame, color] : cases) {
        // Otherwise the canvas of the case before would shine through one that draws nothing.
        stage->removeAllChildren();
        load("<UECanvas ON AT(0 0 20 20)><layout " + frame + "/></UECanvas>");
        // The whole picture is squeezed from 40 to 20 pixels, so its red half covers x from 0 to
        // 10 and 5 lies inside it.
        EXPECT_EQ(screenshot().at(5, 10), color) << frame;
    }
}

TEST_F(LayoutTest, ASpriteFrameAdvancesWithEachDrawing) {
    load("<UECanvas name='c' ON AT(0 0 20 20)/>");
    part("c")->setLayerRect(reader.createUILayoutRectFormSprite("atlas.xml", "icons", "blink", 0));
    // Each screenshot draws once and moves the sprite on. With two frames the third drawing is
    // back at the first, so an extra screenshot here would shift the colours.
    for (const uint32_t color : {kRed, kGreen, kRed}) {
        EXPECT_EQ(screenshot().at(10, 10), color);
    }
}

TEST_F(LayoutTest, AnEffectIsCentredOnItsComponentWhenThereIsAStudio) {
    package.write("studio/project.vista2d.save/objects/teffect.obj/12.xml", "<effect/>");
    // The fixture's reader has no studio, so the effect is left out without harm to the component.
    // The number before the bar names the effect's file, here 12.xml, and the reversed form finds
    // nothing later either.
    load("<UECanvas name='lit' AT(0 0 41 20) uiEffect='12|glow'/><UECanvas name='dark' uiEffect='glow|12'/>");
    EXPECT_EQ(part("lit")->getComponentCount(), 0);

    vl::Vista2DStudio studio("res://studio");
    // The reader is gone after this statement, while the studio stays until the end of the test.
    // This tree is not put on the stage, so root is good for the rest of the test body only.
    root = dynamic_cast<UEComponent*>(UIEdit("res://ui", &studio).createFromFile("test.gui.xml"));
    ASSERT_EQ(part("lit")->getComponentCount(), 1);
    // Half of the width 41 is taken as a whole number, 20, and half of 20 is 10.
    EXPECT_EQ(part("lit")->getComponents()[0]->getPosition(), engine::Point(20, 10));
    EXPECT_EQ(part("dark")->getComponentCount(), 0);
    studio.destoryAll();
}

TEST_F(LayoutTest, PicturesAreLoadedOnceUntilTheyAreReleased) {
    // The failure is remembered as well: the file written next is not seen until all images are
    // released.
    EXPECT_EQ(reader.getUIResImage("late.png"), nullptr);
    writePicture("ui/res/late.png", 8, 8, [](int, int) { return kBlue; });
    EXPECT_EQ(reader.getUIResImage("late.png"), nullptr);
    // The second request returns the same image instead of loading it again.
    EXPECT_EQ(reader.getUIResImage("icons.png"), reader.getUIResImage("icons.png"));
    EXPECT_GT(reader.getMemSize(), 0u);

    reader.releaseAllImages();
    EXPECT_EQ(reader.getMemSize(), 0u);
    EXPECT_NE(reader.getUIResImage("late.png"), nullptr);
}

TEST_F(LayoutTest, AButtonLooksPressedUntilTheFingerSlidesOff) {
    load(R"(<UEButton name='b' ON AT(0 0 200 40) text='Up' textDown='Down' imageTextUp='#atlas.xml|icons|1'>
              <layout style='COLOR' bgc='ff0000ff'/><layout_down style='COLOR' bgc='ffff0000'/>
              <disable_layout style='COLOR' bgc='ff808080'/></UEButton>)");
    press(at(30, 30));
    // The pressed look has its own frame, and the picture given for the up state is not shown with
    // it.
    EXPECT_EQ(screenshot().at(10, 10), kRed);
    EXPECT_EQ(text("b"), "Down");

    // The button is 40 high and its edges count as inside, so 41 is off it. Coming back does not
    // press it again.
    moveTo(at(30, 41));
    moveTo(at(30, 30));
    EXPECT_EQ(screenshot().at(10, 10), kGreen);
    // The up picture covers the top left corner; here the up frame shows beside it.
    EXPECT_EQ(screenshot().at(30, 30), kBlue);
    EXPECT_EQ(text("b"), "Up");

    part("b")->setEnable(false);
    EXPECT_EQ(screenshot().at(10, 10), 0x808080u);
}

TEST_F(LayoutTest, AToggleFlipsOnReleaseAndACheckBoxOnPress) {
    // The check box carries no enable flag, yet it still takes the press below.
    load("<UEToggleButton name='t' ON AT(0 0 50 50)/><UECheckBox name='c' visible='true' AT(100 0 50 50)/>");
    press(at(10, 10));
    // Pressing alone changes nothing; the release over the button flips it.
    EXPECT_FALSE(part<UEToggleButton>("t")->getIsChecked());
    lift(at(10, 10));
    // Released below the button's 50 pixels, so this drag does not flip it back.
    drag(at(10, 10), at(10, 90));
    EXPECT_TRUE(part<UEToggleButton>("t")->getIsChecked());

    press(at(110, 10));
    EXPECT_TRUE(part<UECheckBox>("c")->getIsChecked());
}

TEST_F(LayoutTest, CopiesOutliveTheirOriginals) {
    load(R"(<UEToggleButton name='b' ON AT(0 0 200 40) text='Go' imageAtlasDown='#atlas.xml|icons|1' isChecked='t'/>
            <UEImageBox name='i' ON AT(0 50 20 20) imageAtlas='#atlas.xml|icons|0' x_scaleX='100' x_scaleY='100'/>)");
    // The copies go onto the stage next to the original, each with its name, place and look taken
    // over.
    part("b")->copyTo(add(engine::make<UEToggleButton>()));
    part("i")->copyTo(add(engine::make<UEImageBox>()));
    // Frees the originals, so the copies must hold the text and pictures they need. root is not to
    // be used after this.
    root->removeFromParent();
    frames();

    EXPECT_EQ(text("b"), "Go");
    // The toggle was checked, and the copy still shows the picture of the down state.
    EXPECT_EQ(screenshot().at(10, 10), kGreen);
    EXPECT_EQ(screenshot().at(10, 60), kRed);
}

TEST_F(LayoutTest, TextIsAnchoredUpright) {
    // Block glyphs make the text's size exact: two glyphs at size 20 fill 20 x 20.
    useBlockGlyphs();
    load(R"(<UELabel name='l' ON AT(0 0 100 60) text='ab' textColor='ffff0000' textFontSize='20' text_anchor='R_B'/>
            <UEButton name='b' ON AT(0 100 100 60) text='ab' textFont='song,20,0' text_offset_x='7'/>
            <UELabel name='plain' ON text='ab' textBorderAlpha='100' textFontSize='9'/>)");
    // The bottom right anchor puts the box at 100 - 20 and 60 - 20, and its last pixel is checked
    // next.
    EXPECT_EQ(part<UELabel>("l")->getLabel()->boundingBox(), engine::Rect(80, 40, 20, 20));
    EXPECT_EQ(screenshot().at(99, 59), kRed);
    // A border alpha without a border colour gives no border, and the size 9 is not taken over:
    // the label has 16.
    EXPECT_FALSE(part<UELabel>("plain")->getLabel()->isBordered());
    EXPECT_EQ(part<UELabel>("plain")->getLabel()->getFontSize(), 16);

    auto* button = part<UEButton>("b");
    // The middle of the button is 50, 30, and the offset adds 7.
    EXPECT_EQ(button->getLabel()->getPosition(), engine::Point(57, 30));
    // Set twice to show that the offset counts from the middle each time and does not add up.
    button->setTextOffet(5, 0);
    button->setTextOffet(5, 0);
    EXPECT_EQ(button->getLabel()->getPosition(), engine::Point(55, 30));
}

TEST_F(LayoutTest, AGaugeFillsInWholePercentsFromEachSide) {
    // The value 25.9 fills 25 percent: 50 of 200 pixels across or 25 of 100 down. Each point is
    // the last filled pixel, such as 49 from the left or 150 from the right. The editor spells its
    // name RIGTH_2_LEFT; the correct spelling is unknown to the gauge and fills from the left.
    const std::pair<std::string, engine::Point> cases[] = {
        {"LEFT_2_RIGHT", {49, 50}},  {"RIGTH_2_LEFT", {150, 50}}, {"TOP_2_BOTTOM", {100, 24}},
        {"BOTTOM_2_TOP", {100, 75}}, {"RIGHT_2_LEFT", {49, 50}},
    };
    for (const auto& [orientation, edge] : cases) {
        stage->removeAllChildren();
        // Border and fill have the same red, so the last filled pixel is red whichever of them
        // covers it.
        load("<UEGauge name='g' ON AT(0 0 200 100) gaugeMin='100' gaugeValue='25.9' render_orientation='" +
             orientation + "'><custom_layout_up style='COLOR' bgc='ffff0000' bdc='ffff0000'/></UEGauge>");
        // One pixel from the edge towards the middle: for 49, 50 this is (51, 0) / 51 = (1, 0), so
        // 50, 50 has to be empty.
        const engine::Point inward = (engine::Point(100, 50) - edge) / engine::Point(100, 50).distanceTo(edge);
        const auto shot = screenshot();
        EXPECT_EQ(shot.at(edge.x, edge.y), kRed) << orientation;
        EXPECT_EQ(shot.at(edge.x + inward.x, edge.y + inward.y), 0u) << orientation;
    }
    auto* gauge = part<UEGauge>("g");
    // The bounds may come in either order, and the value 25.9 is pulled down to the upper one.
    gauge->setRange(10, 0);
    EXPECT_EQ(gauge->getValue(), 10);
    // An empty range gives 0 percent instead of a division by zero.
    gauge->setRange(5, 5);
    EXPECT_EQ(gauge->getPercent(), 0);
}

TEST_F(LayoutTest, APasswordIsNeitherShownNorLogged) {
    load("<UETextInput name='secret' ON AT(0 0 200 40) isPassword='true'/>");
    type("secret", "hunter2");
    EXPECT_EQ(part<UETextInput>("secret")->getText(), "hunter2");
    EXPECT_THAT(text("secret"), testing::Not(testing::HasSubstr("hunter2")));
    // Looks at the whole log, so typing the password must not have left it in any line.
    EXPECT_THAT(rig::logged(), testing::Each(testing::Not(testing::HasSubstr("hunter2"))));

    part<UETextInput>("secret")->setEnable(true);
    // Enabling the component does not enable the text field inside it.
    EXPECT_FALSE(part<UETextInput>("secret")->getTextField()->isEnable());
}

TEST_F(LayoutTest, ScaleShowsOnlyOnTheFullTransformPath) {
    load("<UECanvas name='c' ON AT(0 0 20 20)><layout style='COLOR' bgc='ffff0000'/></UECanvas>");
    part("c")->setScale(2);
    // The canvas is 20 wide, so a pixel at 30 is covered only when the doubled size is drawn.
    EXPECT_EQ(screenshot().at(30, 30), 0u);
    part("c")->setEnableTransForm(true);
    EXPECT_EQ(screenshot().at(30, 30), kRed);
    part("c")->setEnableTransForm(false);
    // An alpha below 1 brings the scale into the drawing as well, even with the transform switched
    // off.
    part("c")->setAlpha(0.5f);
    EXPECT_NE(screenshot().at(30, 30), 0u);
}

// A component measured into no finite place or size, as one laid while its window grows from nothing may be, leaves
// the components drawn after it where they are: only it is lost.
TEST_F(LayoutTest, AComponentOfNoFinitePlaceOrSizeTakesNothingAfterItWithIt) {
    load(
        "<UECanvas name='lost' ON AT(0 0 20 20)/>"
        "<UECanvas name='after' ON AT(40 40 20 20)><layout style='COLOR' bgc='ffff0000'/></UECanvas>");
    // Shows first that the second canvas is drawn at all, or the loop would prove nothing.
    ASSERT_EQ(screenshot().at(50, 50), kRed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [position, width] :
         {std::pair{engine::Point{nan, 0}, 20.0f}, {engine::Point{0, inf}, 20.0f}, {engine::Point{0, 0}, nan}}) {
        part("lost")->setPosition(position);
        // With the anchor in the middle the place depends on the size, so a width that is no
        // number spoils the position too.
        part("lost")->setAnchorPoint({0.5f, 0.5f});
        part("lost")->setContentSize({width, 20});
        EXPECT_EQ(screenshot().at(50, 50), kRed) << position.x << ", " << position.y << " by " << width;
    }
}

TEST_F(LayoutTest, LookUpPrefersShallowAndLateAndClearingKeepsTheLayout) {
    load(R"(<UECanvas name='twin' userTag='1'/><UELabel name='twin' userTag='2' text='Kept'/>
            <UEScrollPan name='pan'><childs><UECanvas name='twin' userTag='3'/></childs></UEScrollPan>)");
    // All three are named twin. The later sibling goes before the earlier one, and both before the
    // deeper one in the pan, so the tag is 2.
    auto* label = part<UELabel>("twin");
    ASSERT_EQ(label->getEditUserTag(), 2);
    // Gives the root, the label and the pan a plain engine node each, which is no layout
    // component.
    for (UEComponent* parent : {root, part("twin"), part("pan")}) {
        parent->addComponent(engine::Node::create());
    }
    // Without recursion just the root's own stray node goes, and the pan keeps its scroll view and
    // the added node.
    root->clearUnUEChirdren(false);
    EXPECT_EQ(root->getComponentCount(), 3);
    EXPECT_EQ(part("pan")->getComponentCount(), 2);
    // With recursion the strays below go too, but the engine nodes a component is built from stay,
    // such as the label's text node.
    root->clearUnUEChirdren(true);
    EXPECT_EQ(part("pan")->getComponentCount(), 1);
    EXPECT_THAT(label->getComponents(), testing::ElementsAre(label->getLabel()));

    // Removing all children empties the text and leaves the label's own node in place, so the
    // component can still be used.
    label->removeAllChildren();
    EXPECT_EQ(label->getLabel()->getParent(), label);
    EXPECT_EQ(label->getText(), "");
}

}  // namespace
