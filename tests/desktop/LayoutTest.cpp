#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <optional>

#include "Classes/app/MainController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/ClosesApart.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WhereATextLies.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/player/attributes/FightValueChangeInfo.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/social/RollingNotice.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/steps/PFShowDialog.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/MapType.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "desktop/replay/Layout.h"
#include "desktop/replay/layout/Frame.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "tests/support/engine/PartOver.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/CutShort.h"
#include "ui/components/UEPCanvas.h"
#include "ui/components/UEPComponents.h"
#include "ui/controls/UIComponent.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop {
namespace {

using rig::partOver;
using rig::placeOver;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

/// Each frame that the test draws notes what clips each node, as in a replay, whose step reads the last.
template <class Base>
class NotingClips : public Base {
protected:
    NotingClips() { engine::Director::instance().noteClips(); }
};

class LayoutTest : public NotingClips<rig::GameTest> {
protected:
    /// A box of that size at that point of the screen, for texts to be laid in.
    vl_uiedit::UEComponent* box(engine::Point at, engine::Size size) {
        auto* component = engine::make<vl_uiedit::UEComponent>();
        component->setContentSize(size);
        component->setPosition(at);
        show(component);
        return component;
    }

    static engine::Label* text(engine::Node* parent, const std::string& words, engine::Point at) {
        engine::Label* label = engine::Label::create(words, "", 18);
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        parent->addChild(label);
        return label;
    }

    /// A node that lays out what it holds as a window lays out its views, from the top of the screen down, with its top
    /// left corner that far right of and down from the screen's.
    engine::Node* fromTheTop(engine::Point at = {}) {
        auto* holder = engine::make<engine::Node>();
        holder->setScaleY(-1);
        holder->setPosition({at.x, engine::Director::instance().getScreenRect().getMaxY() - at.y});
        show(holder);
        return holder;
    }

    /// A list of the game, 300 by 130 at the holder's corner, that scrolls only up and down.
    static ui::UIScrollViewExt* listIn(engine::Node* holder) {
        auto* view = ui::UIScrollViewExt::create(300, 130);
        view->setEnableScrollH(false);
        holder->addChild(view);
        return view;
    }
};

TEST_F(LayoutTest, TextsThatFitTheirBoxesAndStandApartAreLaidOutWell) {
    vl_uiedit::UEComponent* row = box({100, 300}, {400, 40});
    text(row, "Crimson Robe", {4, 8});
    text(row, "View", {300, 8});
    text(box({100, 200}, {400, 40}), "Knight's Mail", {4, 8});
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

TEST_F(LayoutTest, AScreenWithNoTextToReadFails) {
    text(box({100, 300}, {400, 40}), " ", {4, 8});
    EXPECT_THAT(layoutFaults(), testing::ElementsAre("no text is shown"));
}

TEST_F(LayoutTest, ATextThatRunsOutOfItsBoxOrOntoAnotherOrOffTheScreenIsNamed) {
    vl_uiedit::UEComponent* narrow = box({100, 300}, {60, 40});
    text(narrow, "Crimson Robe", {4, 8});
    vl_uiedit::UEComponent* row = box({100, 200}, {400, 40});
    text(row, "Goblin Meadow", {4, 8});
    text(row, "On the way...", {40, 12});
    text(box({900, 100}, {200, 40}), "Players may fight", {4, 8});
    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("\"Crimson Robe\" leaves its box", "\"On the way...\" lies on \"Goblin Meadow\"",
                                     "\"Players may fight\" leaves the screen"));
}

// A text that the game cut short with an ellipsis to fit its room is never read whole; one that the game writes with
// an ellipsis of its own, as a line of chat or a word that trails off, is read as it stands.
TEST_F(LayoutTest, ATextThatTheGameCutShortIsNamedButNotOneThatEndsInAnEllipsisOfItsOwn) {
    engine::Label* title = text(box({100, 300}, {400, 40}), "[Main] The Road Is Safe", {4, 8});
    ui::cutShort(*title, [&] { return title->getContentSize().width <= 180; });
    ASSERT_TRUE(title->getString().ends_with("\u2026")) << title->getString();
    text(box({100, 200}, {400, 40}), "Ann: wait for me\u2026", {4, 8});
    text(box({100, 100}, {400, 40}), "Loading\u2026 50%", {4, 8});
    EXPECT_THAT(layoutFaults(), testing::ElementsAre("\"" + title->getString() + "\" is cut short"));

    // Once it shows its whole text again, it is read whole.
    title->setString("Wolves");
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// A name written into two labels of one place, a title and the line under it, as the versus splash did, is read twice;
// the same value or figure in a column, or the same name in rows that stand apart, is not.
TEST_F(LayoutTest, TheSameWordsRightUnderThemselvesInAnotherSizeAreNamedButNotAColumnOfValuesOrRowsApart) {
    vl_uiedit::UEComponent* side = box({100, 300}, {300, 90});
    text(side, "Brannoc", {20, 50})->setFontSize(30);
    text(side, "Brannoc", {20, 20});
    vl_uiedit::UEComponent* column = box({500, 300}, {120, 80});
    text(column, "none", {4, 44});
    text(column, "none", {4, 14});
    text(column, "135", {60, 44});
    text(column, "135", {60, 14});
    text(box({100, 100}, {300, 40}), "Lv 44", {4, 8});
    text(box({100, 40}, {300, 40}), "Lv 44", {4, 8})->setFontSize(16);
    EXPECT_THAT(layoutFaults(), testing::ElementsAre("\"Brannoc\" is shown twice, one under the other"));
}

// A text is read on the smallest screen too, where the design area is scaled to three quarters: letters of 12 points
// stand 9 pixels high there and blur, as the hero's hit points did, and pure red sinks into the black outline about
// it, as the overlay's warnings and the Map's names of foes did, where a lighter red stands out. A plain label, drawn
// straight on a picture, has no outline to be compared with.
TEST_F(LayoutTest, TextsTooSmallForTheSmallestScreenOrTooNearInColourToTheirOutlinesAreNamed) {
    const auto outlined = [this](const std::string& words, float size, uint32_t colour, engine::Point at) {
        engine::Label* label = engine::Label::labelWithStringCBG(words, "", size, 1, colour, 0xFF0C0806);
        label->setAnchorPoint({0, 0});
        label->setPosition({4, 8});
        box(at, {300, 40})->addChild(label);
        return label;
    };
    outlined("5560/5560", 12, 0xFFFFFFFF, {40, 560});
    outlined("1200/1200", 15, 0xFFFFFFFF, {400, 560});
    outlined("Goblin Chief", 18, 0xFFFF0000, {40, 500});
    outlined("Antlion", 18, 0xFF000000 | velora::UtilExt::kTextRed, {400, 500});
    outlined("Halved", 18, 0xFFFFFFFF, {40, 440})->setScale(0.5f);
    // A window that shrinks as it closes is read at rest.
    engine::Node* closing = outlined("Dismantle", 18, 0xFFFFFFFF, {40, 380})->getParent();
    closing->setScale(0.5f);
    closing->runAction(engine::act::scaleTo(0.3f, 0));
    text(box({400, 440}, {300, 40}), "Goblin", {4, 8})->setColor(engine::Color3B::fromRGB(0xFF0000));

    // A rich text's pure red is drawn in the readable red by the door that every rich text passes.
    auto* warning = velora::TextShow::node(400, 8);
    warning->setUntrustedText("<a color=ffff0000 size=22>You have applied to Ravens.</a>");
    warning->setPosition({40, 300});
    show(warning);
    auto* told = velora::TextShow::node(400, 8);
    told->setUntrustedText("<a color=" + velora::UtilExt::kTextRed.markup() + " size=22>Busy</a>");
    told->setPosition({40, 200});
    show(told);

    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("\"5560/5560\" is too small to read on an 800 x 480 screen",
                                     "\"Halved\" is too small to read on an 800 x 480 screen",
                                     "\"Goblin Chief\" is too near in colour (#ff0000) to its outline (#0c0806)"));
}

// A text is read as it rests: one that shrinks as its window closes is not named, but one that rests small, however it
// is animated, as under a pulse that never ends, is. A text without an outline is read on the panel that it lies on,
// where that is of one colour, as a dark red figure on a dark frame; on a picture it is not judged.
TEST_F(LayoutTest, ATextIsReadAtRestAndOnThePanelItLiesOn) {
    const auto panel = [this](engine::Point at, std::optional<uint32_t> face) {
        vl_uiedit::UEComponent* holder = box(at, {300, 40});
        if (face) {
            holder->setLayerRect(vl::UILayerRect::createWithColor(vl::Color::fromARGB(0xFF000000 | *face),
                                                                  vl::Color::fromARGB(0xFF000000 | *face)));
        }
        return holder;
    };
    struct Case {
        const char* words;
        std::optional<uint32_t> face;
        uint32_t colour;
        float scale;
        std::function<engine::Action*()> action;
        const char* named;
    };
    const Case cases[] = {
        {"0/2800",
         0x1A1410,
         0x8B0000,
         1,
         {},
         "\"0/2800\" is too near in colour (#8b0000) to what it lies on (#1a1410)"},
        {"5400/5400", 0x1A1410, 0xFFFFFF, 1, {}, nullptr},
        {"Gold", 0xF0E0C0, 0x3A2A10, 1, {}, nullptr},
        {"Parchment",
         0xF0E0C0,
         0xFFFFE0,
         1,
         {},
         "\"Parchment\" is too near in colour (#ffffe0) to what it lies on (#f0e0c0)"},
        {"On a picture", std::nullopt, 0x8B0000, 1, {}, nullptr},
        {"Closing", std::nullopt, 0xFFFFFF, 0.5f, [] { return engine::act::scaleTo(0.3f, 0); }, nullptr},
        {"Pulsing", std::nullopt, 0xFFFFFF, 0.5f,
         [] { return engine::act::repeatForever(engine::act::rotateBy(1, 360)); },
         "\"Pulsing\" is too small to read on an 800 x 480 screen"},
    };
    std::vector<std::string> expected;
    float y = 560;
    for (const Case& each : cases) {
        vl_uiedit::UEComponent* holder = panel({40, y}, each.face);
        y -= 60;
        text(holder, each.words, {4, 8})->setColor(engine::Color3B::fromRGB(each.colour));
        holder->setScale(each.scale);
        if (each.action) {
            holder->runAction(each.action());
        }
        if (each.named) {
            expected.emplace_back(each.named);
        }
    }
    // The span markup's texts are read by the same rule: letters too small. One written pale before it lay on a pale
    // panel is drawn in its readable form there once shown, so that nothing in it is too near the panel's colour.
    auto* small = velora::TextShowParse::node(300);
    small->setFont(10, "song");
    small->parseTxt("<color=0x97ED00|Ann> waits", 0xFFFFFF);
    panel({400, 560}, 0x1A1410)->addChild(small);
    auto* pale = velora::TextShowParse::node(300);
    pale->parseTxt("<color=0xFFFFE0|Pale>", 0xFFFFFF);
    panel({400, 500}, 0xF0E0C0)->addChild(pale);
    expected.emplace_back("\"Ann waits\n\" is too small to read on an 800 x 480 screen");
    EXPECT_THAT(layoutFaults(), testing::UnorderedElementsAreArray(expected));
}

// A turned picture, as a grade's ring that spins beside the score, lies where the engine turns its box: the upright box
// about it at a slant reaches past its sides, over a text that the picture does not meet.
TEST_F(LayoutTest, ATurnedPictureLiesOnlyWhereItsSlantedBoxIs) {
    vl_uiedit::UEComponent* result = box({100, 200}, {400, 200});
    auto* words = engine::make<vl_uiedit::UEComponent>();
    words->setContentSize({200, 24});
    words->setPosition({30, 20});
    result->addChild(words);
    engine::Label* score = text(words, "Score 1204 +24", {0, 2});
    auto* ring = engine::make<vl_uiedit::UEComponent>();
    ring->changeName("wdw1");
    ring->setContentSize({100, 100});
    ring->ignoreAnchorPointForPosition(false);
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition({200, 100});
    ring->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    result->addChild(ring);
    const float right = 30 + score->getContentSize().width;
    ASSERT_GT(right, 135) << "the score reaches under the upright box about the turned ring";
    ASSERT_LT(right, 175) << "and stops short of the ring's slanted side";
    ring->setRotation(45);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // Upright, or turned a quarter, its box meets the end of the score.
    for (const float degrees : {0.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        ring->setRotation(degrees);
        ring->setPosition({right + 30, 80});
        EXPECT_THAT(layoutFaults(), Contains("\"Score 1204 +24\" runs under the picture \"wdw1\""));
    }
}

TEST_F(LayoutTest, ATextThatRunsUnderAPictureOfItsOwnComponentIsNamedButNotOneOnItsBackdrop) {
    // A row of the tracker: a backdrop drawn before its title, the title, and an arrow drawn after it at its end.
    vl_uiedit::UEComponent* row = box({100, 300}, {240, 56});
    auto picture = [&](const std::string& name, engine::Point at, engine::Size size) {
        auto* part = engine::make<vl_uiedit::UEComponent>();
        part->changeName(name);
        part->setContentSize(size);
        part->setPosition(at);
        part->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
        row->addChild(part);
        return part;
    };
    picture("rwk", {0, 0}, {240, 56});
    auto* title = engine::make<vl_uiedit::UEComponent>();
    title->setContentSize({150, 24});
    title->setPosition({8, 28});
    row->addChild(title);
    text(title, "First Steps", {0, 2});
    picture("hd", {196, 8}, {40, 40});
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // A longer title runs on past its box under the arrow.
    text(title, "[Main] The elder greets every newcomer", {0, -24});
    const std::vector<std::string> faults = layoutFaults();
    EXPECT_THAT(faults, Contains("\"[Main] The elder greets every newcomer\" runs under the picture \"hd\""));
    EXPECT_THAT(faults, Not(Contains(HasSubstr("\"rwk\""))));
    EXPECT_THAT(faults, Not(Contains(HasSubstr("\"First Steps\" runs under"))));
}

// A view cuts what runs past its edges, as the map's picture cut the names by its sides: a text that it cuts short at
// any edge is named; one that it has scrolled away whole is not shown, and one that it shows whole is well. What cuts a
// text is asked of its drawing, here the scissor box of a container, which no component's bounds tell.
TEST_F(LayoutTest, ATextThatAClippingViewCutsShortIsNamedButNotOneItShowsWholeOrNotAtAll) {
    ui::UIContainer* view = ui::UIContainer::containerWithSize(200, 60);
    view->setUiPosition(false);
    view->setIsScissor(true);
    view->setPosition({100, 300});
    show(view);
    text(view, "Elder Maren", {4, 20});
    text(view, "Goblin Meadow", {150, 20});
    text(view, "Skeleton", {400, 20});
    text(view, "Captain Hale", {4, -10});
    text(view, "Trader Isolde", {40, 50});
    frames(1);
    EXPECT_THAT(layoutFaults(), UnorderedElementsAre("\"Goblin Meadow\" is cut by the edge of its view",
                                                     "\"Captain Hale\" is cut by the edge of its view",
                                                     "\"Trader Isolde\" is cut by the edge of its view"));
}

// A row of a list that its view's top or bottom edge cuts through its height is scrolled in part, and the view shows it
// whole in turn; a text placed in what a view shows, as a name on the map's picture that runs past the view's edges, is
// cut short by the same edges. A row cut at a side reads as other words too.
TEST_F(LayoutTest, ARowThatItsListCutsThroughItsHeightPassesButNotATextPlacedInAViewOrARowCutAtASide) {
    // Laid out as a window lays its views out, from the top of the screen down.
    engine::Node* window = fromTheTop();
    const auto view = [&](engine::Point at) {
        auto* shown = engine::make<vl::UIScrollView>(300, 100);
        shown->setPosition(at.x, at.y);
        window->addChild(shown);
        return shown;
    };
    const auto rows = [&](engine::Point at, const std::vector<std::string>& names, float indent) {
        vl::UIScrollView* list = view(at);
        list->setEnableScrollH(false);
        for (size_t i = 0; i < names.size(); ++i) {
            auto* row = engine::make<vl_uiedit::UEComponent>();
            row->setContentSize({300, 40});
            row->setPosition({0, 40 * static_cast<float>(i)});
            list->addComponent(row);
            text(row, names[i], {indent, 8});
        }
    };
    // The third row runs past the bottom, the fourth lies beyond it.
    rows({40, 100}, {"Elder Maren", "Healer Wynn", "Smith Brandt", "Captain Hale"}, 4);
    rows({40, 300}, {"Goblin Meadow"}, 220);

    // A picture larger than its view, with a name across the view's edge.
    vl::UIScrollView* map = view({500, 100});
    auto* picture = engine::make<vl_uiedit::UEComponent>();
    picture->setContentSize({300, 300});
    map->addComponent(picture);
    frames(1);
    const engine::Rect edges = map->nodeToWorldTransform().apply(engine::Rect({}, map->getContentSize()));
    text(picture, "Gorehorn", picture->convertToNodeSpace({edges.getMinX() + 20, edges.getMinY() + 8}));
    text(picture, "Snik", picture->convertToNodeSpace({edges.getMinX() + 20, edges.getMidY()}));
    frames(1);
    // Both run on under their lists' bars too: the rows' along the right edge, the map's, which scrolls both ways,
    // along its foot.
    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("\"Goblin Meadow\" is cut by the edge of its view",
                                     "\"Gorehorn\" is cut by the edge of its view",
                                     "\"Goblin Meadow\" lies under the bar of the list \"UIScrollView\"",
                                     "\"Gorehorn\" lies under the bar of the list \"UIScrollView\""));
}

// A list may lay its rows in one holder of them all that runs past its view, as the chat does: a row of the holder that
// the view cuts through its height passes as a row of the list does, but a text laid on the holder itself across the
// view's edge is still named (the chat's cut row was named before).
TEST_F(LayoutTest, ARowOfAHolderOfAListsRowsThatItsListCutsPassesButNotATextOnTheHolder) {
    engine::Node* window = fromTheTop();
    auto* list = engine::make<vl::UIScrollView>(300, 100);
    list->setPosition(40, 100);
    list->setEnableScrollH(false);
    window->addChild(list);
    auto* holder = engine::make<vl_uiedit::UEComponent>();
    holder->setContentSize({300, 160});
    list->addComponent(holder);
    for (int i = 0; i < 4; ++i) {
        auto* row = engine::make<vl_uiedit::UEComponent>();
        row->setContentSize({300, 40});
        row->setPosition({0, 40 * static_cast<float>(i)});
        holder->addChild(row);
        text(row, "Row " + std::to_string(i), {4, 8});
    }
    frames(1);
    EXPECT_THAT(layoutFaults(), testing::IsEmpty());

    const engine::Rect edges = list->nodeToWorldTransform().apply(engine::Rect({}, list->getContentSize()));
    text(holder, "Across", holder->convertToNodeSpace({edges.getMinX() + 150, edges.getMinY() + 8}));
    frames(1);
    EXPECT_THAT(layoutFaults(), UnorderedElementsAre("\"Across\" is cut by the edge of its view"));
}

// The step reads what clipped each text of the frame that the game drew, and draws nothing of its own, which would run
// what the nodes do in each frame that they draw: a view that turns its page as it is drawn, as one that coasts, stands
// where that frame left it.
TEST_F(LayoutTest, TheStepDrawsNothingOfItsOwnSoAViewThatMovesAsItIsDrawnStaysPut) {
    auto* view = engine::make<vl::UIScrollView>(300, 60);
    view->setEnableScrollV(false);
    view->setViewPortAlignPage(true);
    view->setPosition(100, 300);
    show(view);
    for (int page = 0; page < 3; ++page) {
        auto* part = engine::make<vl_uiedit::UEComponent>();
        part->setContentSize({300, 60});
        part->setPosition({300 * static_cast<float>(page), 0});
        view->addComponent(part);
        text(part, "Page " + std::to_string(page + 1), {100, 20});
    }
    view->setPageIndex(vl::UIScrollView::kAxisX, 2, true);
    frames(2);
    const float x = view->getViewPortRect().x;
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 600) << "the view is on its way";
    desktop::layoutFaults();
    EXPECT_EQ(view->getViewPortRect().x, x);
}

/// The game scene itself: the world, the HUD over it, the windows and the overlay.
/// Gives an item's detail its Use button.
struct UsedButton : velora::ItemDetailFunctionSource {
    velora::tEItemDetaiBtnType bindButton(const std::string& name, velora::ItemDetailTempNetMsg*) override {
        return name == "but1" ? velora::kItemBtnUse : velora::kItemBtnNone;
    }
};

class LayoutInTheGameTest : public NotingClips<rig::WorldTest> {
protected:
    static velora::UserData& record() { return *velora::MainController::userData; }

    /// A label whose middle lies at that point of the screen, among the children of `parent`.
    static engine::Label* textAt(engine::Node* parent, const std::string& words, engine::Point screen) {
        engine::Label* label = engine::Label::create(words, "", 18);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(parent->convertToNodeSpace(screen));
        parent->addChild(label);
        return label;
    }

    static constexpr engine::Point kOpenGround{300, 260};

    /// Runs the lesson `id`, whose script runs `lines` in its coroutine, and returns the step that shows its words,
    /// once a frame has passed.
    const velora::PFShowDialog* startLesson(int id, const std::string& lines) {
        rig::mountFiles({{"helplua/help" + std::to_string(id) + ".lua",
                          "api = PlayerHelpScriptExecutorLua:getGameFunInterface()\n"
                          "createCoroutine(api, function()\n" +
                              lines + "end)"}});
        record().setPlayerHelpExecutor(id, 2);
        pass(1);
        const velora::PFShowDialog* dialog = nullptr;
        for (const engine::Node* step : record().getPlayerHelpExecutor()->getGuideLayer()->getChildren()) {
            dialog = dialog ? dialog : dynamic_cast<const velora::PFShowDialog*>(step);
        }
        return dialog;
    }

    /// The figure of the hero's power counting from 1000 up to 1045 over the scene, in place of one that shows.
    velora::FightValueChangeInfo* countUpPower() {
        const auto change = rig::decode<velora::FightValueChangeNetMsg>(rig::Wire().u32(45).u32(1000).u32(1045));
        gameScene().removeChildByTag(3526);
        velora::FightValueChangeInfo* shown = velora::FightValueChangeInfo::create(change.get());
        EXPECT_NE(shown, nullptr);
        gameScene().addChild(shown, 0, 3526);
        return shown;
    }

    /// Shows the timed gift's icon with its word "Claim" under it, clear of the reward list's icons, as the HUD lays
    /// them out.
    void showTheTimedGift() {
        velora::MainUIRewardIcons* icons = velora::hudPart(&velora::MainUI::getRewardIcons);
        icons->setVisible(true);
        icons->showJiaNianHua(true);
        server.push(0x532A, rig::Wire().u8(1).u32(0).u32(1001).u32(64).u8(0).u32(5).str("Potion").u16(0).u32(0));
        ASSERT_TRUE(passUntil([] { return sees("\"Claim\""); }));
        settle();
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"Claim\""))));
    }

    /// Has the overlay tell of a potion's use on the line at the height of `where`, lets a frame pass, and returns the
    /// line as the check names it.
    std::string potionsLineAt(engine::Point where) {
        velora::TopMessage& overlay = *velora::TopMessage::getInstance();
        overlay.setDrawWarningY(
            static_cast<int>(overlay.convertToNodeSpace(where).y - ui::UEEditDecode::getRealZeroPositon().y));
        overlay.setWarning("You have used 1 × Health Potion.", 0xFFFF00, 2);
        (void)passUntil([] { return false; }, 0.1f);
        return "\"You have used 1 × Health Potion.\"";
    }

    /// Hangs a battle map's panel with a button at the middle of the screen, has the overlay tell of a potion there,
    /// and checks that the line leaves the button.
    void linesLeaveABattlePanelsButton();

    /// A notice that waits unseen under `cover`, on the screen and on no part once the cover goes (within `toShow`
    /// seconds), and gone again after `shows` seconds more: what waited stood still and still has its whole time.
    void showsOnceUncovered(const std::string& notice, engine::Node* cover, float toShow, float shows) {
        EXPECT_FALSE(sees(notice)) << notice << " waits unseen under the cover";
        cover->removeFromParent();
        (void)passUntil([] { return false; }, toShow);
        EXPECT_TRUE(sees(notice)) << notice << " shows once the cover goes";
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));
        (void)passUntil([] { return false; }, shows);
        EXPECT_FALSE(sees(notice)) << notice << " leaves after its time";
    }

    /// The detail of a potion, with its Use button.
    velora::ItemDetail* openPotionsDetail() { return openPowerItemsDetail("Potion", &usedButton); }

    /// The question "Sell it?" that a detail asks inside itself before a sale, as it stands once asked.
    velora::PopUpUI* askInside(velora::ItemDetail& detail) {
        velora::PopUpUI* question = velora::PopUpUI::createPopUpUI("ok", "back", "Sell it?", nullptr);
        question->createUI();
        detail.addComponent(question);
        settle();
        return question;
    }

    /// The detail of a power item of that name, with the buttons that `source` gives it.
    velora::ItemDetail* openPowerItemsDetail(const std::string& name, velora::ItemDetailFunctionSource* source) {
        auto detail = engine::makeRef<velora::PropItemDetailCommonData>();
        detail->name = name;
        detail->itemType = velora::kItemPower;
        const auto message = engine::makeRef<velora::EquipBagItemDetailNetMsg>(3, 70);
        message->setDetailCommonData(detail);
        return open(velora::ItemDetail::create(message, source, ""));
    }

    UsedButton usedButton;

    struct Watched {
        int frames = 0;
        int hidden = 0;
    };
    /// Plays that many frames, counting those in which `counted` holds and those in which the hero's name is hidden.
    Watched watchHisName(int frames, const std::function<bool()>& counted) {
        const engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
        Watched watched;
        for (int frame = 0; frame < frames; ++frame) {
            (void)passUntil([] { return false; }, 0.01f);
            watched.frames += counted() ? 1 : 0;
            watched.hidden += name->isVisible() ? 0 : 1;
        }
        return watched;
    }

    /// Moves the unit so that the middle of its name lies at that point of the screen.
    void putNameAt(uint64_t id, engine::Point screen) {
        velora::Unit* unit = world().getSpFromId(id);
        const engine::Node* name = unit->getChildByTag(velora::Unit::kNameTag);
        const engine::Point spot = unit->getPosition();
        const float pointsPerUnit = onScreen(spot).y - onScreen(spot + engine::Point(0, 1)).y;
        const engine::Point ink = velora::decorations::inkOnScreen(*name).center();
        const engine::Point shift{(screen.x - ink.x) / pointsPerUnit, (ink.y - screen.y) / pointsPerUnit};
        world().getGameMap()->setSpiritPosition(unit, spot + shift);
    }

    /// The smith with his badge right of the hero, and Cass beside him: his badge's picture and her name.
    static constexpr uint64_t kBadgedSmith = rig::entity(0, 1);
    static constexpr uint64_t kCassBeside = rig::entity(3, 803);
    std::pair<const engine::Node*, engine::Node*> standTheSmithsBadgeAndCass() {
        auto* smith = spawn<velora::Npc>({.id = kBadgedSmith, .tile = {30, 20}, .name = "Smith Brandt"});
        spawn({.id = kCassBeside, .tile = {36, 20}, .name = "Cass"});
        if (!smith) {
            return {};
        }
        smith->setFunctionFlag(2 | 1 << 25);
        world().getGameMap()->setSpiritPosition(smith, hero().getPosition() + engine::Point(250, 0));
        (void)passUntil([] { return false; }, 1);
        const engine::Node* badge = smith->getChildByTag(velora::Npc::kIconTag);
        const velora::Unit* cass = world().getSpFromId(kCassBeside);
        if (!badge || badge->getChildren().empty() || !cass) {
            return {};
        }
        return {badge->getChildren().front(), cass->getChildByTag(velora::Unit::kNameTag)};
    }

    /// Has Ann ask the hero to be his friend, and lets the top layer's dialog open: its frame, null if none opened.
    const engine::Node* openAFriendsInvitation() {
        server.push(0xD00D, rig::Wire().u32(1001).str("Ann"));
        settle();
        const velora::PopUpUIBase* dialog = velora::TopLayer::getInstance()->getPopUp();
        if (!dialog) {
            return nullptr;
        }
        (void)passUntil([] { return false; }, 1);
        const engine::Node* frame = nullptr;
        const std::function<void(const engine::Node&)> find = [&](const engine::Node& node) {
            for (const engine::Node* child : node.getChildren()) {
                if (!frame && dynamic_cast<const ui::UEPCanvas*>(child)) {
                    frame = child;
                }
                find(*child);
            }
        };
        find(*dialog);
        return frame;
    }

    /// Takes away the portals that the map shows, found by their names.
    static void removePortals(velora::GameMap& map) {
        std::vector<engine::Node*> portals;
        const std::function<void(engine::Node&)> find = [&](engine::Node& node) {
            for (engine::Node* child : node.getChildren()) {
                if (map.isPortalName(*child) && std::ranges::find(portals, &node) == portals.end()) {
                    portals.push_back(&node);
                }
                find(*child);
            }
        };
        find(map);
        for (engine::Node* portal : portals) {
            portal->removeFromParent();
        }
    }
};

// A text of the world that one of the HUD's texts lies on is named, and so is one that the HUD's pictures hide in part:
// the hero's own, which the world never hides, or a townsman's name that slides under the rim of the hero's level badge
// until the world hides it, as it does by the next frame.
TEST_F(LayoutInTheGameTest, AWorldTextUnderTheHudsTextsOrPicturesIsNamedUntilTheWorldHidesIt) {
    velora::MainUI* hud = velora::MainUI::current();
    textAt(&world(), "Goblin Meadow", kOpenGround);
    textAt(hud, "Claim", kOpenGround);
    textAt(&hero(), "Ann", centre("tm"));
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    const engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    // Its top under the foot of the badge, clear of the level's figure.
    const engine::Rect badge = velora::screenBoxOf(*node("TouchHeroIcon/dengji")->getParent());
    const float high = velora::decorations::inkOnScreen(*name).size.height;
    putNameAt(kPeddler, {badge.getMidX(), badge.getMinY() - high / 2 + 4});

    const std::vector<std::string> faults = layoutFaults();
    EXPECT_THAT(faults, Contains("\"Claim\" lies on \"Goblin Meadow\""));
    EXPECT_THAT(faults, Contains(HasSubstr("covers \"Ann\"")));
    EXPECT_THAT(faults, Contains(HasSubstr("covers \"Snik the Peddler\"")));

    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));
}

// The joystick's ring is a picture of the HUD's that no layout frames: a townsman's name that slides under it is named
// until the world hides it, as it does by the next frame, and comes back once he stands clear.
TEST_F(LayoutInTheGameTest, AWorldNameUnderTheJoysticksRingGivesWayToIt) {
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    const engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const engine::Node* ring = velora::TouchWheel::getInstance()->getPlayerHelpNode("");
    ASSERT_TRUE(ring->isVisible());
    const engine::Rect box = velora::screenBoxOf(*ring);
    putNameAt(kPeddler, {box.getMidX(), box.getMaxY() - 10});

    EXPECT_THAT(layoutFaults(), Contains("the HUD's picture of \"TouchWheel\" covers \"Snik the Peddler\""));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));

    putNameAt(kPeddler, {box.getMaxX() + 80, box.getMidY()});
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible()) << testing::PrintToString(layoutFaults());
}

// The figures of hits pass over the texts in the world, but two on each other read as neither; a critical one that
// pops larger for a moment is not named. (Over a unit's or a portal's name a figure is drawn faint, as the test after
// the world's badges has it: the town's portal is taken away, lest its name lie under them.)
TEST_F(LayoutInTheGameTest, TwoFiguresOfHitsOnEachOtherAreNamedButNotOneOverANameOrOneThatPops) {
    removePortals(*world().getGameMap());
    const auto figureAt = [](engine::Point screen, float scale = 1) {
        engine::Node* figure = engine::CharMapLabel::create("288", "num/5.png", 23, 28, '0');
        EXPECT_NE(figure, nullptr);
        figure->setAnchorPoint({0.5f, 0.5f});
        figure->setPosition(world().convertToNodeSpace(screen));
        figure->setScale(scale);
        world().addChild(figure);
        return figure;
    };
    textAt(&world(), "Goblin", kOpenGround);
    figureAt(kOpenGround);
    figureAt(kOpenGround + engine::Point(0, 40));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("288"))));

    engine::Node* popping = figureAt(kOpenGround + engine::Point(10, 45), 2.5f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("288"))));
    popping->setScale(1.2f);
    EXPECT_THAT(layoutFaults(), Contains("the figure \"288\" lies on \"288\""));
}

TEST_F(LayoutInTheGameTest, AWorldTextDrawnOverTheHudIsNamed) {
    world().getParent()->reorderChild(&world(), 1000);
    textAt(&world(), "Tovan", centre("tm"));
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("\"Tovan\" is drawn over the HUD's")));
}

TEST_F(LayoutInTheGameTest, TheHerosNameKeepsClearOfTheNameOfWhoeverHeStopsByAndComesBackOnceHeIsAlone) {
    constexpr uint64_t kElder = rig::entity(0, 1);
    // Close behind the hero, her name on her head lies where his does on his.
    spawn({.id = kElder, .tile = {15, 26}, .name = "Elder Maren"});
    world().getSpFromId(kElder)->setPosition(hero().getPosition() + engine::Point(6, 6));
    (void)passUntil([] { return false; }, 0.5f);
    engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
    const engine::Node* hers = world().getSpFromId(kElder)->getChildByTag(velora::Unit::kNameTag);
    ASSERT_TRUE(name && hers);
    // Hers stays where it is; his moves to a line of its own clear of it.
    EXPECT_TRUE(hers->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(velora::decorations::namesRunTogether(velora::decorations::inkOnScreen(*name),
                                                       velora::decorations::inkOnScreen(*hers)));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Elder Maren\""))));

    // The tip of a walk stands where his name does.
    hero().setShowTip("On the way{0%s}");
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Elder Maren\""))));

    hero().setShowTip("");
    world().getSpFromId(kElder)->setPosition(rig::Tile{30, 20}.centre());
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(name->isVisible());
}

// Names stacked on names: a stroller's on the smith's, two strollers' on each other. The name that the player needs
// more stays, or, of two alike, the one in front; the other comes back once they stand apart.
TEST_F(LayoutInTheGameTest, ANameGivesWayToTheNameThatThePlayerNeedsMoreOrThatStandsInFront) {
    constexpr uint64_t kSmith = rig::entity(0, 1);
    constexpr uint64_t kAnn = rig::entity(3, 801);
    constexpr uint64_t kCass = rig::entity(3, 803);
    const engine::Point spot = hero().getPosition() + engine::Point(250, 0);
    spawn({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    spawn({.id = kAnn, .tile = {30, 20}, .name = "Ann"});
    spawn({.id = kCass, .tile = {30, 20}, .name = "Cass"});
    const auto nameOf = [](uint64_t id) { return world().getSpFromId(id)->getChildByTag(velora::Unit::kNameTag); };
    world().getGameMap()->setSpiritPosition(world().getSpFromId(kSmith), spot);
    ASSERT_NE(nameOf(kSmith), nullptr);
    ASSERT_NE(nameOf(kAnn), nullptr);
    // Ann stands in front of the smith, Cass behind him, each where her name lies on his.
    const auto nameOnTheSmiths = [&](uint64_t id, engine::Point beside) {
        velora::Unit* unit = world().getSpFromId(id);
        const engine::Point fromName =
            onScreen(unit->getPosition()) - velora::decorations::inkOnScreen(*nameOf(id)).center();
        const engine::Point screen = velora::decorations::inkOnScreen(*nameOf(kSmith)).center() + fromName;
        const float pointsPerUnit = onScreen(spot).y - onScreen(spot + engine::Point(0, 1)).y;
        const engine::Point shift{(screen.x - onScreen(spot).x) / pointsPerUnit,
                                  (onScreen(spot).y - screen.y) / pointsPerUnit};
        world().getGameMap()->setSpiritPosition(unit, spot + shift + beside);
    };
    nameOnTheSmiths(kAnn, {4, 3});
    nameOnTheSmiths(kCass, {-4, -3});
    for (const uint64_t id : {kSmith, kAnn, kCass}) {
        nameOf(id)->setVisible(true);
    }
    EXPECT_THAT(layoutFaults(), Contains(AllOf(HasSubstr("\"Smith Brandt\""), HasSubstr("\"Ann\""))));
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(nameOf(kSmith)->isVisible());
    EXPECT_FALSE(nameOf(kAnn)->isVisible());
    EXPECT_FALSE(nameOf(kCass)->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Smith Brandt"))));

    // Without the smith, the stroller in front keeps her name.
    world().getSpFromId(kSmith)->setPosition(rig::Tile{10, 10}.centre());
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(nameOf(kAnn)->isVisible());
    EXPECT_FALSE(nameOf(kCass)->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Ann\""))));

    world().getSpFromId(kCass)->setPosition(rig::Tile{40, 30}.centre());
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(nameOf(kCass)->isVisible());
}

// Two strollers walk past each other: the name of the one behind gives way once while their names meet and shows
// again once they are apart, rather than blinking from frame to frame, and the name in front never gives way.
TEST_F(LayoutInTheGameTest, NamesThatGiveWayAsTwoUnitsWalkPastEachOtherDoNotBlink) {
    constexpr uint64_t kAnn = rig::entity(3, 801);
    constexpr uint64_t kCass = rig::entity(3, 803);
    const engine::Point spot = hero().getPosition() + engine::Point(250, 0);
    spawn({.id = kAnn, .tile = {30, 20}, .name = "Ann"});
    spawn({.id = kCass, .tile = {30, 20}, .name = "Cass"});
    const auto nameOf = [](uint64_t id) { return world().getSpFromId(id)->getChildByTag(velora::Unit::kNameTag); };
    velora::GameMap& map = *world().getGameMap();
    map.setSpiritPosition(world().getSpFromId(kAnn), spot);
    ASSERT_NE(nameOf(kAnn), nullptr);
    ASSERT_NE(nameOf(kCass), nullptr);
    int annChanges = 0;
    int cassHidden = 0;
    int annHidden = 0;
    bool annShown = true;
    // Cass walks across, a little in front of Ann, a few pixels a frame as a walk does.
    for (float x = -160; x <= 160; x += 4) {
        map.setSpiritPosition(world().getSpFromId(kCass), spot + engine::Point(x, 6));
        (void)passUntil([] { return false; }, 0.02f);
        const bool shown = nameOf(kAnn)->isVisible();
        annChanges += shown != annShown ? 1 : 0;
        annHidden += shown ? 0 : 1;
        annShown = shown;
        cassHidden += nameOf(kCass)->isVisible() ? 0 : 1;
    }
    EXPECT_GT(annHidden, 0);
    EXPECT_EQ(annChanges, 2);
    EXPECT_EQ(cassHidden, 0);
    EXPECT_TRUE(annShown);
}

// A figure in front of the hero, drawn after him, stands over his head texts: his name, and the tip of a walk that
// stands in its place. For a moment they still show, and the check lets them; then they give way to it once, without
// blinking, however its animation plays, and show again once it has gone.
TEST_F(LayoutInTheGameTest, AFigureThatStandsOverTheHerosHeadTextsHidesThemOnceItHasStoodThereForAMoment) {
    constexpr uint64_t kBorin = rig::entity(3, 802);
    spawn({.id = kBorin, .tile = {15, 26}, .name = ""});
    velora::Unit* borin = world().getSpFromId(kBorin);
    borin->setScale(2.5f);
    const auto tip = [] {
        for (engine::Node* child : hero().getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().starts_with("On the")) {
                return static_cast<engine::Node*>(label);
            }
        }
        return static_cast<engine::Node*>(nullptr);
    };
    for (const bool walking : {false, true}) {
        if (walking) {
            // As on an automatic walk: the tip in place of his name.
            hero().setShowTip("On the way{0%s}");
            hero().setShowName(false);
            ASSERT_EQ(hero().getChildByTag(velora::Unit::kNameTag), nullptr);
        }
        engine::Node* text = walking ? tip() : hero().getChildByTag(velora::Unit::kNameTag);
        ASSERT_NE(text, nullptr) << walking;
        // Just in front of the hero and as tall as a wyvern, so that he reaches over the hero's head.
        world().getGameMap()->setSpiritPosition(borin, hero().getPosition() + engine::Point(0, 10));
        ASSERT_TRUE(velora::decorations::figureCovers(*borin, {{velora::decorations::inkOnScreen(*text)}}));
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_TRUE(text->isVisible()) << walking;
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over")))) << walking;

        int changes = 0;
        bool shown = true;
        for (int frame = 0; frame < 90; ++frame) {
            (void)passUntil([] { return false; }, 0.01f);
            changes += text->isVisible() != shown ? 1 : 0;
            shown = text->isVisible();
        }
        EXPECT_FALSE(shown) << walking;
        EXPECT_EQ(changes, 1) << walking;
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over")))) << walking;

        world().getGameMap()->setSpiritPosition(borin, rig::Tile{30, 20}.centre());
        (void)passUntil([] { return false; }, 0.5f);
        EXPECT_TRUE(text->isVisible()) << walking;
    }
}

// The check finds a figure over a unit's name on its own evidence, not on the game's word: while the game no longer
// lays the world's texts out, so that no name gives way, a figure that passes over one for less than a moment is let
// be, and one that stays there is named once it has stood there longer. So over the hero's name, over a stranger's,
// and over a stranger's that the hero stands in front of; and a stranger's name in front of the hero, drawn across him,
// since the player watches his hero.
TEST_F(LayoutInTheGameTest, AFigureThatStaysOverAUnitsShownNameIsNamedOnceItHasStoodThereLongerThanAMoment) {
    constexpr uint64_t kBorin = rig::entity(3, 802);
    constexpr uint64_t kCass = rig::entity(3, 803);
    constexpr uint64_t kDara = rig::entity(3, 804);
    spawn({.id = kBorin, .tile = {15, 20}, .name = ""});
    spawn({.id = kCass, .tile = {30, 20}, .name = "Cass"});
    spawn({.id = kDara, .tile = {34, 20}, .name = "Dara"});
    velora::Unit* borin = world().getSpFromId(kBorin);
    velora::Unit* cass = world().getSpFromId(kCass);
    velora::Unit* dara = world().getSpFromId(kDara);
    ASSERT_NE(cass->getChildByTag(velora::Unit::kNameTag), nullptr);
    ASSERT_NE(dara->getChildByTag(velora::Unit::kNameTag), nullptr);
    velora::GameMap& map = *world().getGameMap();
    struct Case {
        velora::Unit* named;
        velora::Unit* figure;
        std::string fault;
        /// -1 where the named one stands in front of the hero rather than behind him.
        float side = 1;
    };
    const Case cases[] = {
        {&hero(), borin, "a figure is drawn over \"" + hero().getUnitName() + "\""},
        {cass, borin, "a figure is drawn over \"Cass\""},
        {cass, &hero(), "the figure of \"" + hero().getUnitName() + "\" is drawn over \"Cass\""},
        {dara, &hero(), "\"Dara\" lies on the hero", -1},
    };
    for (const Case& test : cases) {
        // Where the hero stands, or beside him: the one of the two that is not the hero moves.
        const bool withTheHero = test.named == &hero() || test.figure == &hero();
        const engine::Point spot = hero().getPosition() + engine::Point(withTheHero ? 0 : 250, 0);
        if (!withTheHero) {
            map.setSpiritPosition(test.named, spot);
        }
        // As tall as a wyvern, so that it reaches over the name of the one behind.
        test.figure->setScale(2.5f);
        const auto apart = [&](float y) {
            if (test.figure == &hero()) {
                map.setSpiritPosition(test.named, spot - engine::Point(0, y * test.side));
            } else {
                map.setSpiritPosition(test.figure, spot + engine::Point(0, y));
            }
        };
        const auto standInFront = [&] { apart(10); };
        const auto goAway = [&] { apart(250); };
        // Apart, while the game lays the names out, which shows each again.
        goAway();
        (void)passUntil([] { return false; }, 0.5f);
        ASSERT_TRUE(test.named->getChildByTag(velora::Unit::kNameTag)->isVisible()) << test.fault;
        world().unscheduleUpdate();

        standInFront();
        (void)passUntil([] { return false; }, 0.2f);
        EXPECT_THAT(layoutFaults(), Not(Contains(test.fault))) << test.fault;
        goAway();
        (void)passUntil([] { return false; }, 0.1f);
        standInFront();
        (void)passUntil([] { return false; }, 0.3f);
        EXPECT_THAT(layoutFaults(), Not(Contains(test.fault))) << test.fault;
        (void)passUntil([] { return false; }, 0.4f);
        ASSERT_TRUE(velora::decorations::figureCovers(
            *test.figure, {{velora::decorations::inkOnScreen(*test.named->getChildByTag(velora::Unit::kNameTag))}}))
            << test.fault;
        EXPECT_THAT(layoutFaults(), Contains(test.fault));
        // One that steps off the name for a frame now and then has stood over it all the same.
        goAway();
        (void)passUntil([] { return false; }, 0.6f);
        EXPECT_THAT(layoutFaults(), Not(Contains(test.fault))) << test.fault;
        for (int beat = 0; beat < 6; ++beat) {
            standInFront();
            (void)passUntil([] { return false; }, 0.15f);
            goAway();
            (void)passUntil([] { return false; }, 0.02f);
        }
        standInFront();
        (void)passUntil([] { return false; }, 0.02f);
        EXPECT_THAT(layoutFaults(), Contains(test.fault));

        // The game that gives way passes.
        world().scheduleUpdate();
        (void)passUntil([] { return false; }, 0.5f);
        EXPECT_FALSE(test.named->getChildByTag(velora::Unit::kNameTag)->isVisible()) << test.fault;
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over")))) << test.fault;
        EXPECT_THAT(layoutFaults(), Not(Contains(test.fault))) << test.fault;
        test.figure->setScale(1);
    }
}

// The hero's drake beside him, raised into the air as his pet is: in most frames of its beat the box of its picture
// reaches the foot of his name, a quarter of the way up, and for a few its wings cross the name whole. The name stays
// shown.
TEST_F(LayoutInTheGameTest, APetBesideTheHeroWhoseBoxReachesTheFootOfHisNameLeavesItShown) {
    constexpr uint64_t kPip = rig::entity(26, 1);
    spawn({.id = kPip, .tile = {15, 26}, .name = "", .mine = true});
    auto* pip = dynamic_cast<velora::Pet*>(world().getSpFromId(kPip));
    ASSERT_NE(pip, nullptr);
    engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    // A little in front of him and to his side, where a pet stops that follows him.
    world().getGameMap()->setSpiritPosition(pip, hero().getPosition() + engine::Point(23, 18));
    const engine::Rect ink = velora::decorations::inkOnScreen(*name);
    const auto top = [&] { return velora::decorations::figureNowOnScreen(*pip).getMaxY(); };
    // Raised by as much as brings the lowest top of its beat a quarter of the way up the name.
    float lowest = top();
    for (int frame = 0; frame < 90; ++frame) {
        (void)passUntil([] { return false; }, 0.01f);
        lowest = std::min(lowest, top());
    }
    const float before = velora::decorations::figureOnScreen(*pip).getMaxY();
    pip->setOffPosionY(-10);
    const float perStep = (velora::decorations::figureOnScreen(*pip).getMaxY() - before) / 10;
    ASSERT_GT(perStep, 0);
    const float raise = (ink.getMinY() + ink.size.height / 4 - lowest) / perStep;
    ASSERT_GT(raise, 0);
    pip->setOffPosionY(-static_cast<int>(std::lround(raise)));

    int crossed = 0;
    const Watched brushed = watchHisName(135, [&] {
        crossed += velora::decorations::figureCovers(*pip, {{ink}}) ? 1 : 0;
        const float reach = top() - ink.getMinY();
        return reach > 2 && reach < ink.size.height / 2;
    });
    ASSERT_GT(brushed.frames, 67);
    ASSERT_GT(crossed, 0);
    EXPECT_EQ(brushed.hidden, 0);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over"))));
}

// A pet beside the hero, as in the meadow, whose wings reach his name only in a few frames of their beat and draw
// nothing on it in the others, leaves the name shown.
TEST_F(LayoutInTheGameTest, APetBesideTheHeroWhoseWingsOnlyBrushHisNameLeavesItShown) {
    constexpr uint64_t kPip = rig::entity(26, 1);
    spawn({.id = kPip, .tile = {15, 26}, .name = "", .mine = true});
    velora::Unit* pip = world().getSpFromId(kPip);
    engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    pip->setScale(2.5f);
    velora::GameMap& map = *world().getGameMap();
    const auto ink = [&] { return velora::decorations::inkOnScreen(*name); };
    // Come in from the side until the box of all its frames first reaches the name.
    float x = 300;
    for (; x > 0; x -= 2) {
        map.setSpiritPosition(pip, hero().getPosition() + engine::Point(x, 10));
        if (velora::decorations::textsMeet(ink(), velora::decorations::figureOnScreen(*pip))) {
            break;
        }
    }
    ASSERT_GT(x, 0);
    const Watched touched = watchHisName(
        90, [&] { return velora::decorations::textsMeet(ink(), velora::decorations::figureNowOnScreen(*pip)); });
    // It beats its wings, and they leave the name more often than they touch it.
    ASSERT_GT(touched.frames, 0);
    ASSERT_LT(touched.frames, 30);
    EXPECT_EQ(touched.hidden, 0);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over"))));
}

TEST_F(LayoutInTheGameTest, TheOverlaysWarningLeavesTheTabsOfAFullWindowReadable) {
    // A full window with its tabs where every tabbed window has them.
    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    velora::TopMessage::getInstance()->setWarning("You need a weapon.", 0xFF0000, 3);
    EXPECT_EQ(warning(), "You need a weapon.");
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"You need a weapon.\""))));
}

TEST_F(LayoutInTheGameTest, TheOverlaysWarningAndANoticeOfLootGiveWayToTheButtonsOfTheWindowBeneath) {
    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    // The line laid where the window's tabs are.
    const engine::Point tab = centre("ChildMenuUI/tab2");
    overlay.setDrawWarningY(
        static_cast<int>(overlay.convertToNodeSpace(tab).y - ui::UEEditDecode::getRealZeroPositon().y));
    overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 3);
    // A notice of loot raised onto the same tabs.
    velora::ItemObtain* loot = velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 1, "Goblin Fang", 1, 0);
    ASSERT_NE(loot, nullptr);
    open(loot);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    const std::vector<std::string> faults = layoutFaults();
    EXPECT_THAT(faults, Not(Contains(HasSubstr("\"The server does not answer. Please try again.\" lies on"))));
    EXPECT_THAT(faults, Not(Contains(HasSubstr("\"Goblin Fang\" lies on"))));
}

// A panel laid over a window, as a pet's new level over the feeding slots, must not put its words on a button whose
// face is a picture of words, where nothing of the panel lies between: they read as one. On a plate of its own the text
// hides what lies beneath.
TEST_F(LayoutInTheGameTest, ATextOfAPanelOnAButtonOfAPictureBeneathIsNamedButNotOneOnAPlateOfItsOwn) {
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    auto* slot = engine::make<vl_uiedit::UEButton>();
    slot->changeName("ts4");
    slot->setEnable(true);
    slot->setContentSize({160, 200});
    slot->setPosition({380, 100});
    slot->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    window->addChild(slot);
    auto* panel = ui::UESurfaceNode::create();
    window->addChild(panel);
    const engine::Point middle = slot->convertToWorldSpace({80, 100});
    textAt(panel, "Level 17!", middle);
    EXPECT_THAT(layoutFaults(), Contains("\"Level 17!\" lies on the button \"ts4\""));

    panel->removeAllChildren();
    auto* plate = engine::make<vl_uiedit::UEComponent>();
    plate->setContentSize({200, 240});
    plate->setPosition({360, 80});
    plate->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    panel->addChild(plate);
    textAt(panel, "Level 17!", middle);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on the button"))));
}

// What a window says is read after the warning that passes over it, as the names of the goods in a row of the mall: the
// warning leaves them readable, and a warning that lies on one all the same is named.
TEST_F(LayoutInTheGameTest, TheOverlaysWarningLeavesTheTextsOfTheWindowBeneathReadable) {
    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    const engine::Point where = engine::Director::instance().getScreenRect().center();
    engine::Label* name = textAt(window, "Crimson Robe", where);
    overlay.setDrawWarningY(
        static_cast<int>(overlay.convertToNodeSpace(where).y - ui::UEEditDecode::getRealZeroPositon().y));
    overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 3);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"The server does not answer. Please try again.\" lies on"))));

    name->setPosition(window->convertToNodeSpace(centre("\"The server does not answer.\"")));
    EXPECT_THAT(layoutFaults(), Contains("\"The server does not answer. Please try again.\" lies on \"Crimson Robe\""));
}

// A notice of loot over a task's window leaves its reward readable, as it leaves its Hand in to be tapped.
TEST_F(LayoutInTheGameTest, ANoticeOfLootLeavesTheTextsOfTheWindowBeneathReadable) {
    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    velora::ItemObtain* loot = velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 1, "Goblin Fang", 1, 0);
    ASSERT_NE(loot, nullptr);
    open(loot);
    (void)passUntil([] { return false; }, 0.1f);
    engine::Label* reward = textAt(window, "Reward 30", centre("\"Goblin Fang\""));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees("\"Goblin Fang\""));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"Goblin Fang\" lies on"))));

    reward->setPosition(window->convertToNodeSpace(centre("\"Goblin Fang\"")));
    EXPECT_THAT(layoutFaults(), Contains("\"Goblin Fang\" lies on \"Reward 30\""));
}

TEST_F(LayoutInTheGameTest, TheOverlaysWarningGivesWayToTheNoticeAtTheTopAndNoticesOnEachOtherAreNamed) {
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    // The overlay's banner in rich text shows at the height of its line of warning.
    overlay.setXMLWarning("<f color = \"ffffffff\" size = 20>Your bag is full.</f>");
    overlay.setWarning("You need a weapon.", 0xFF0000, 3);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_THAT(layoutFaults(), Contains("\"Your bag is full.\" lies on \"You need a weapon.\""));
    overlay.closeWarning("");
    (void)passUntil([] { return false; }, 0.5f);

    // The notice at the top of the scene, shown before the warning and after it.
    velora::RollingNotice::getInstance()->postMessage("Joined Ann's team.", true, 0);
    overlay.setWarning("There is no such player.", 0xFF0000, 3);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"There is no such player.\""))));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"There is no such player.\" lies on"))));
    EXPECT_EQ(warning(), "There is no such player.");
}

TEST_F(LayoutInTheGameTest, TheWarningGivesWayToAWindowsTitleOneOnItIsNamedAndItGivesWayToTheBannerOfAMap) {
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    // Laid on the title plate at the window's top, the line gives way to what the window is; moved back onto it, it
    // hides it.
    overlay.setDrawWarningY(10);
    overlay.setWarning("You need a weapon.", 0xFF0000, 3);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on the title \"Hero\""))));
    engine::Node* line = node("\"You need a weapon.\"")->getParent();
    const auto inLine = [&](engine::Point screen) { return line->getParent()->convertToNodeSpace(screen); };
    line->setPosition(line->getPosition() + inLine(centre("ChildMenuUI/\"Hero\"")) -
                      inLine(centre("\"You need a weapon.\"")));
    const std::vector<std::string> onTheTitle = layoutFaults();
    EXPECT_THAT(onTheTitle, Contains("\"You need a weapon.\" lies on the title \"Hero\""));
    EXPECT_THAT(onTheTitle, Not(Contains(HasSubstr("lies on the title \"You need a weapon.\""))));

    // The banner that greets the player on a map shows where the line lies, under the window: the line gives way to it
    // all the same.
    overlay.setDrawWarningY(140);
    record().setMapPromptStr1("Goblin Meadow");
    record().setMapPromptStr2("(Players may fight)");
    gameScene().showChangeMapPrompt(1);
    overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 3);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    const std::vector<std::string> faults = layoutFaults();
    for (const char* line : {"\"Goblin Meadow\"", "\"(Players may fight)\""}) {
        EXPECT_THAT(faults, Not(Contains(AllOf(HasSubstr(line), HasSubstr("\"The server does not answer")))));
    }
}

// The ribbon that a window's title stands on reads with it: where a place is clear of it, a notice over the windows
// leaves the whole ribbon, and a notice of loot laid on the ribbon's end beside the letters is named.
TEST_F(LayoutInTheGameTest, ANoticeLeavesTheRibbonOfAWindowsTitleAndOneOnItsEndIsNamed) {
    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    settle();
    const engine::Node* plate = velora::plateOf(*node("ChildMenuUI/\"Hero\""));
    ASSERT_NE(plate, nullptr) << "the title stands on a ribbon of its own";
    const engine::Rect ribbon = velora::screenBoxOf(*plate);
    const engine::Rect letters = velora::screenBoxOf(*node("ChildMenuUI/\"Hero\""));
    ASSERT_GT(ribbon.getMaxX(), letters.getMaxX() + 20);

    velora::ItemObtain* loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Iron Scrap", 3, 0));
    ASSERT_NE(loot, nullptr);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees("ItemObtain/totalcontainers"));
    EXPECT_FALSE(velora::screenBoxOf(*node("ItemObtain/totalcontainers")).intersectsRect(ribbon));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on the title \"Hero\""))));

    // Laid with its left edge on the ribbon's end, clear of the letters, it is named.
    loot->unscheduleAll();
    engine::Node* moved = loot->getSurface();
    const engine::Rect shown = velora::screenBoxOf(*node("ItemObtain/totalcontainers"));
    const engine::Point gap{letters.getMaxX() + 10 - shown.getMinX(), ribbon.getMidY() - shown.getMidY()};
    const engine::Point from = moved->convertToWorldSpace({0, 0});
    moved->setPosition(moved->getPosition() + moved->getParent()->convertToNodeSpace(from + gap) -
                       moved->getParent()->convertToNodeSpace(from));
    ASSERT_FALSE(velora::screenBoxOf(*node("ItemObtain/totalcontainers")).intersectsRect(letters));
    EXPECT_THAT(layoutFaults(), Contains(AllOf(HasSubstr("\"Iron Scrap\""), HasSubstr("lies on the title \"Hero\""))));

    // Under the shade of a window in front, as of an item's detail opened from the notice, the window's title is not
    // what the player reads now: the end of its ribbon is not kept, though its letters are.
    {
        const engine::Ref<ui::UESurfaceNode> front = open(ui::UESurfaceNode::create());
        velora::WindowShade::layUnder(*front);
        (void)passUntil([] { return false; }, 0.05f);
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("at its ribbon's end"))));
        front->removeFromParent();
        (void)passUntil([] { return false; }, 0.05f);
    }

    // Where every other place lies on an icon, a picture that tells something of its own, the ribbon's end is no worse
    // a place: the game's notices weigh it as one icon among the others, and so does the check. The icons lie under
    // the window's backdrop, so that they hide none of its texts from the check.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    constexpr float kIcon = 40;
    for (float x = screen.getMinX(); x < screen.getMaxX(); x += kIcon) {
        for (float y = screen.getMinY(); y < screen.getMaxY(); y += kIcon) {
            auto* icon = engine::make<vl_uiedit::UEComponent>();
            icon->setContentSize({kIcon, kIcon});
            icon->setPosition(window->convertToNodeSpace({x, y}));
            icon->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
            window->addChild(icon, -1);
        }
    }
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("at its ribbon's end"))));
}

// A question that a window asks inside itself, as an item's detail asks before a sale, is a dialog in front of it: a
// notice of loot that lies on the question's empty part lies on none of the window's list beneath it, which the
// question hides, as a dialog of its own would.
TEST_F(LayoutInTheGameTest, AQuestionAskedInsideAWindowHidesItsListFromANotice) {
    askInside(*openPotionsDetail());
    const engine::Rect list = velora::screenBoxOf(*node("ItemDetail/UIScrollViewExt"));

    velora::ItemObtain* loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Iron Scrap", 3, 0));
    ASSERT_NE(loot, nullptr);
    (void)passUntil([] { return false; }, 0.1f);
    loot->unscheduleAll();
    engine::Node* moved = loot->getSurface();
    const engine::Rect shown = velora::screenBoxOf(*node("ItemObtain/totalcontainers"));
    const engine::Point gap = list.center() - shown.center();
    const engine::Point from = moved->convertToWorldSpace({0, 0});
    moved->setPosition(moved->getPosition() + moved->getParent()->convertToNodeSpace(from + gap) -
                       moved->getParent()->convertToNodeSpace(from));
    (void)passUntil([] { return false; }, 0.05f);
    ASSERT_TRUE(velora::screenBoxOf(*node("ItemObtain/totalcontainers")).intersectsRect(list));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"UIScrollViewExt\""))));
}

// A question that a window asks inside itself is a dialog of its own only while it holds the window up, as its shade
// tells: one that lays none, or whose shade is gone, is read as a part of the window, which stays in play.
TEST_F(LayoutInTheGameTest, AQuestionInsideAWindowIsADialogOfItsOwnOnlyUnderItsShade) {
    velora::ItemDetail* detail = openPotionsDetail();
    velora::PopUpUI* question = askInside(*detail);
    const engine::Node* words = node("PopUpUI/\"Sell it?\"");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(desktop::layout::windowOf(words), question);
    for (const engine::Ref<engine::Node>& child : question->getChildren()) {
        if (dynamic_cast<velora::WindowShade*>(child.get())) {
            child->setVisible(false);
        }
    }
    EXPECT_EQ(desktop::layout::windowOf(words), detail);
}

// Over the hero's bag with a page of items, whose cells, tabs and texts leave no place clear of the title's ribbon, the
// notice of loot shows at once on the ribbon's end rather than wait for the bag to close, and on none of the title's
// letters: the check lets it lie there, but not on the letters.
TEST_F(LayoutInTheGameTest, ANoticeOverABagThatLeavesItOnlyTheRibbonsEndShowsThereAtOnce) {
    std::vector<rig::WireItem> items;
    for (uint16_t pos = 0; pos < 16; ++pos) {
        items.push_back({.pos = pos, .uId = 700u + pos, .num = 3, .icon = static_cast<uint16_t>(1 + pos % 4)});
    }
    const auto packOf = [](velora::tEPackBagType type, uint16_t unlocked, const std::vector<rig::WireItem>& held) {
        return velora::Pack::createWithFullPackage(rig::receivedPackage(0, rig::fullBag(64, unlocked, held)).get(),
                                                   type);
    };
    rig::player().setPacksack(packOf(velora::tEPackBagType::Bag, 40, items));
    rig::player().setFashionPacksack(packOf(velora::tEPackBagType::FashionBag, 40, {}));
    rig::player().setEquipPack(packOf(velora::tEPackBagType::WornEquipment, 12, {}));
    rig::player().setEquipFashionPack(packOf(velora::tEPackBagType::WornFashion, 5, {}));
    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    server.expect(0x2513);
    for (const rig::WireItem& item : items) {
        server.expect(0x2509);
        server.reply(0x250A, item.plainDetail());
    }
    server.expect(0x3517);
    server.reply(0x2514, rig::Wire().u32(0));
    settle();
    // The purse under the worn pieces leaves room beside the Sort button: a line of the bag's there fills it.
    const engine::Rect sort = velora::screenBoxOf(*node("RoleBag/zl"));
    textAt(node("RoleBag"), "Sorted by kind", {sort.getMinX() - 160, sort.getMidY()});
    settle();
    const engine::Node* plate = velora::plateOf(*node("ChildMenuUI/\"Hero\""));
    ASSERT_NE(plate, nullptr);
    const engine::Rect ribbon = velora::screenBoxOf(*plate);
    const engine::Rect letters = velora::screenBoxOf(*node("ChildMenuUI/\"Hero\""));

    velora::ItemObtain* loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Iron Scrap", 3, 0));
    ASSERT_NE(loot, nullptr);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees("ItemObtain/totalcontainers")) << "the player hears of his loot at once";
    const engine::Rect shown = velora::screenBoxOf(*node("ItemObtain/totalcontainers"));
    EXPECT_TRUE(shown.intersectsRect(ribbon)) << "no other place is clear";
    EXPECT_FALSE(shown.intersectsRect(letters));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // Laid on the letters, it is named.
    loot->unscheduleAll();
    engine::Node* moved = loot->getSurface();
    const engine::Point gap{letters.getMidX() - shown.getMinX(), 0};
    const engine::Point from = moved->convertToWorldSpace({0, 0});
    moved->setPosition(moved->getPosition() + moved->getParent()->convertToNodeSpace(from + gap) -
                       moved->getParent()->convertToNodeSpace(from));
    EXPECT_THAT(layoutFaults(), Contains("\"Iron Scrap\" lies on the title \"Hero\""));
}

// What the player taps in a window is not only its buttons: a bag's cell or a card to turn, a list that he drags with
// all that it shows, as the VIP window's gift bags, and he reads the picture that heads the window, as the world map's
// name of the map, as he does its texts. The notice of loot and the overlay's line give way to each of them, and one
// laid on it is named.
TEST_F(LayoutInTheGameTest, ANoticeAndTheLineGiveWayToAWindowsCellsListsAndHeadingAndOneOnThemIsNamed) {
    enum class Notice { Loot, Line };
    struct Case {
        const char* kind;
        Notice notice;
        const char* named;
    };
    for (const Case& test : std::vector<Case>{
             {"cell", Notice::Loot, "\"Goblin Fang\" lies on \"UIComponent\""},
             {"list", Notice::Loot, "\"Goblin Fang\" lies on \"UIScrollView\""},
             {"list", Notice::Line, "\"The server does not answer. Please try again.\" lies on \"UIScrollView\""},
             {"heading", Notice::Line,
              "\"The server does not answer. Please try again.\" lies on the heading \"title\""},
             {"heading", Notice::Loot, "\"Goblin Fang\" lies on the heading \"title\""},
         }) {
        SCOPED_TRACE(std::string(test.kind) + (test.notice == Notice::Loot ? " under the loot" : " under the line"));
        ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
        velora::TopMessage& overlay = *velora::TopMessage::getInstance();
        velora::ItemObtain* loot = nullptr;
        if (test.notice == Notice::Loot) {
            loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0));
            ASSERT_NE(loot, nullptr);
        } else {
            overlay.setDrawWarningY(200);
            overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 3);
        }
        (void)passUntil([] { return false; }, 0.1f);
        const std::string shown =
            test.notice == Notice::Loot ? "ItemObtain/totalcontainers" : "\"The server does not answer.\"";
        const engine::Point middle = centre(shown);
        // Where the notice stands, a part as wide as a row.
        const engine::Rect where{middle.x - 150, middle.y - 20, 300, 40};
        const std::string kind = test.kind;
        if (kind == "cell") {
            // No button of a layout's, but whatever takes the touch by its own hit test.
            partOver(window, ui::UIComponent::create(300, 40), where)->setEnable(true);
        } else if (kind == "list") {
            auto* list = partOver(window, engine::make<vl::UIScrollView>(300, 40), where);
            list->setEnable(true);
            auto* bag = engine::make<vl_uiedit::UEButton>();
            bag->setEnable(true);
            bag->setContentSize({30, 30});
            list->addComponent(bag);
        } else {
            auto* title = partOver(window, engine::make<vl_uiedit::UEComponent>(), where);
            title->changeName("title");
            title->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
            velora::markAsHeading(*title);
        }
        (void)passUntil([] { return false; }, 0.1f);
        ASSERT_TRUE(sees(shown)) << "it shows where it can";
        EXPECT_FALSE(velora::screenBoxOf(*node(shown)).intersectsRect(where)) << "it gives way";
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(test.named))));

        // Laid back on it, it is named.
        engine::Node* moved = test.notice == Notice::Loot ? loot->getSurface() : node(shown)->getParent();
        if (loot) {
            loot->unscheduleAll();
        }
        const engine::Point gap = middle - centre(shown);
        const engine::Point from = moved->convertToWorldSpace({0, 0});
        moved->setPosition(moved->getPosition() + moved->getParent()->convertToNodeSpace(from + gap) -
                           moved->getParent()->convertToNodeSpace(from));
        EXPECT_THAT(layoutFaults(), Contains(HasSubstr(test.named)));

        window->removeFromParent();
        if (loot) {
            loot->removeFromParent();
        }
        overlay.closeNetWaiting();
        (void)passUntil([] { return false; }, 8);
    }
}

// A control of the window that the front one was opened from, as the activities' list under the rematch, takes no
// tap where the front window's frame lies over it: a notice leaves it only where it shows.
TEST_F(LayoutInTheGameTest, ANoticeLeavesAControlOfAWindowBehindOnlyWhereTheFrontWindowLeavesItSeen) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    ui::UESurfaceNode* behind = open(ui::UESurfaceNode::create());
    partOver(behind, ui::UIComponent::create(300, 40), screen)->setEnable(true);
    ui::UESurfaceNode* front = open(ui::UESurfaceNode::create());
    auto* frame = partOver(front, engine::make<vl_uiedit::UEComponent>(), screen);
    frame->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    settle();
    const engine::Rect box{screen.getMidX() - 100, screen.getMidY() - 20, 200, 40};
    const velora::Placement over = velora::placeClearOf(box, velora::whatTheWindowsShow(nullptr));
    EXPECT_TRUE(over.clear) << "the list lies under the front window's frame";
    EXPECT_EQ(over.box, box);

    // Where the front window's frame leaves the list's middle in sight, the list is there to tap.
    frame->setContentSize({screen.size.width / 4, screen.size.height / 4});
    settle();
    EXPECT_FALSE(velora::placeClearOf(box, velora::whatTheWindowsShow(nullptr)).clear);
}

/// Three places of a window's edge against a word: beside it, the word left whole; past it, the word hidden whole;
/// across its middle, the one that cuts it.
struct EdgeAgainstAWord {
    const char* what;
    float left;
    bool named;
};
std::array<EdgeAgainstAWord, 3> edgesAgainst(const engine::Rect& letters) {
    return {{{"the word left whole", letters.getMaxX() + 10, false},
             {"the word hidden whole", letters.getMinX() - 10, false},
             {"its edge across the word", letters.getMidX(), true}}};
}

// A word of a window behind that the edge of a window in front cuts reads as other words, "Stamina" as "Stam": it is
// named, but not where the window in front hides it whole or leaves it whole, nor under the shade that the window in
// front lays under itself, which tells the player that the window behind is not in play.
TEST_F(LayoutInTheGameTest, AWordOfAWindowBehindThatAWindowInFrontCutsIsNamedButNotUnderItsShade) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    ui::UESurfaceNode* behind = open(ui::UESurfaceNode::create());
    const engine::Label* word = textAt(behind, "Stamina", screen.center());
    ui::UESurfaceNode* front = open(ui::UESurfaceNode::create());
    auto* frame = partOver(front, engine::make<vl_uiedit::UEComponent>(), screen);
    frame->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    settle();
    const engine::Rect letters = velora::screenBoxOf(*word);
    const auto cut = AllOf(HasSubstr("\"Stamina\""), HasSubstr("is cut by the edge of"));
    for (const EdgeAgainstAWord& each : edgesAgainst(letters)) {
        SCOPED_TRACE(each.what);
        // The front window's frame from `left` to the screen's right edge.
        placeOver(front, frame, {each.left, screen.getMinY(), screen.getMaxX() - each.left, screen.size.height});
        settle();
        EXPECT_EQ(!each.named, testing::Value(layoutFaults(), Not(Contains(cut))));
    }
    ASSERT_THAT(layoutFaults(), Contains(cut)) << "the last case leaves the edge across the word";

    const velora::WindowShade* shade = velora::WindowShade::layUnder(*front);
    settle();
    EXPECT_THAT(layoutFaults(), Not(Contains(cut))) << "under the front window's shade";
    // The shade covers nothing: a notice that passes over the windows is not moved off it, and the world's names lie
    // under it as under no window.
    const engine::Rect clearOfBoth{screen.getMinX() + 10, screen.getMinY() + 10, 100, 20};
    ASSERT_FALSE(clearOfBoth.intersectsRect(velora::screenBoxOf(*frame)));
    ASSERT_FALSE(clearOfBoth.intersectsRect(letters));
    EXPECT_EQ(velora::placeClearOf(clearOfBoth, velora::whatTheWindowsShow(nullptr)).box, clearOfBoth);
    EXPECT_FALSE(velora::GameWorld::namesGiveWayTo(*shade, screen));
}

// An item's detail placed beside the window that it was opened from, as beside the bag's cells, lays no shade: that
// window stays in play, and a word of it that the detail's edge cuts reads as other words, as "Gold" as "Gol". It is
// named as under any window in front, but not where the detail covers it whole or leaves it whole.
TEST_F(LayoutInTheGameTest, AWordOfTheWindowThatAnItemsDetailStandsBesideIsNamedWhereTheDetailsEdgeCutsIt) {
    ui::UESurfaceNode* opener = open(ui::UESurfaceNode::create());
    velora::ItemDetail* popup = openPowerItemsDetail("Chain Coif", nullptr);
    popup->setAlignment(velora::ItemDetail::kAlignLeft);
    settle();
    ASSERT_TRUE(popup->closeControls().empty()) << "the detail stands beside its opener, with no touch beside it";
    const engine::Rect panel = velora::screenBoxOf(*popup->getUENode("tz1"));

    const auto cut = AllOf(HasSubstr("\"Diamonds\""), HasSubstr("is cut by the edge of \"ItemDetail\""));
    struct Case {
        const char* what;
        engine::Point middle;
        bool named;
    };
    for (const Case& each : {Case{"across the detail's side", {panel.getMaxX(), panel.getMidY()}, true},
                             Case{"across the detail's foot", {panel.getMidX(), panel.getMinY()}, true},
                             Case{"under the detail whole", panel.center(), false},
                             Case{"beside the detail whole", {panel.getMaxX() + 80, panel.getMidY()}, false}}) {
        SCOPED_TRACE(each.what);
        engine::Label* word = textAt(opener, "Diamonds", each.middle);
        settle();
        EXPECT_EQ(each.named, testing::Value(layoutFaults(), Contains(cut)));
        word->removeFromParent();
    }
}

// Where no place on the screen is clear of what the windows show, as over a dungeon's cards, which fill their window
// at 960 x 640, the notice of loot waits unseen, with its time standing still, and shows once a place is clear: it
// hides nothing that the player needs, and still tells him of the gain. The overlay's line tells of a failure that he
// must hear of: it shows for its time at the place nearest its own that lies on the fewest of the window's parts, and
// there only. Off that place it is named.
TEST_F(LayoutInTheGameTest, ANoticeThatNoPlaceLeavesClearWaitsUnseenAndTheLineShowsWhereItLiesOnTheFewest) {
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    auto* cards = partOver(window, engine::make<vl_uiedit::UEButton>(), engine::Director::instance().getScreenRect());
    cards->changeName("cards");
    cards->setEnable(true);
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    overlay.setDrawWarningY(200);
    overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 2);
    ASSERT_NE(open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0)), nullptr);
    const std::string line = "\"The server does not answer.\"";
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(line)) << "the player hears of the failure";
    EXPECT_FALSE(sees("\"Goblin Fang\""));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // A cell where it stands, on the cards too: it moves off the cell, and lies on the cards only.
    const engine::Rect home = velora::screenBoxOf(*node(line)->getParent());
    partOver(window, ui::UIComponent::create(300, 40), home)->setEnable(true);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(line));
    const engine::Rect placed = velora::screenBoxOf(*node(line)->getParent());
    EXPECT_FALSE(placed.intersectsRect(home)) << "it leaves the cell";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // Laid on the cell again, or on the cards alone but farther from its place than it need be, it is named.
    engine::Node* canvas = node(line)->getParent();
    const auto layAt = [&](const engine::Rect& box) {
        const engine::Point from = canvas->convertToWorldSpace({0, 0});
        const engine::Point to = from + (box.origin - velora::screenBoxOf(*canvas).origin);
        canvas->setPosition(canvas->getPosition() + canvas->getParent()->convertToNodeSpace(to) -
                            canvas->getParent()->convertToNodeSpace(from));
    };
    layAt(home);
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("\"The server does not answer. Please try again.\" lies on")));
    const float away = placed.getMinY() < home.getMinY() ? -60 : 60;
    layAt({placed.origin + engine::Point(0, away), placed.size});
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("\"The server does not answer. Please try again.\" lies on")));
    layAt(placed);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // Its time runs on as it shows; the loot's stands still.
    (void)passUntil([] { return false; }, 10);
    EXPECT_EQ(warning(), "");
    EXPECT_FALSE(sees(line));
    showsOnceUncovered("\"Goblin Fang\"", window, 0.1f, 8);
}

// The overlay's line passes over the HUD as well as the windows, as the line of a potion's use as the bag closes: it
// leaves the target frame's name and hit points to be read, and one laid on them all the same is named.
TEST_F(LayoutInTheGameTest, TheOverlaysLineLeavesTheHudsTextsAsTheTargetFramesReadable) {
    engine::Node* hud = gameScene().getMainUI();
    ASSERT_NE(hud, nullptr);
    const engine::Point where = engine::Director::instance().getScreenRect().center();
    engine::Label* target = textAt(hud, "Wyvern 3392/4400", where);
    const std::string line = potionsLineAt(where);
    ASSERT_TRUE(sees(line));
    EXPECT_FALSE(velora::screenBoxOf(*node(line)->getParent()).intersectsRect(velora::screenBoxOf(*target)));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    target->setPosition(hud->convertToNodeSpace(centre(line)));
    EXPECT_THAT(layoutFaults(), Contains("\"You have used 1 × Health Potion.\" lies on \"Wyvern 3392/4400\""));
}

// A battle map's panel lies between the HUD and the windows, and its buttons take the player's touch as the HUD's do:
// the overlay's line gives way to them as a result does, both reading the screen through one door. The buttons take
// the touch with the HUD hidden too, as a scene of the story hides it, and the line leaves them all the same.
TEST_F(LayoutInTheGameTest, TheOverlaysLineLeavesABattlePanelsButtonsAsAResultDoes) {
    linesLeaveABattlePanelsButton();
}

TEST_F(LayoutInTheGameTest, TheOverlaysLineLeavesABattlePanelsButtonsWithTheHudHidden) {
    gameScene().hideAllUI(false);
    linesLeaveABattlePanelsButton();
}

void LayoutInTheGameTest::linesLeaveABattlePanelsButton() {
    engine::Layer* panel = engine::Layer::create();
    // Over the HUD and under the windows, where the game hangs a battle map's panel.
    gameScene().getGameLayer()->addChild(panel, 3);
    const engine::Point where = engine::Director::instance().getScreenRect().center();
    auto* leave = engine::make<vl_uiedit::UEButton>();
    leave->changeName("leave");
    leave->setEnable(true);
    leave->setContentSize({360, 40});
    leave->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    leave->setPosition(panel->convertToNodeSpace(where - engine::Point(180, 20)));
    panel->addChild(leave);
    const std::string line = potionsLineAt(where);
    ASSERT_TRUE(sees(line));
    EXPECT_FALSE(velora::screenBoxOf(*node(line)->getParent()).intersectsRect(velora::screenBoxOf(*leave)));
}

// The figure of the hero's power that counts up after he wears a piece passes over the bag: it leaves the bag's cells,
// and one laid on a cell all the same is named. Where no place is clear it waits unseen, its count standing still, and
// shows once there is one.
TEST_F(LayoutInTheGameTest, ThePowerThatCountsUpLeavesTheBagsCellsAndWaitsWhereNoPlaceIsClear) {
    countUpPower();
    (void)passUntil([] { return false; }, 0.7f);
    ASSERT_TRUE(sees("\"1045\""));
    const engine::Rect home = velora::screenBoxOf(*node("\"1045\""));
    gameScene().removeChildByTag(3526);

    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    auto* cell =
        partOver(window, ui::UIComponent::create(100, 100),
                 {home.origin - engine::Point(10, 10), engine::Size(home.size.width + 20, home.size.height + 20)});
    cell->setEnable(true);
    velora::FightValueChangeInfo* shown = countUpPower();
    (void)passUntil([] { return false; }, 0.7f);
    ASSERT_TRUE(sees("\"1045\""));
    EXPECT_FALSE(velora::screenBoxOf(*node("\"1045\"")).intersectsRect(velora::screenBoxOf(*cell)));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));
    const engine::Rect placed = velora::screenBoxOf(*node("\"1045\""));
    shown->setPosition(shown->getPosition() + (home.origin - placed.origin));
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("\"1045\" lies on")));

    auto* cards = partOver(window, engine::make<vl_uiedit::UEButton>(), engine::Director::instance().getScreenRect());
    cards->changeName("cards");
    cards->setEnable(true);
    countUpPower();
    // Far longer than it shows.
    (void)passUntil([] { return false; }, 4);
    showsOnceUncovered("\"1045\"", cards, 0.7f, 3);
}

// The figure of the power floats on no backing: where the edge of a window's frame, as an item's detail over the bag,
// runs through its place, it stands beside the frame rather than across its edge.
TEST_F(LayoutInTheGameTest, ThePowerThatCountsUpStandsBesideAFrameRatherThanAcrossItsEdge) {
    countUpPower();
    (void)passUntil([] { return false; }, 0.7f);
    ASSERT_TRUE(sees("\"1045\""));
    const engine::Rect home = velora::screenBoxOf(*node("\"1045\""));

    // A frame whose left edge runs through the middle of the digits, to a little short of the screen's other edges.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const float left = home.getMidX();
    const engine::Rect area{left, screen.getMinY() + 10, screen.getMaxX() - 10 - left, screen.size.height - 20};
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    partOver(window, engine::make<vl_uiedit::UEComponent>(), area)
        ->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    countUpPower();
    (void)passUntil([] { return false; }, 0.7f);
    ASSERT_TRUE(sees("\"1045\""));
    const engine::Rect placed = velora::screenBoxOf(*node("\"1045\""));
    EXPECT_TRUE(placed.getMaxX() <= area.getMinX() || placed.getMinX() >= area.getMinX())
        << placed.getMinX() << " to " << placed.getMaxX() << " across the edge at " << area.getMinX();
    gameScene().removeChildByTag(3526);
}

// The check takes the overlay's word that no place is clear only where the screen shows none either: a line that the
// overlay's search laid on a window's cards while a place was clear, as one that it keeps for a banner which shows
// nothing, is named.
TEST_F(LayoutInTheGameTest, ALineOnAWindowsPartsIsNamedWhereTheScreenShowsAClearPlaceWhateverTheOverlaySays) {
    // Cards above and below a strip across the middle of the screen.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Rect strip{{screen.getMinX(), screen.getMidY() - 50}, {screen.size.width, 100}};
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    const float rest = strip.getMinY() - screen.getMinY();
    partOver(window, engine::make<vl_uiedit::UEButton>(), {screen.origin, {screen.size.width, rest}})->setEnable(true);
    auto* cards = partOver(window, engine::make<vl_uiedit::UEButton>(),
                           {{screen.getMinX(), strip.getMaxY()}, {screen.size.width, rest}});
    cards->changeName("cards");
    cards->setEnable(true);
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    overlay.setDrawWarningY(200);
    overlay.setWarning("The server does not answer. Please try again.", 0xFF0000, 2);
    const std::string line = "\"The server does not answer.\"";
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(line));
    EXPECT_TRUE(strip.containsPoint(centre(line))) << "it stands on the strip that the cards leave";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // Told to give way to a banner over the strip that shows nothing, it stays on the cards, where it lies on no words.
    engine::Node* nothing = engine::create<engine::Node>();
    nothing->setContentSize(strip.size);
    nothing->setPosition(gameScene().convertToNodeSpace(strip.origin));
    gameScene().addChild(nothing);
    overlay.keepWarningClearOf(nothing);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(line));
    ASSERT_FALSE(strip.containsPoint(centre(line)));
    ASSERT_TRUE(overlay.standsWhereNoPlaceIsClear(*node(line)));
    EXPECT_THAT(layoutFaults(),
                Contains(HasSubstr("\"The server does not answer. Please try again.\" lies on the button")));
    nothing->removeFromParent();
}

/// The text among the descendants of `node` that reads `words`, or null.
const velora::TextShow* textReading(const engine::Node* node, const std::string& words) {
    if (const auto* text = dynamic_cast<const velora::TextShow*>(node); text && text->getString() == words) {
        return text;
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (const velora::TextShow* found = textReading(child.get(), words)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(LayoutInTheGameTest, TheOverlaysWarningGivesWayToTheNameOfAnItemsDetail) {
    velora::ItemDetail* popup = openPowerItemsDetail("Chain Coif", nullptr);
    const velora::TextShow* name = textReading(popup, "Chain Coif");
    ASSERT_NE(name, nullptr);

    // The line of the item just used, laid where the name shows.
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    const float nameTop =
        overlay.convertToNodeSpace(name->convertToWorldSpace({0, 0})).y - ui::UEEditDecode::getRealZeroPositon().y;
    overlay.setDrawWarningY(static_cast<int>(nameTop));
    overlay.setWarning("You have used 2 × Health Potion.", 0xFFFF00, 2);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(warning(), "You have used 2 × Health Potion.");
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on the title \"Chain Coif\""))));
}

// A piece's detail lists more than its view holds over its buttons, and its description runs on under the view's
// foot: the view shows its bar as it opens and as it moves, so that the player knows the rest is there to scroll to.
// A view that hides its bar, or a section counted shorter than its lines, so that the view stops short of them, leaves
// the rest unread.
TEST_F(LayoutInTheGameTest, AnItemsDescriptionUnderTheFootOfItsDetailIsThereToScrollToAndTheViewShowsThatItDoes) {
    constexpr const char* kDescription = "Forged in Emberwatch; its edge glows when it strikes.";
    auto detail = engine::makeRef<velora::PropItemDetailCommonData>();
    detail->name = "Ember Blade";
    detail->itemType = velora::kItemEquipment;
    detail->equip.needSex = velora::EquipAttrbute::kEitherSex;
    detail->equip.basePower = 770;
    detail->attrs = {{"", 104, 30, 42}, {"", 4, 5, 5}};
    detail->equip.holes.clear();
    detail->description = kDescription;
    const auto message = engine::makeRef<velora::EquipBagItemDetailNetMsg>(3, 70);
    message->setDetailCommonData(detail);
    velora::ItemDetail* popup = open(velora::ItemDetail::create(message, &usedButton, ""));
    const std::function<const velora::TextShow*(const engine::Node*)> find = [&](const engine::Node* node) {
        if (const auto* text = dynamic_cast<const velora::TextShow*>(node);
            text && text->getShownText().starts_with(kDescription)) {
            return text;
        }
        for (const engine::Ref<engine::Node>& child : node->getChildren()) {
            if (const velora::TextShow* found = find(child.get())) {
                return found;
            }
        }
        return static_cast<const velora::TextShow*>(nullptr);
    };
    const velora::TextShow* description = find(popup);
    ASSERT_NE(description, nullptr);
    auto* view = dynamic_cast<vl::UIScrollView*>(description->getParent()->getParent()->getParent());
    ASSERT_NE(view, nullptr);
    (void)passUntil([] { return false; }, 0.5f);
    const float foot = view->convertToWorldSpace({0, view->getContentSize().height}).y;
    const float top = description->convertToWorldSpace({0, 0}).y;
    const float bottom = description->convertToWorldSpace({0, description->getContentSize().height}).y;
    ASSERT_LT(std::min(top, bottom), foot) << "the view's foot cuts through the description";
    ASSERT_GT(std::max(top, bottom), foot);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(kDescription))));

    view->setShowSlider(false);
    EXPECT_THAT(layoutFaults(), Contains(AllOf(HasSubstr(kDescription),
                                               HasSubstr("is cut by its view, which shows no sign that it scrolls"))));

    view->setShowSlider(true);
    engine::Node* section = description->getParent();
    section->setContentSize({section->getContentSize().width, 20});
    view->resetBounds();
    EXPECT_THAT(layoutFaults(), Contains(AllOf(HasSubstr(kDescription), HasSubstr("is cut by the edge of its view"))));
}

TEST_F(LayoutInTheGameTest, ANoticeWhoseBackingCoversAWindowsTitleWholeLiesOnIt) {
    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    velora::RollingNotice* notice = velora::RollingNotice::getInstance();
    notice->postMessage("Joined Ann's team.", true, 0);
    (void)passUntil([] { return false; }, 0.5f);
    // Raised onto the window's title plate, the notice's frame covers the short title whole, and its line lies on it.
    notice->setPositionY(engine::Director::instance().getScreenRect().size.height + 100);
    EXPECT_THAT(layoutFaults(),
                Contains(AllOf(HasSubstr("\"Joined Ann's team."), HasSubstr("lies on the title \"Hero\""))));
}

TEST_F(LayoutInTheGameTest, TheBannerOfAMapAndTheNoticeAtTheTopShowTogetherApart) {
    velora::RollingNotice::getInstance()->postMessage("Joined Ann's team.", true, 0);
    record().setMapPromptStr1("Goblin Meadow");
    record().setMapPromptStr2("(Players may fight)");
    gameScene().showChangeMapPrompt(1);
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"Joined Ann's team."))));
}

// The names of a portal that the hero stands at would cross him, or he them: they move clear of him, under his feet
// while that keeps them over the portal, or else over his head and his name, which then shows.
TEST_F(LayoutInTheGameTest, ThePortalsNamesMoveClearOfTheHeroWhoStandsAtIt) {
    struct Case {
        const char* where;
        /// Where the portal stands from the hero, in map pixels.
        engine::Point from;
    };
    velora::GameMap& map = *world().getGameMap();
    removePortals(map);
    for (const Case& at : {Case{"the hero behind it, its names across his head", {0, 80}},
                           Case{"the hero behind it, its names at his feet", {0, 160}}}) {
        SCOPED_TRACE(at.where);
        map.addPortalEffect(hero().getPosition() + at.from, "Goblin Meadow", "(Players may fight)",
                            velora::UtilExt::kTextRed);
        EXPECT_THAT(layoutFaults(), Contains(HasSubstr("lies on the hero")));

        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on the hero"))));
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Goblin Meadow"))));
        EXPECT_TRUE(hero().getChildByTag(velora::Unit::kNameTag)->isVisible());
        removePortals(map);
    }
}

// The banner of a map passes over the world for a few seconds: a name under its words waits for it to fade, and comes
// back as it fades.
TEST_F(LayoutInTheGameTest, ANameUnderTheWordsOfTheBannerOfAMapWaitsForItToFade) {
    record().setMapPromptStr1("Goblin Meadow");
    record().setMapPromptStr2("(Players may fight)");
    gameScene().showChangeMapPrompt(1);
    settle();
    ASSERT_TRUE(sees("PassMapPrompt/\"Goblin Meadow\""));
    const engine::Node* words = node("PassMapPrompt/\"Goblin Meadow\"");
    constexpr uint64_t kPeddler = rig::entity(0, 1);
    spawn({.id = kPeddler, .tile = {15, 26}, .name = "Snik the Peddler"});
    engine::Node* peddler = world().getSpFromId(kPeddler);
    engine::Node* name = peddler->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    // Its name right under the banner's first line.
    const engine::Point under = velora::decorations::inkOnScreen(*words).center();
    const engine::Point offset = velora::decorations::inkOnScreen(*name).center() - onScreen(peddler->getPosition());
    peddler->setPosition(peddler->getParent()->convertToNodeSpace(under - offset));
    EXPECT_THAT(layoutFaults(), Contains("\"Goblin Meadow\" lies on \"Snik the Peddler\""));

    (void)passUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Snik the Peddler\""))));

    // As the banner fades, the name comes back as much as its words go, and is no longer hidden under words that are
    // hardly there.
    const auto wordsDrawn = [&] { return velora::decorations::drawnShare(*words); };
    ASSERT_TRUE(passUntil([&] { return wordsDrawn() < 0.6f; }, 5));
    EXPECT_TRUE(name->isVisible());
    EXPECT_NEAR(velora::decorations::drawnShare(*name), 1 - wordsDrawn(), 0.02f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Snik the Peddler\""))));
    ASSERT_TRUE(passUntil([&] { return wordsDrawn() < 0.15f; }, 2));
    EXPECT_GT(velora::decorations::drawnShare(*name), 0.8f);
    EXPECT_TRUE(passUntil([&] { return !sees("PassMapPrompt"); }, 2));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(velora::decorations::drawnShare(*name), 1);
}

// A result that plays over the screen, as "Quest accepted", is a notice whose words are a picture: the banner of a map
// that comes with it waits for it to pass, and a name of the world under it waits too, as under the banner. Shown
// with it, the banner lies under it.
TEST_F(LayoutInTheGameTest, AResultThatPlaysOverTheScreenKeepsTheBannerOfAMapAndTheNamesUnderItWaiting) {
    record().setMapPromptStr1("Goblin Meadow");
    record().setMapPromptStr2("(Players may fight)");
    gameScene().addEffect(velora::kEffectMissionAccept, 0);
    gameScene().showChangeMapPrompt(1);
    (void)passUntil([] { return false; }, 0.5f);
    const std::vector<engine::Rect> results = gameScene().resultsOnScreen();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(sees("PassMapPrompt")) << "it waits for the result";

    constexpr uint64_t kPeddler = rig::entity(0, 1);
    spawn({.id = kPeddler, .tile = {15, 26}, .name = "Snik the Peddler"});
    engine::Node* peddler = world().getSpFromId(kPeddler);
    engine::Node* name = peddler->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const engine::Point offset = velora::decorations::inkOnScreen(*name).center() - onScreen(peddler->getPosition());
    peddler->setPosition(peddler->getParent()->convertToNodeSpace(results.front().center() - offset));
    EXPECT_THAT(layoutFaults(), Contains("the result \"QusetA.ccbi\" lies on \"Snik the Peddler\""));
    (void)passUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Snik the Peddler\""))));

    velora::PassMapPrompt* banner = nullptr;
    for (engine::Node* child : gameScene().getGameLayer()->getChildren()) {
        banner = banner ? banner : dynamic_cast<velora::PassMapPrompt*>(child);
    }
    ASSERT_NE(banner, nullptr);
    banner->setVisible(true);
    banner->getUECanvas("nk")->setVisible(true);
    EXPECT_THAT(layoutFaults(), Contains("the result \"QusetA.ccbi\" lies on \"Goblin Meadow\""));

    EXPECT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 3));
    EXPECT_TRUE(sees("PassMapPrompt/\"Goblin Meadow\""));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("the result"))));
}

// A result grows as it comes, past its size at rest and back: a name that it reaches gives way in the very frame that
// draws it there, not in the frame after, once its letters have been drawn under the result.
TEST_F(LayoutInTheGameTest, ANameGivesWayToAResultInEachFrameOfItsGrowth) {
    gameScene().addEffect(velora::kEffectMissionComplete, 0);
    (void)passUntil([] { return false; }, 0.6f);
    ASSERT_EQ(gameScene().resultsOnScreen().size(), 1U);
    const engine::Rect atRest = gameScene().resultsOnScreen().front();
    ASSERT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 3));

    constexpr uint64_t kPeddler = rig::entity(0, 1);
    spawn({.id = kPeddler, .tile = {15, 26}, .name = "Snik the Peddler"});
    engine::Node* peddler = world().getSpFromId(kPeddler);
    const engine::Node* name = peddler->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const engine::Point offset = velora::decorations::inkOnScreen(*name).center() - onScreen(peddler->getPosition());
    peddler->setPosition(peddler->getParent()->convertToNodeSpace(atRest.center() - offset));
    frames(1);
    ASSERT_TRUE(name->isVisible());

    gameScene().addEffect(velora::kEffectMissionComplete, 0);
    int hidden = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        frames(1);
        hidden += name->isVisible() ? 0 : 1;
        ASSERT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"Snik the Peddler\"")))) << "in frame " << frame;
    }
    EXPECT_GT(hidden, 15);
}

/// The one effect that plays gives way to `words` of a window in each frame of its growth, and is named, as `named`,
/// once they are moved under it; then it plays to its end.
void expectToGiveWayToWords(rig::WorldTest& test, engine::Label& words, const std::string& named) {
    std::vector<engine::Rect> shown;
    for (int frame = 1; frame <= 20; ++frame) {
        test.frames(1);
        shown = rig::WorldTest::gameScene().resultsOnScreen();
        ASSERT_EQ(shown.size(), 1U) << "in frame " << frame;
        EXPECT_FALSE(shown.front().intersectsRect(velora::screenBoxOf(words))) << "in frame " << frame;
        ASSERT_THAT(layoutFaults(), Not(Contains(HasSubstr(named)))) << "in frame " << frame;
    }
    words.setPosition(words.getParent()->convertToNodeSpace(shown.front().center()));
    EXPECT_THAT(layoutFaults(), Contains(named + " lies on \"" + words.getString() + "\""));
    EXPECT_TRUE(test.passUntil([] { return rig::WorldTest::gameScene().resultsOnScreen().empty(); }, 3));
}

/// With a control of `window` over the whole screen, an effect that plays over it waits unseen, its time standing still
/// for far longer than it plays, and plays whole once the control has gone, named in no fault that begins with `named`.
void expectToWaitWhereNoPlaceIsClear(rig::WorldTest& test, engine::Node* window, int effect, const char* named) {
    auto* cards = partOver(window, engine::make<vl_uiedit::UEButton>(), engine::Director::instance().getScreenRect());
    cards->changeName("cards");
    cards->setEnable(true);
    rig::WorldTest::gameScene().addEffect(effect, 0);
    for (int tenth = 0; tenth < 40; ++tenth) {
        (void)test.passUntil([] { return false; }, 0.1f);
        ASSERT_TRUE(rig::WorldTest::gameScene().resultsOnScreen().empty()) << "after " << tenth << " tenths";
    }
    cards->removeFromParent();
    (void)test.passUntil([] { return false; }, 0.5f);
    EXPECT_EQ(rig::WorldTest::gameScene().resultsOnScreen().size(), 1U);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(named))));
    EXPECT_TRUE(test.passUntil([] { return rig::WorldTest::gameScene().resultsOnScreen().empty(); }, 2));
}

// A result passes over the windows as the other notices do: it gives way to what the window in front says, as the
// words of the task that a hand-in offers next, and one on them is named. Where the window leaves no place clear, it
// waits unseen, its time standing still, and plays whole once the window has gone.
TEST_F(LayoutInTheGameTest, AResultGivesWayToAWindowsWordsAndWaitsWhereNoPlaceIsClear) {
    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    gameScene().addEffect(velora::kEffectMissionComplete, 0);
    (void)passUntil([] { return false; }, 0.1f);
    std::vector<engine::Rect> results = gameScene().resultsOnScreen();
    ASSERT_EQ(results.size(), 1U);
    expectToGiveWayToWords(*this, *textAt(window, "Tell the captain.", results.front().center()),
                           "the result \"complete.ccbi\"");

    expectToWaitWhereNoPlaceIsClear(*this, window, velora::kEffectMissionAccept, "the result");
}

// The sunshine of a level-up plays beside the results, at once: it passes over the screen as they do, so it gives way
// to what a window says and to a result that plays then, and one on a window's words is named. Where the window
// leaves no place clear, it waits unseen, its time standing still.
TEST_F(LayoutInTheGameTest, TheSunshineOfALevelUpGivesWayToAWindowsWordsAndToAResult) {
    gameScene().addEffect(velora::kEffectSkillLevelUp, 0);
    (void)passUntil([] { return false; }, 0.4f);
    std::vector<engine::Rect> shown = gameScene().resultsOnScreen();
    ASSERT_EQ(shown.size(), 1U);
    const engine::Rect home = shown.front();
    ASSERT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 3));

    gameScene().addEffect(velora::kEffectWin, 0);
    gameScene().addEffect(velora::kEffectSkillLevelUp, 0);
    for (int frame = 1; frame <= 20; ++frame) {
        frames(1);
        shown = gameScene().resultsOnScreen();
        ASSERT_EQ(shown.size(), 2U) << "in frame " << frame;
        EXPECT_FALSE(shown[0].intersectsRect(shown[1])) << "in frame " << frame;
    }
    ASSERT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 4));

    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    engine::Label& words = *textAt(window, "Skill points: 3", home.center());
    gameScene().addEffect(velora::kEffectSkillLevelUp, 0);
    expectToGiveWayToWords(*this, words, "the sunshine of a level-up");

    expectToWaitWhereNoPlaceIsClear(*this, window, velora::kEffectSkillLevelUp, "the sunshine");
}

// The banner of a map lies under the windows, as the ladder of the arena or the map that opens on arrival, and waits
// unseen while one is open: a window's words where the banner's lie stay readable. Shown over the window, the banner's
// words lie on them.
TEST_F(LayoutInTheGameTest, TheBannerOfAMapLiesUnderTheWindowsAndItsWordsOnAWindowsAreNamed) {
    velora::ChildMenuUI* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    record().setMapPromptStr1("Emberwatch");
    record().setMapPromptStr2("(Capital)");
    gameScene().showChangeMapPrompt(1);
    settle();
    velora::PassMapPrompt* banner = nullptr;
    for (engine::Node* child : gameScene().getGameLayer()->getChildren()) {
        banner = banner ? banner : dynamic_cast<velora::PassMapPrompt*>(child);
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible()) << "it waits under the window";
    const engine::Node* words = nullptr;
    const std::function<void(const engine::Node&)> find = [&](const engine::Node& at) {
        for (const engine::Node* child : at.getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child);
                label && label->getString() == "Emberwatch") {
                words = label;
            }
            find(*child);
        }
    };
    find(*banner);
    ASSERT_NE(words, nullptr);
    textAt(window, "Next: Platinum", velora::decorations::inkOnScreen(*words).center());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"Next: Platinum\""))));

    banner->unscheduleAll();
    banner->setVisible(true);
    banner->getUECanvas("nk")->setVisible(true);
    banner->getParent()->reorderChild(banner, 1000);
    EXPECT_THAT(layoutFaults(), Contains("\"Emberwatch\" lies on \"Next: Platinum\""));
}

TEST_F(LayoutInTheGameTest, APortalThatStandsAtTheEdgeOfTheScreenShowsItsNameWhole) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Point at = hero().getPosition();
    const float pointsPerUnit = onScreen(at + engine::Point(1, 0)).x - onScreen(at).x;
    ASSERT_GT(pointsPerUnit, 0);
    // Its middle just inside the right edge: its name, centred on it, would run off the screen.
    const engine::Point portal = at + engine::Point((screen.getMaxX() - 30 - onScreen(at).x) / pointsPerUnit, 0);
    world().getGameMap()->addPortalEffect(portal, "Goblin Meadow", "(Players may fight)", velora::UtilExt::kTextRed);
    EXPECT_THAT(layoutFaults(), Contains("\"(Players may fight)\" leaves the screen"));

    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("leaves the screen"))));
}

// The screen's edge cuts the names of the world as it scrolls under them: the check names a name that it cuts, an
// NPC's at the top or at the right as a portal's whose middle lies just off the screen, too far for its names to slide
// in whole, and an NPC's badge that it cuts above his name, until the world hides it whole, by the next frame; the
// badge alone, and his name stays. The map's bounds are no edge of the screen: each of these lies well within the map.
TEST_F(LayoutInTheGameTest, AWorldNameThatTheScreensEdgeCutsIsNamedUntilTheWorldHidesIt) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    constexpr uint64_t kSmith = rig::entity(0, 1);
    auto* smith = spawn<velora::Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    smith->setFunctionFlag(2 | 1 << 25);
    const engine::Point clear(screen.getMidX(), screen.getMidY() + 150);
    putNameAt(kSmith, clear);
    (void)passUntil([] { return false; }, 0.1f);
    const engine::Node* name = smith->getChildByTag(velora::Unit::kNameTag);
    const engine::Node* badge = smith->getChildByTag(velora::Npc::kIconTag);
    ASSERT_TRUE(name && badge && !badge->getChildren().empty() && badge->isVisible());
    const engine::Rect ink = velora::decorations::inkOnScreen(*name);
    const float markAbove = velora::decorations::boxOnScreen(*badge->getChildren().front()).getMidY() - ink.getMidY();
    ASSERT_GT(markAbove, ink.size.height / 2);

    struct Case {
        const char* where;
        /// Where the middle of his name stands on the screen.
        engine::Point at;
        const char* fault;
        bool nameHides;
    };
    const Case cases[] = {
        {"his name across the top",
         {screen.getMidX(), screen.getMaxY() - ink.size.height / 4},
         "\"Smith Brandt\" leaves the screen",
         true},
        {"his name across the right",
         {screen.getMaxX() - ink.size.width / 4, screen.getMidY()},
         "\"Smith Brandt\" leaves the screen",
         true},
        {"his badge across the top",
         {screen.getMidX(), screen.getMaxY() - markAbove},
         "the screen's edge cuts the badge of \"Smith Brandt\"",
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.where);
        putNameAt(kSmith, clear);
        (void)passUntil([] { return false; }, 0.1f);
        ASSERT_TRUE(name->isVisible() && badge->isVisible());
        putNameAt(kSmith, test.at);
        EXPECT_THAT(layoutFaults(), Contains(test.fault));
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_EQ(name->isVisible(), !test.nameHides);
        EXPECT_FALSE(badge->isVisible());
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Smith Brandt"))));
    }

    putNameAt(kSmith, clear);
    const engine::Point at = hero().getPosition();
    const float pointsPerUnit = onScreen(at + engine::Point(1, 0)).x - onScreen(at).x;
    ASSERT_GT(pointsPerUnit, 0);
    const engine::Point portal = at + engine::Point((screen.getMaxX() + 10 - onScreen(at).x) / pointsPerUnit, 0);
    world().getGameMap()->addPortalEffect(portal, "Goblin Meadow", "(Players may fight)", velora::UtilExt::kTextRed);
    EXPECT_THAT(layoutFaults(), Contains("\"(Players may fight)\" leaves the screen"));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("leaves the screen"))));
}

// The panel of a fortress's defence laid over the hero's portrait hides it from the player, who taps the panel's words
// and opens the main menu through it: the portrait still takes the touch there. Where the panel's button lies on the
// portrait, the button takes the touch, and the portrait is hidden from the finger as from the eye.
TEST_F(LayoutInTheGameTest, ABattlesPanelOverAControlOfTheHudThatStillTakesTheTouchIsNamed) {
    travel({.mapType = velora::kMapTypeLegionDefender});
    velora::LegionDefenderInfo* panel = velora::LegionDefenderInfo::getInstance();
    ASSERT_NE(panel, nullptr);
    const auto laidOnThePortrait = [&](const char* part) {
        panel->setPosition(panel->getPosition() + centre("TouchHeroIcon/nk2") - centre(part));
    };
    laidOnThePortrait("LegionDefenderInfo/nk");
    EXPECT_THAT(layoutFaults(),
                Contains("\"LegionDefenderInfo\" is drawn over the HUD's \"nk2\", which a touch there still reaches"));

    laidOnThePortrait("LegionDefenderInfo/gw");
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over the HUD's"))));
}

/// An NPC's words at the foot of the screen, and a part of them moved to lie on a point of the screen.
class NpcWordsLayoutTest : public LayoutInTheGameTest {
protected:
    void openTheWords() {
        const uint64_t peddler = rig::entity(0, 6);
        open(velora::NpcMenu::createNpcMenu(peddler, 0, "Snik"));
        server.expect(0x3606, rig::Wire().u64(peddler));
        server.reply(0x3607, rig::Wire().str("Fresh wares!").u16(0));
        settle();
    }

    /// Moves the part so that the middle of its box lies on that GL point.
    static void moveTo(engine::Node* part, engine::Point middle) {
        const engine::Point by = middle - velora::screenBoxOf(*part).center();
        const engine::Point at = part->getParent()->convertToWorldSpace(part->getPosition());
        part->setPosition(part->getParent()->convertToNodeSpace(at + by));
    }
};

// An NPC's words whose close button stood out of the corner of their sheet onto the pad's button: a tap on the part of
// the button under the close button closed the words, where the rest of it, beside them, takes its own. On the sheet,
// over the part of the button that the sheet hides, the close button covers nothing that shows.
TEST_F(NpcWordsLayoutTest, AWindowsButtonOverAPartOfAControlThatShowsBesideItIsNamed) {
    openTheWords();
    ASSERT_TRUE(sees("NpcMenu/TapButtonClose"));
    engine::Node* close = node("NpcMenu/TapButtonClose");
    engine::Node* sheet = close->getParent();
    // The sheet's top right corner on the middle of the button, and the close button on the corner.
    const engine::Rect button = velora::screenBoxOf(*node("OkButton"));
    const engine::Rect drawn = velora::screenBoxOf(*sheet);
    moveTo(sheet, button.center() - engine::Point{drawn.size.width / 2, drawn.size.height / 2});
    moveTo(close, button.center());
    EXPECT_THAT(layoutFaults(), Contains("\"TapButtonClose\" of \"NpcMenu\" is drawn over a part of the HUD's "
                                         "\"OkButton\" that shows beside it, and takes the tap there"));

    const engine::Size size = velora::screenBoxOf(*close).size;
    moveTo(close, button.center() - engine::Point{size.width / 2 + 2, size.height / 2 + 2});
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("that shows beside it"))));
}

// An NPC's words give a tap to the HUD beside the parts that they draw, not only beside the box around them all: a
// close button that stands out of their sheet's top leaves the HUD's button in the gap between them its tap. A part
// that draws nothing there, as the holder of a portrait that the NPC has none for, and still keeps the tap from the
// button that shows through it, is named.
TEST_F(NpcWordsLayoutTest, AHudButtonThatShowsWhereAWindowDrawsNothingAndTakesItsTapIsNamed) {
    openTheWords();
    ASSERT_TRUE(sees("NpcMenu/TapButtonClose"));
    engine::Node* close = node("NpcMenu/TapButtonClose");
    engine::Node* sheet = close->getParent();
    engine::Node* holder = node("NpcMenu/portrait");
    ASSERT_TRUE(holder->getChildren().empty()) << "the NPC has no portrait";
    // The sheet's top right corner just below and right of the button, and the close button above the sheet, left of
    // the button and higher than it: over nothing of the button, which the box around both holds whole.
    const engine::Rect button = velora::screenBoxOf(*node("OkButton"));
    const engine::Rect drawn = velora::screenBoxOf(*sheet);
    const engine::Size size = velora::screenBoxOf(*close).size;
    moveTo(sheet, {button.getMaxX() + 10 - drawn.size.width / 2, button.getMinY() - 4 - drawn.size.height / 2});
    moveTo(close, {button.getMinX() - size.width, button.getMaxY() + size.height});
    const std::vector<std::string> standingOut = layoutFaults();
    EXPECT_THAT(standingOut, Not(Contains(HasSubstr("takes no tap"))));
    EXPECT_THAT(standingOut, Not(Contains(HasSubstr("is drawn over a part of the HUD's \"OkButton\""))));

    const engine::Point inPlace = holder->getPosition();
    moveTo(holder, button.center());
    EXPECT_THAT(layoutFaults(), Contains("a part of the HUD's \"OkButton\" that shows beside what \"NpcMenu\" draws "
                                         "takes no tap: the window does"));
    holder->setPosition(inPlace);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("takes no tap"))));
}

// Whatever takes a touch by the game's own hit test is a control, not only a layout's component: the chat button under
// the fortress defence's panel, where a tap on the panel's words opens the chat, and a window's button under the notice
// of loot, whose body lets the touch through to it.
TEST_F(LayoutInTheGameTest, APanelOrANoticeOverAnyControlThatStillTakesTheTouchIsNamed) {
    travel({.mapType = velora::kMapTypeLegionDefender});
    velora::LegionDefenderInfo* panel = velora::LegionDefenderInfo::getInstance();
    ASSERT_NE(panel, nullptr);
    const engine::Point chat = probe::centreOf(velora::TouchChat::getInstance()->getChatButton());
    panel->setPosition(panel->getPosition() + chat - centre("LegionDefenderInfo/nk"));
    EXPECT_THAT(layoutFaults(), Contains("\"LegionDefenderInfo\" is drawn over the HUD's \"UIButtonControl\", which a "
                                         "touch there still reaches"));
    tapAt(chat);
    settle();
    EXPECT_TRUE(sees("ChildMenuUI")) << "the chat opens under the panel";
}

// The forced lesson takes every touch but the lit portrait's: its words over the HUD's attack and chat buttons, which
// have no layout of their own, hide nothing that a finger reaches, and a touch there is the lesson's, its layer's or
// its words'. Once the lesson no longer forces, its words still take the touches on them, so what they cover whole of
// the HUD is reached by no touch; a skill's button that stands half out of their top edge takes its taps all over.
TEST_F(LayoutInTheGameTest, UnderTheForcedLessonWhatItsWordsCoverOfTheHudIsReachedByNoTouch) {
    const velora::PFShowDialog* dialog =
        startLesson(1,
                    "local portrait = api:getHeroIcon():getItem('nk2', -1)\n"
                    "portrait:setBlackScreen(0, 0, 0, 0)\n"
                    "api:showDialog('Your portrait opens the main menu.', -1, 2, '', '', 4)\n"
                    "portrait:waitTouch(0)\n"
                    "coroutine.yield()\n");
    velora::UserData& record = *velora::MainController::userData;
    ASSERT_TRUE(record.isPlayerHelpMode(velora::UserData::kForcedHelp));
    engine::Node* attack = node("OkButton");
    engine::Node* chat = velora::TouchChat::getInstance()->getChatButton();
    ASSERT_TRUE(attack && chat);
    const engine::Node* layer = record.getPlayerHelpExecutor()->getGuideLayer();
    const auto lessons = [&](const engine::Node* taker) {
        return taker && (taker == layer || layer->findChildRecursion(taker));
    };
    for (engine::Node* button : {attack, chat}) {
        EXPECT_TRUE(lessons(coverAt(button, probe::centreOf(button))));
        press(probe::centreOf(button));
        EXPECT_TRUE(lessons(engine::TouchRouter::instance().getTouchingNode()))
            << "the game's touch is the lesson's too";
        lift(probe::centreOf(button));
    }
    EXPECT_EQ(coverAt(node("TouchHeroIcon/nk2"), centre("TouchHeroIcon/nk2")), nullptr) << "the lit portrait";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));

    record.getPlayerHelpExecutor()->doSetForceMode(false);
    ASSERT_TRUE(dialog && dialog->getPanel());
    const engine::Rect words = velora::screenBoxOf(*dialog->getPanel());
    ASSERT_TRUE(words.containsPoint(probe::centreOf(attack)));
    EXPECT_TRUE(lessons(coverAt(attack, probe::centreOf(attack)))) << "the words take the tap over the attack button";
    // A skill's button whose middle shows above the words' top edge takes a tap on its part under them too; one whose
    // middle they cover takes none there.
    auto* pad = velora::hudPart(&velora::MainUI::getRightPad);
    ASSERT_NE(pad, nullptr);
    int shown = 0;
    int hidden = 0;
    for (int index = 0; index < 6; ++index) {
        const engine::Node* skill = pad->getSkillButton(index);
        const engine::Rect box = skill && skill->isVisible() ? velora::screenBoxOf(*skill) : engine::Rect();
        if (box.getMinY() < words.getMaxY() && box.getMaxY() > words.getMaxY()) {
            const engine::Point under(box.getMidX(), (box.getMinY() + words.getMaxY()) / 2);
            const bool showing = !words.containsPoint(box.center());
            ++(showing ? shown : hidden);
            SCOPED_TRACE(vl::stringFormat("skill {0%d}", index));
            EXPECT_EQ(lessons(coverAt(skill, under)), !showing);
        }
    }
    EXPECT_GT(shown, 0) << "a skill's button stands mostly out of the words";
    EXPECT_GT(hidden, 0) << "a skill's button lies mostly under the words";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
    record.setPlayerHelpOver(false);
}

// The words of a lesson that lets the player play on hide the attack button under them but for a strip beside their
// edge, as a skill's button whose middle they cover: the strip takes its taps and the words the rest, so the player
// taps what he sees, and the check names nothing there.
TEST_F(LayoutInTheGameTest, TheLessonsWordsOverTheLargerPartOfAButtonHideItAndAreNotNamedOverIt) {
    const velora::PFShowDialog* dialog =
        startLesson(50001, "api:showDialog('The tracker lists your tasks.', -1, 2, '', '', 600)\napi:wait(100000)\n");
    velora::UserData& record = *velora::MainController::userData;
    ASSERT_FALSE(record.isPlayerHelpMode(velora::UserData::kForcedHelp));
    ASSERT_TRUE(dialog && dialog->getPanel() && dialog->getPanel()->isVisible());
    ui::UIComponent* panel = dialog->getPanel();
    engine::Node* attack = node("OkButton");
    const engine::Rect button = velora::screenBoxOf(*attack);
    const engine::Rect words = velora::screenBoxOf(*panel);
    // The words, which stand beside the button, laid over it with their top edge across it, a third of it above them.
    const float by = button.getMinY() + button.size.height * 2 / 3 - words.getMaxY();
    const engine::Point at = panel->getParent()->convertToWorldSpace(panel->getPosition());
    panel->setPosition(
        panel->getParent()->convertToNodeSpace(at + engine::Point{button.getMidX() - words.getMidX(), by}));
    const engine::Rect moved = velora::screenBoxOf(*panel);
    ASSERT_TRUE(moved.containsPoint(button.center()));
    ASSERT_LT(moved.getMaxY(), button.getMaxY());
    const engine::Point strip(button.getMidX(), (moved.getMaxY() + button.getMaxY()) / 2);
    EXPECT_EQ(coverAt(attack, strip), nullptr) << "the strip that shows takes its tap";
    EXPECT_NE(coverAt(attack, button.center()), nullptr) << "the words take the tap on what they hide";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"OkButton\" that shows beside it"))));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));

    // The words' top left corner just over the button's middle: the button shows mostly beside them, but the words hide
    // it by its middle and take the taps on what they cover of it, and the check judges them by that rule too.
    const engine::Point corner = panel->getParent()->convertToWorldSpace(panel->getPosition()) +
                                 engine::Point{button.getMidX() - button.size.width / 10 - moved.getMinX(),
                                               button.getMidY() + button.size.height / 10 - moved.getMaxY()};
    panel->setPosition(panel->getParent()->convertToNodeSpace(corner));
    const engine::Rect cornered = velora::screenBoxOf(*panel);
    ASSERT_TRUE(cornered.containsPoint(button.center()));
    const engine::Rect common = cornered.intersection(button);
    ASSERT_LT(2 * common.size.width * common.size.height, button.size.width * button.size.height);
    EXPECT_NE(coverAt(attack, button.center()), nullptr) << "the words take the tap on the middle that they hide";
    EXPECT_EQ(coverAt(attack, {button.getMinX() + button.size.width / 4, button.getMidY()}), nullptr)
        << "the part beside them takes its taps";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"OkButton\" that shows beside it"))));
    record.setPlayerHelpOver(false);
}

// A window on its way out takes no touch while it goes, and what it still draws over the chat button hides nothing
// that the player's finger needs: the check names no control under it, though the touch there reaches the button.
TEST_F(LayoutInTheGameTest, AWindowOnItsWayOutCoversNoControl) {
    auto* window =
        open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    engine::Node* chat = velora::TouchChat::getInstance()->getChatButton();
    const engine::Point middle = probe::centreOf(chat);
    // The window's backdrop over the chat button.
    const engine::Rect drawn = velora::screenBoxOf(*window);
    const engine::Point at = window->getParent()->convertToWorldSpace(window->getPosition());
    window->setPosition(window->getParent()->convertToNodeSpace(at + middle - drawn.center()));
    ASSERT_NE(coverAt(chat, middle), nullptr) << "the open window takes the touch over the chat button";
    window->setClosed();
    frames(1);
    ASSERT_TRUE(window->isLeaving());
    ASSERT_TRUE(velora::screenBoxOf(*window).containsPoint(middle)) << "it still draws over the chat button";
    EXPECT_EQ(coverAt(chat, middle), nullptr) << "the leaving window takes no touch";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
}

TEST_F(LayoutInTheGameTest, ANoticeOverAWindowsButtonThatStillTakesTheTouchIsNamed) {
    openPotionsDetail();
    velora::ItemObtain* loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0));
    ASSERT_NE(loot, nullptr);
    loot->unscheduleAll();  // it stays where it is laid, rather than give way to the button
    // and lets the touches through, as it does where it hides no control of the HUD's beside the detail
    dynamic_cast<vl::UICompoment*>(loot->getUENode("totalcontainers"))->setEnable(false);
    const engine::Point gap = centre("ItemDetail/but1") - centre("ItemObtain/totalcontainers");
    loot->getSurface()->setPosition(loot->getSurface()->getPosition() + engine::Point{gap.x, -gap.y});
    EXPECT_THAT(layoutFaults(),
                Contains("\"ItemObtain\" is drawn over \"but1\" of \"ItemDetail\", which a touch there still reaches"));
}

// Where no place leaves the notice of loot clear of the HUD's controls, as below a task's window at 960 x 640, it hides
// the chat button: its body, which lets touches through elsewhere, takes the tap there, rather than open the chat
// unseen.
TEST_F(LayoutInTheGameTest, ANoticeOfLootOverTheChatButtonTakesTheTapThatWouldOpenTheChatUnseen) {
    velora::ItemObtain* loot = open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0));
    ASSERT_NE(loot, nullptr);
    engine::Node* chat = velora::TouchChat::getInstance()->getChatButton();
    const engine::Point gap = centre("ItemObtain/ms1") - probe::centreOf(chat);
    const engine::Point at = chat->getParent()->convertToWorldSpace(chat->getPosition());
    chat->setPosition(chat->getParent()->convertToNodeSpace(at + gap));
    pass(0.1f);
    EXPECT_NE(coverAt(chat, probe::centreOf(chat)), nullptr);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
    tapAt(probe::centreOf(chat));
    settle();
    EXPECT_FALSE(sees("ChildMenuUI")) << "the chat stays shut";
}

// A control of a battle map's panel, which lies under the windows and over the HUD, is one too: the notice of loot over
// the fortress defence's Inspire takes the tap there, rather than ask the server what inspiring costs unseen.
TEST_F(LayoutInTheGameTest, ANoticeOfLootOverABattlesPanelsButtonTakesTheTapThatWouldPressItUnseen) {
    travel({.mapType = velora::kMapTypeLegionDefender});
    server.takeRequests();
    velora::LegionDefenderInfo* panel = velora::LegionDefenderInfo::getInstance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(open(velora::ItemObtain::creat(velora::ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0)), nullptr);
    const engine::Point loot = centre("ItemObtain/ms1");
    panel->setPosition(panel->getPosition() + loot - centre("LegionDefenderInfo/gw"));
    pass(0.1f);
    EXPECT_NE(coverAt(node("LegionDefenderInfo/gw"), loot), nullptr);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
    tapAt(loot);
    settle();
    server.expectNothing();
}

// A notice of diamonds or runes slides in at the top, over the chat button at 960 x 640: while it shows there it takes
// the tap that would open the chat unseen. One that waits, not yet faded in, for those of its message before it, hides
// nothing, and the tap on the button that the player sees through it opens the chat.
TEST_F(LayoutInTheGameTest, ANoticeThatSlidesInOverTheChatButtonTakesItsTapOnlyOnceItShows) {
    engine::Node* chat = velora::TouchChat::getInstance()->getChatButton();
    // Whether a tap on the chat button laid under the notice's middle opens the chat. A replay's tap waits where the
    // player's does not reach the button, and the layout check names no notice over a button that it does reach.
    const auto opensTheChatUnder = [&](velora::ItemObtain* notice) {
        const engine::Point gap = probe::centreOf(notice->getUENode("totalcontainers")) - probe::centreOf(chat);
        const engine::Point at = chat->getParent()->convertToWorldSpace(chat->getPosition());
        chat->setPosition(chat->getParent()->convertToNodeSpace(at + gap));
        pass(0.05f);
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
        const bool covered = coverAt(chat, probe::centreOf(chat)) != nullptr;
        tapAt(probe::centreOf(chat));
        settle();
        EXPECT_NE(covered, sees("ChildMenuUI"));
        return sees("ChildMenuUI");
    };
    const engine::Ref<velora::ItemObtain> diamonds =
        velora::ItemObtain::creat(velora::ItemObtain::kDiamonds, 0, 200, "", 0, 0);
    ASSERT_NE(diamonds, nullptr);
    gameScene().addUIComponent(diamonds.get());
    pass(0.25f);
    diamonds->getSurface()->stopAllActions();  // it stays where it is, half faded in, rather than slide on
    diamonds->getUENode("totalcontainers")->stopAllActions();
    EXPECT_FALSE(opensTheChatUnder(diamonds.get()));
    diamonds->removeFromParent();

    const engine::Ref<velora::ItemObtain> waiting =
        velora::ItemObtain::creat(velora::ItemObtain::kRunePiece, 1, 0, "Rune of Embers", 0, 30);
    ASSERT_NE(waiting, nullptr);
    gameScene().addUIComponent(waiting.get());
    EXPECT_TRUE(opensTheChatUnder(waiting.get()));
}

// A window's own picture over its button, as a badge laid on it, or a tabbed frame's page over the frame's own parts,
// is laid out so; a question over the window that asked it takes the touch beside its buttons: none hides a control
// from a finger that it still reaches.
TEST_F(LayoutInTheGameTest, AControlUnderItsOwnWindowsPictureOrUnderAModalQuestionIsNotNamed) {
    velora::ItemDetail* window = openPotionsDetail();
    engine::Node* button = node("ItemDetail/but1");
    auto* badge = engine::make<vl_uiedit::UEComponent>();
    badge->setContentSize({40, 40});
    badge->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    badge->setPosition(window->getSurface()->convertToNodeSpace(probe::centreOf(button)) - engine::Point{20, 20});
    window->getSurface()->addChild(badge);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
    window->setClosedNoAppear();
    settle();

    open(velora::ChildMenuUI::createChildMenuUI(velora::ChildMenuUI::kRoleFrame, velora::ChildMenuUI::kBag));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));

    velora::PopUpUI::createPopUpUI("ok", "back", "Sell the Goblin Fang?", nullptr)->enqueue();
    settle();
    ASSERT_TRUE(sees("\"Sell the Goblin Fang?\""));
    EXPECT_NE(coverAt(node("ChildMenuUI/tab2"), centre("ChildMenuUI/tab2")), nullptr) << "the question takes the touch";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("which a touch there still reaches"))));
}

// The top icons and the blood stones of a guild raid lie in one layout: where the stones stood on the automatic fight's
// icon, their count ran across it as it grew. Where the game keeps them, they are clear; laid back on it, they are
// named.
TEST_F(LayoutInTheGameTest, AGuildRaidsBloodStonesStandClearOfTheTopIconsAndOnesOnAnIconAreNamed) {
    velora::UtilExt::setFunctionLimitInfo(
        &rig::decode<velora::GameFunctionLimitNetMsg>(rig::Wire().u32(0))->getFunctionLimitInfo().value());
    travel({.mapType = velora::kMapTypeLegionRaid});
    velora::MainUI::current()->getShortCutBar()->refreshBloodStone(12345);
    settle();
    ASSERT_TRUE(sees("bt10"));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("stands on the HUD's"))));

    engine::Node* stones = node("nnmk");
    const engine::Point at = stones->getParent()->convertToWorldSpace(stones->getPosition());
    stones->setPosition(stones->getParent()->convertToNodeSpace(at + centre("bt10") - centre("rym3")));
    EXPECT_THAT(layoutFaults(), Contains("\"12345\" stands on the HUD's \"bt10\""));
}

// Each battle map's panel, as the sample lays it out, stands over the world and leaves the HUD's controls in view, the
// mail button that shows under the map's corner button while a letter is unread among them.
TEST_F(LayoutInTheGameTest, TheBattlesPanelsLeaveTheHudsControlsInView) {
    for (const int unread : {0, 1}) {
        record().setCornerInfo(velora::kCornerTypeChatMail, unread, false);
        for (const uint8_t map : {velora::kMapTypeArena, velora::kMapTypeBattlefield, velora::kMapTypeBravehalls,
                                  velora::kMapTypeLegionhold, velora::kMapTypeLegionDefender}) {
            SCOPED_TRACE(testing::Message() << "map type " << static_cast<int>(map) << ", unread " << unread);
            travel({.mapType = map});
            settle();
            if (unread) {
                ASSERT_TRUE(sees("TouchSmallMap/yj"));
            }
            EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("is drawn over the HUD's"))));
        }
    }
}

// ---- A list's bar and the gap a text keeps from what it does not belong to.

// A list shows its bar along its right edge whenever the player drags it, and for a moment as some open, as an item's
// detail does: a text that runs into that strip, or ends against it or a few points short of it, is named, as the kind
// beside an item's name was. One that ends a clear gap short of it is clear, and so is any text of a list that never
// shows its bar. A list that scrolls across has its bar along its foot.
TEST_F(LayoutTest, ATextUnderOrNearTheBarOfItsListIsNamedButNotOneAClearGapShortOfIt) {
    engine::Node* window = fromTheTop();
    struct Row {
        const char* words;
        /// How far its text ends from the list's right edge.
        float short_;
    };
    const auto list = [&](engine::Point at, const std::vector<Row>& rows) {
        auto* view = engine::make<vl::UIScrollView>(300, 130);
        view->setPosition(at.x, at.y);
        view->setEnableScrollH(false);
        window->addChild(view);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* row = engine::make<vl_uiedit::UEComponent>();
            row->setContentSize({300, 40});
            row->setPosition({0, 42 * static_cast<float>(i)});
            view->addComponent(row);
            text(row, "Ember Blade", {4, 8});
            engine::Label* kind = text(row, rows[i].words, {});
            kind->setPosition({300 - rows[i].short_ - kind->getContentSize().width, 8});
        }
        return view;
    };
    constexpr float kBar = vl::UIScrollView::kSliderThickness;
    list({40, 60}, {{"Material", 0}, {"Weapon", kBar + 1}, {"Shield", kBar + 4}, {"Potion", kBar + 9}});
    list({40, 260}, {{"Armour", 0}})->setShowSlider(false);
    vl::UIScrollView* across = list({500, 60}, {});
    across->setEnableScrollH(true);
    across->setEnableScrollV(false);
    auto* card = engine::make<vl_uiedit::UEComponent>();
    card->setContentSize({120, 130});
    across->addComponent(card);
    text(card, "Ruby", {4, 4});
    text(card, "Level 3", {4, 106});
    frames(1);
    EXPECT_THAT(layoutFaults(), UnorderedElementsAre("\"Material\" lies under the bar of the list \"UIScrollView\"",
                                                     "\"Weapon\" ends too near the bar of the list \"UIScrollView\"",
                                                     "\"Shield\" ends too near the bar of the list \"UIScrollView\"",
                                                     "\"Level 3\" lies under the bar of the list \"UIScrollView\""));
}

// ---- The bar of a list of the widget layer: only where it has more than it shows, and read at rest.

// A widget list shows its bar only where it holds more than it shows: a text against the strip of one that holds all
// it has is clear, and one against the strip of a list that runs on is named, but not while its window shrinks as it
// closes, when the text and the bar are read once they rest, as the letters' sizes are.
TEST_F(LayoutTest, ABarIsNamedOnlyOnAListThatRunsOnAndOnlyAtRest) {
    const auto list = [&](engine::Node* holder, const char* words, int rows) {
        ui::UIScrollViewExt* view = listIn(holder);
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::make<vl_uiedit::UEComponent>();
            row->setContentSize({300, 40});
            row->setPosition({0, 42 * static_cast<float>(i)});
            view->addComponent(row);
            // The first row's words end at the list's right edge; the others' stand clear of it.
            engine::Label* line = text(row, i == 0 ? words : "Healer Wynn", {4, 8});
            if (i == 0) {
                line->setPosition({300 - line->getContentSize().width, 8});
            }
        }
    };
    list(fromTheTop({40, 40}), "Shelves bare", 1);
    list(fromTheTop({40, 200}), "Goblins prowl", 5);
    engine::Node* closing = fromTheTop({500, 40});
    list(closing, "Bring the herb", 5);
    closing->setScaleX(0.5f);
    closing->setScaleY(-0.5f);
    closing->runAction(engine::act::scaleTo(0.3f, 0));
    frames(1);
    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("\"Goblins prowl\" lies under the bar of the list \"UIScrollViewExt\""));
}

// The timed gift's word stands under its own icon, on its picture's foot by design, and clear of the reward list's
// icon under it; laid back where it touched that icon without lying on it, it is named.
TEST_F(LayoutInTheGameTest, AHudTextThatTouchesAnotherIconIsNamedButNotOneOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(showTheTimedGift());

    // Where the icon below stood before, its top a line's gap higher.
    engine::Node* below = node("MainUIRewardIcons/bt3");
    const engine::Point at = below->getParent()->convertToWorldSpace(below->getPosition());
    below->setPosition(below->getParent()->convertToNodeSpace(at + engine::Point(0, 8)));
    EXPECT_THAT(layoutFaults(), Contains("\"Claim\" touches the HUD's \"bt3\""));
}

// The gap that the check asks of a HUD text is a length of the design area, as every other length of the check and
// of the HUD's layouts: on a small screen and on a large one the icon below the timed gift's word is named at the same
// number of the design's points from the word, however many pixels that is.
TEST_F(LayoutInTheGameTest, TheGapThatAHudTextKeepsIsTheSameShareOfTheHudOnEveryScreen) {
    std::vector<int> namedAt;
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        resizeWindow(width, height);
        settle();
        ASSERT_NO_FATAL_FAILURE(showTheTimedGift());
        // The icon below is raised a point of the design at a time, until the check names it.
        engine::Node* below = node("MainUIRewardIcons/bt3");
        const engine::Point home = below->getParent()->convertToWorldSpace(below->getPosition());
        int raised = 0;
        while (raised < 40 && !testing::Matches(Contains("\"Claim\" touches the HUD's \"bt3\""))(layoutFaults())) {
            ++raised;
            below->setPosition(below->getParent()->convertToNodeSpace(home + engine::Point(0, raised)));
        }
        ASSERT_LT(raised, 40);
        namedAt.push_back(raised);
        below->setPosition(below->getParent()->convertToNodeSpace(home));
        velora::hudPart(&velora::MainUI::getRewardIcons)->showJiaNianHua(false);
    }
    EXPECT_EQ(namedAt.front(), namedAt.back());
}

// ---- The world's names and what lies over a part of them.

// A townsman's name that the edge of a friend's invitation cuts, or the overlay's line of warning, is named until the
// world hides it whole, as it does by the next frame.
TEST_F(LayoutInTheGameTest, AWorldNameThatADialogOrTheOverlaysLineCutsIsNamedUntilTheWorldHidesIt) {
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    const engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const engine::Node* frame = openAFriendsInvitation();
    ASSERT_NE(frame, nullptr);
    velora::PopUpUIBase* dialog = velora::TopLayer::getInstance()->getPopUp();
    const engine::Rect box = velora::screenBoxOf(*frame);
    // Clear of it first, where it shows.
    putNameAt(kPeddler, {box.getMidX() - 120, box.getMaxY() + 60});
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(name->isVisible());
    putNameAt(kPeddler, {box.getMidX() - 120, box.getMaxY()});
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("cuts \"Snik the Peddler\"")));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));
    dialog->doClose();
    (void)passUntil([] { return false; }, 1);
    ASSERT_TRUE(name->isVisible());

    const std::string line = potionsLineAt(kOpenGround);
    const engine::Node* backing = nullptr;
    for (const engine::Node* child : velora::TopMessage::getInstance()->getChildren()) {
        if (child->isVisible() && dynamic_cast<const ui::UEPCanvas*>(child)) {
            backing = child;
        }
    }
    ASSERT_NE(backing, nullptr);
    const engine::Rect words = velora::screenBoxOf(*backing);
    const float wide = velora::decorations::inkOnScreen(*name).size.width;
    putNameAt(kPeddler, {words.getMinX() - wide / 2 + 8, words.getMidY()});
    EXPECT_THAT(layoutFaults(), Contains("the overlay's line cuts \"Snik the Peddler\"")) << line;
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));
}

// The hero's own name that the edge of a dialog cuts, as "ldor" at the Settings window's edge, is named as another's
// is, until the world hides it by the next frame; it shows again once the dialog has gone.
TEST_F(LayoutInTheGameTest, TheHerosNameThatADialogsEdgeCutsIsNamedUntilTheWorldHidesIt) {
    const engine::Node* frame = openAFriendsInvitation();
    ASSERT_NE(frame, nullptr);
    velora::PopUpUIBase* dialog = velora::TopLayer::getInstance()->getPopUp();
    const engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const engine::Rect ink = velora::decorations::inkOnScreen(*name);
    const engine::Node& parent = *dialog->getParent();
    // Moves the dialog so that the corner of its frame at its left and higher edge stands at that point of the screen.
    const auto putCornerAt = [&](engine::Point screen) {
        const engine::Rect box = velora::screenBoxOf(*frame);
        const engine::Point from = parent.convertToNodeSpace({box.getMinX(), box.getMaxY()});
        dialog->setPosition(dialog->getPosition() + (parent.convertToNodeSpace(screen) - from));
    };
    // Clear of his name first, right of it, where it shows.
    putCornerAt({ink.getMaxX() + 20, ink.getMaxY() + 20});
    (void)passUntil([] { return false; }, 0.2f);
    ASSERT_TRUE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(hero().getUnitName()))));
    // Then the frame's corner within his name, a third of the way along it.
    putCornerAt({ink.getMinX() + ink.size.width / 3, ink.getMidY()});
    const std::string cut = "cuts \"" + hero().getUnitName() + "\"";
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr(cut)));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(cut))));
    dialog->doClose();
    (void)passUntil([] { return false; }, 1);
    EXPECT_TRUE(name->isVisible());
}

// No object of the scene lies across a name of the world: a townsman who stands behind a tree, whose picture is drawn
// after him, still shows his name whole above it, as "Rain" did not at the relogin.
TEST_F(LayoutInTheGameTest, NoObjectOfTheSceneIsDrawnOverANameOfTheWorld) {
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    velora::Unit* peddler = spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    ASSERT_NE(peddler, nullptr);
    const engine::Node* name = peddler->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    // The tallest object of the scene that stands among the units.
    const engine::Node* things =
        world().getGameMap()->getMap()->getCurrentLayer()->getChildByProp(velora::CCellWorldLayer::kUnitContainer);
    const vl::CCellWorldSprite* tallest = nullptr;
    for (const engine::Node* thing : things->getChildren()) {
        if (const auto* object = dynamic_cast<const vl::CCellWorldSprite*>(thing);
            object && object->isVisible() &&
            (!tallest || object->getRect().size.height > tallest->getRect().size.height)) {
            tallest = object;
        }
    }
    ASSERT_NE(tallest, nullptr);
    ASSERT_GT(tallest->getRect().size.height, 100);
    // He stands just behind its foot, and the hero beside him, whom the camera follows.
    const engine::Point foot = tallest->getPosition();
    world().getGameMap()->setSpiritPosition(&hero(), foot + engine::Point(220, 0));
    (void)passUntil([] { return false; }, 1);
    world().getGameMap()->setSpiritPosition(peddler, foot - engine::Point(0, 4));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_LT(peddler->getZOrder(), tallest->getZOrder());
    const engine::Rect local = tallest->getRect();
    const engine::Point a = tallest->convertToWorldSpace(local.origin);
    const engine::Point b =
        tallest->convertToWorldSpace(local.origin + engine::Point(local.size.width, local.size.height));
    const engine::Rect tree(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y));
    ASSERT_TRUE(velora::decorations::inkOnScreen(*name).intersectsRect(tree));
    EXPECT_TRUE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("drawn over \"Snik the Peddler\""))));
}

// The world's names and an NPC's badge. A stroller's name that lies on the smith's badge, the smith's name clear of it,
// is named, as a name on his name would be, until the world hides it.
TEST_F(LayoutInTheGameTest, ANameOnAnNpcsBadgeIsNamedUntilTheWorldHidesIt) {
    const auto [mark, name] = standTheSmithsBadgeAndCass();
    ASSERT_TRUE(mark && name);
    putNameAt(kCassBeside, velora::decorations::boxOnScreen(*mark).center());
    name->setVisible(true);
    EXPECT_THAT(layoutFaults(), Contains("the badge of \"Smith Brandt\" lies on \"Cass\""));
    (void)passUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(mark->getParent()->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Cass"))));
}

// ---- What a unit wears over his head with his names, weighed by the game's own door and rule of meeting.

// The band that the overlay's warning paints under its words lies in front of the world: Trader Isolde's quest mark
// "!" that it cuts, left of the words, is named until the world hides it, as a name would be.
TEST_F(LayoutInTheGameTest, ABadgeThatTheBandOfTheOverlaysWarningCutsIsNamedUntilTheWorldHidesIt) {
    constexpr uint64_t kTrader = rig::entity(0, 1);
    auto* trader = spawn<velora::Npc>({.id = kTrader, .tile = {30, 20}, .name = "Trader Isolde"});
    ASSERT_NE(trader, nullptr);
    trader->setFunctionFlag(2 | 1 << 25);
    world().getGameMap()->setSpiritPosition(trader, hero().getPosition() + engine::Point(250, 0));
    velora::TopMessage::getInstance()->setXMLWarning(R"(<a color="ffffa000" size="20">The warden wakes</a>)");
    (void)passUntil([] { return false; }, 0.2f);
    engine::Rect band;
    for (const engine::Node* child : velora::TopMessage::getInstance()->getChildren()) {
        if (child->isVisible() && velora::decorations::backingOnScreen(*child).size.width > 0) {
            band = velora::decorations::backingOnScreen(*child);
        }
    }
    ASSERT_GT(band.size.width, 0);
    engine::Node* badge = trader->getChildByTag(velora::Npc::kIconTag);
    ASSERT_TRUE(badge && !badge->getChildren().empty());
    const engine::Rect mark = velora::decorations::boxOnScreen(*badge->getChildren().front());
    const engine::Point from = mark.center();
    const engine::Point to{band.getMinX() + 30, band.getMinY()};
    const float pointsPerUnit =
        onScreen(trader->getPosition()).y - onScreen(trader->getPosition() + engine::Point(0, 1)).y;
    world().getGameMap()->setSpiritPosition(
        trader,
        trader->getPosition() + engine::Point((to.x - from.x) / pointsPerUnit, (from.y - to.y) / pointsPerUnit));
    EXPECT_THAT(layoutFaults(), Contains("the overlay's line cuts the badge of \"Trader Isolde\""));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Trader Isolde"))));
}

// A name and a badge of the world lie on each other where the game's own rule says they meet, which lets their
// outlines touch: Cass's name that touches the foot of the smith's badge is not named, one a little over it is.
TEST_F(LayoutInTheGameTest, ANameIsNamedOnABadgeWhereTheGameSaysTheyMeetAndNotWhereTheyTouch) {
    const auto [mark, name] = standTheSmithsBadgeAndCass();
    ASSERT_TRUE(mark && name);
    const engine::Rect foot = velora::decorations::boxOnScreen(*mark);
    for (const float across : {1.0f, 4.0f}) {
        const float high = velora::decorations::inkOnScreen(*name).size.height;
        // Her name's top edge that far into the foot of the badge, left of its middle.
        putNameAt(kCassBeside, {foot.getMinX(), foot.getMinY() + across - high / 2});
        name->setVisible(true);
        const engine::Rect ink = velora::decorations::inkOnScreen(*name);
        const bool meet = velora::decorations::textsMeet(ink, foot);
        ASSERT_EQ(meet, across > 2) << across;
        const auto named = Contains("the badge of \"Smith Brandt\" lies on \"Cass\"");
        if (meet) {
            EXPECT_THAT(layoutFaults(), named) << across;
        } else {
            EXPECT_THAT(layoutFaults(), Not(named)) << across;
        }
    }
}

// A figure of a hit that rises across the name of a unit that shows is drawn faint under it: the smith's name with a
// blow's "570" on it is not named while the figure is faint, and is once the figure is drawn whole there.
TEST_F(LayoutInTheGameTest, AFigureOfAHitDrawnWholeOnANameOfTheWorldIsNamed) {
    constexpr uint64_t kSmith = rig::entity(0, 1);
    auto* smith = spawn<velora::Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    const engine::Point spot = hero().getPosition() + engine::Point(250, 0);
    world().getGameMap()->setSpiritPosition(smith, spot);
    (void)passUntil([] { return false; }, 0.5f);
    world().addDamageNum(
        {.targetId = rig::entity(1, 5), .kind = velora::DamagedData::kHit, .value1 = 570, .spread = {1, 1}},
        spot - engine::Point(0, 100));
    engine::CharMapLabel* digits = nullptr;
    const std::function<void(engine::Node&)> find = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::CharMapLabel*>(&node); label && label->getString() == "570") {
            digits = label;
        }
        for (engine::Node* child : node.getChildren()) {
            find(*child);
        }
    };
    find(world());
    ASSERT_NE(digits, nullptr);
    putNameAt(kSmith, velora::decorations::boxOnScreen(*digits).center());
    (void)passUntil([] { return false; }, 0.03f);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("570"))));
    auto* figure = dynamic_cast<velora::NumEffectShow*>(digits->getParent());
    ASSERT_NE(figure, nullptr);
    figure->drawFaint(false);
    EXPECT_THAT(layoutFaults(), Contains("the figure \"570\" lies on \"Smith Brandt\""));
}

// A picture of a list covers only what its view shows of it: a name under the part of a row that the view has
// scrolled away is not named, and the world shows it, while one across the edge of the part in view, though it lies
// within the whole row, is named until the world hides it.
TEST_F(LayoutInTheGameTest, APictureThatItsViewHasScrolledAwayInPartCoversOnlyWhatTheViewShows) {
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    // A view 40 points high beside the hero, whose one row runs 80 points on past one of its edges.
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    const engine::Point at = onScreen(hero().getPosition());
    auto* list = partOver(window, engine::make<vl::UIScrollView>(300, 40), {at.x + 40, at.y + 100, 300, 40});
    list->setEnableScrollH(false);
    auto* row = engine::make<vl_uiedit::UEComponent>();
    row->setContentSize({300, 120});
    row->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    list->addComponent(row);
    // Drawn once, so that the check knows what the view clips.
    frames(1);
    const engine::Rect view = velora::screenBoxOf(*list);
    const engine::Rect whole = velora::screenBoxOf(*row);
    ASSERT_GT(whole.size.height, view.size.height * 2);
    const bool awayBelow = whole.getMinY() < view.getMinY();
    const float edge = awayBelow ? view.getMinY() : view.getMaxY();
    const float away = awayBelow ? (whole.getMinY() + edge) / 2 : (whole.getMaxY() + edge) / 2;

    putNameAt(kPeddler, {view.getMidX(), away});
    name->setVisible(true);
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());

    putNameAt(kPeddler, {view.getMidX(), edge});
    name->setVisible(true);
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("cuts \"Snik the Peddler\"")));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
}

// Texts on pictures. A text without an outline on a picture, or on nothing of one colour, is read against what the
// frame drawn before the check shows under its letters, as a reader sees it: a reddish chapter on light stone is
// named, the same red on dark stone beside it and a dark one on the light stone are not. The letters' own pixels are
// not the ground: a white text on the dark is not read against itself. Where the frame before was not kept, such a
// text is not judged.
TEST_F(LayoutTest, ATextWithoutAnOutlineIsReadOnThePictureUnderIt) {
    const auto stone = [this](engine::Point at, uint32_t colour) {
        engine::ColorLayer* picture =
            engine::ColorLayer::create(engine::Color4B::fromARGB(0xFF000000 | colour), 400, 60);
        picture->setPosition(at);
        show(picture);
    };
    stone({0, 400}, 0xD8CFC0);
    stone({400, 400}, 0x2A241E);
    const auto words = [this](const std::string& said, engine::Point at, uint32_t colour) {
        text(box(at, {300, 40}), said, {4, 8})->setColor(engine::Color3B::fromRGB(colour));
    };
    words("Ruined Court", {20, 410}, velora::UtilExt::kTextRed);
    words("Hard", {420, 410}, velora::UtilExt::kTextRed);
    words("Chapter 1", {200, 410}, 0x6B1010);
    words("5400/5400", {600, 410}, 0xFFFFFF);
    const std::string named = "\"Ruined Court\" is too near in colour (#ff7070) to the picture it lies on (#";
    EXPECT_THAT(layoutFaults(), IsEmpty()) << "judged on a frame that was not kept";
    frames();
    keepFrameForLayout();
    const std::vector<std::string> faults = layoutFaults();
    ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
    EXPECT_THAT(faults[0], testing::StartsWith(named));
    // A frame drawn since is not the kept one.
    frames();
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// Rich texts' colours. The door of texts' colours draws a rich text readable on a ground that it knows, judged again
// whenever that ground changes: a text written on a dark panel and moved onto a pale one is not named. On a picture the
// door does not judge, and what can still sink there is named as the frame shows it: pure red on dark stone.
TEST_F(LayoutTest, ARichTextIsNamedForItsColourOnlyWhereTheDoorCannotJudgeIt) {
    const auto panel = [this](engine::Point at, const vl::Color& face) {
        vl_uiedit::UEComponent* holder = box(at, {300, 40});
        holder->setLayerRect(vl::UILayerRect::createWithColor(face, face));
        return holder;
    };
    auto* moved = velora::TextShow::node(300);
    panel({40, 560}, vl::COLOR_BLACK)->addChild(moved);
    moved->setText("Gold", 0xFFFF00);
    const engine::Ref<velora::TextShow> kept(moved);
    moved->removeFromParent();
    panel({40, 500}, vl::COLOR_WHITE)->addChild(moved);
    vl_uiedit::UEComponent* turning = panel({400, 560}, vl::COLOR_BLACK);
    auto* onTurning = velora::TextShow::node(300);
    turning->addChild(onTurning);
    onTurning->setText("Silver", 0xFFFF00);
    turning->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_WHITE, vl::COLOR_WHITE));

    engine::ColorLayer* stone = engine::ColorLayer::create(engine::Color4B::fromARGB(0xFF2A241E), 400, 60);
    stone->setPosition({0, 300});
    show(stone);
    auto* onStone = velora::TextShow::node(300);
    onStone->setUntrustedText("<f color=\"ffff0000\">Ruined Court</f>");
    box({20, 310}, {300, 40})->addChild(onStone);
    frames();
    keepFrameForLayout();
    EXPECT_THAT(
        layoutFaults(),
        UnorderedElementsAre("\"Ruined Court\" is too near in colour (#ff0000) to the picture it lies on (#2a241e)"));
}

// The notice banner at the top is drawn over the world and the windows on a backing that lets them show through: the
// names of the world under it give way to it whole, it moves clear of a window's rows, as a helper's name and level,
// and over a window that leaves no place clear it waits unseen, its time standing still, for a while (how long, the
// chat's tests say). One laid on a name or a row is named.
TEST_F(LayoutInTheGameTest, TheNoticeAtTheTopLeavesTheWorldsNamesAndAWindowsRowsOrWaits) {
    const std::string notice = "\"The town crier has news.\"";
    velora::RollingNotice::getInstance()->postMessage("The town crier has news.", false, 0);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(notice));
    const engine::Rect home = velora::screenBoxOf(*node("RollingNotice/nk"));

    // A townsman's name under its backing, as the elder's under its top edge.
    constexpr uint64_t kPeddler = rig::entity(0, 9);
    spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
    const engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
    putNameAt(kPeddler, {home.getMidX(), home.getMaxY()});
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("lies on \"Snik the Peddler\"")));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // A window's row where it stands: it moves off the row, and stays on the screen.
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    auto* row =
        partOver(window, ui::UIComponent::create(300, 40), {home.getMidX() - 150, home.getMidY() - 20, 300, 40});
    const engine::Label* level = textAt(row, "Level 42", {home.getMidX(), home.getMidY()});
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr("lies on \"Level 42\"")));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(sees(notice));
    const engine::Rect moved = velora::screenBoxOf(*node("RollingNotice/nk"));
    EXPECT_FALSE(moved.intersectsRect(velora::screenBoxOf(*level))) << "it leaves the row";
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    EXPECT_TRUE(moved.getMinY() >= screen.getMinY() && moved.getMaxY() <= screen.getMaxY()) << "on the screen";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));

    // Cards that fill the screen leave it no place: it waits unseen, and once they go, within its longest wait, it
    // shows its whole time.
    auto* cards = partOver(window, engine::make<vl_uiedit::UEButton>(), engine::Director::instance().getScreenRect());
    cards->changeName("cards");
    cards->setEnable(true);
    (void)passUntil([] { return false; }, 6);
    EXPECT_FALSE(sees(notice));
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on"))));
    showsOnceUncovered(notice, window, 2.5f, 3);
}

// A list of the game shows its bar only where it holds more than it shows: one that keeps empty room past its two
// lines, as the chat's did, shows a bar that scrolls nothing into view, and is named; one whose third line lies past
// its foot is not.
TEST_F(LayoutTest, ABarOverAListWhoseLinesAllLieInViewIsNamed) {
    ui::UIScrollViewExt* view = listIn(fromTheTop({40, 40}));
    auto* rows = engine::make<vl_uiedit::UEComponent>();
    rows->setContentSize({300, 140});
    view->addComponent(rows);
    text(rows, "Hello there", {4, 40});
    text(rows, "Well met!", {4, 80});
    frames(1);
    EXPECT_THAT(layoutFaults(),
                UnorderedElementsAre("the list \"UIScrollViewExt\" shows its bar with nothing more to show"));

    text(rows, "Are you there?", {4, 134});
    frames(1);
    EXPECT_THAT(layoutFaults(), IsEmpty());
}

// --- The world's names at the screen's edge ---

// The check takes the world's word on a cut at the screen's edge, with no slack of its own: the smith's name a point
// past the right edge is named until the world hides it, by the next frame, and a point inside, it shows and is not.
TEST_F(LayoutInTheGameTest, AWorldNameAPointPastTheScreensEdgeIsNamedUntilTheWorldHidesIt) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    constexpr uint64_t kSmith = rig::entity(0, 1);
    auto* smith = spawn<velora::Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    const engine::Node* name = smith->getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    const float width = velora::decorations::inkOnScreen(*name).size.width;
    for (const float past : {-1.0f, 1.0f}) {
        SCOPED_TRACE(past);
        putNameAt(kSmith, {screen.getMidX(), screen.getMidY() + 150});
        (void)passUntil([] { return false; }, 0.1f);
        putNameAt(kSmith, {screen.getMaxX() + past - width / 2, screen.getMidY() + 150});
        ASSERT_NEAR(velora::decorations::inkOnScreen(*name).getMaxX(), screen.getMaxX() + past, 0.1f);
        if (past > 0) {
            EXPECT_THAT(layoutFaults(), Contains("\"Smith Brandt\" leaves the screen"));
        }
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_EQ(name->isVisible(), past < 0);
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("Smith Brandt"))));
    }
}

// Two names of the world side by side, nearer than the world lets them stand lest they read as one, are named until the
// world hides the one needed less, by the next frame: Cass's beside the smith's.
TEST_F(LayoutInTheGameTest, TwoWorldNamesSideBySideThatReadAsOneAreNamedUntilTheWorldHidesOne) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    constexpr uint64_t kSmith = rig::entity(0, 1);
    constexpr uint64_t kCass = rig::entity(3, 803);
    auto* smith = spawn<velora::Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    velora::Unit* cass = spawn({.id = kCass, .tile = {36, 20}, .name = "Cass"});
    ASSERT_TRUE(smith && cass);
    const engine::Node* name = smith->getChildByTag(velora::Unit::kNameTag);
    const engine::Node* other = cass->getChildByTag(velora::Unit::kNameTag);
    ASSERT_TRUE(name && other);
    const engine::Point middle(screen.getMidX(), screen.getMidY() + 150);
    putNameAt(kSmith, middle);
    const float width = velora::decorations::inkOnScreen(*name).size.width;
    const float otherWidth = velora::decorations::inkOnScreen(*other).size.width;
    putNameAt(kCass, middle + engine::Point(width / 2 + 40 + otherWidth / 2, 0));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(name->isVisible() && other->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("runs into"))));
    putNameAt(kCass, middle + engine::Point(width / 2 + 3 + otherWidth / 2, 0));
    EXPECT_THAT(layoutFaults(), Contains("\"Smith Brandt\" runs into \"Cass\""));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(other->isVisible());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("runs into"))));

    // A name under a figure, as the hero's, shows its letters for the moment that the world waits before it hides it.
    // Cass stands on the hero with the smith apart while the world plays and lays out its names frame by frame; after
    // each frame a step brings the smith beside her name: the check names the two for as long as the world still draws
    // it, not for as long as a copy of the world's rule would let it be, and no longer once the world has hidden it.
    const velora::User& hero = this->hero();
    putNameAt(kCass, velora::decorations::figureNowOnScreen(hero).center());
    (void)passUntil([] { return false; }, kFrameSeconds);
    ASSERT_TRUE(velora::decorations::boxCovers(velora::decorations::figureNowOnScreen(hero),
                                               velora::decorations::inkOnScreen(*other)));
    ASSERT_TRUE(name->isVisible() && other->isVisible());
    const auto besideCass = [&] {
        return velora::decorations::inkOnScreen(*other).center() - engine::Point(width / 2 + 3 + otherWidth / 2, 0);
    };
    float played = 0;
    for (; played < 1 && other->isVisible(); played += kFrameSeconds) {
        putNameAt(kSmith, besideCass());
        EXPECT_THAT(layoutFaults(), Contains("\"Smith Brandt\" runs into \"Cass\"")) << played << " s under the hero";
        putNameAt(kSmith, middle);
        (void)passUntil([] { return false; }, kFrameSeconds);
    }
    // The world hid her name once the hero had stood on it for its moment, having drawn it all that while.
    EXPECT_FALSE(other->isVisible());
    EXPECT_NEAR(played, velora::decorations::HeldCover::kHold, 3 * kFrameSeconds);
    putNameAt(kSmith, besideCass());
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("runs into"))));
}

// ---- The notices' one reckoning, and the close buttons of two windows ----

constexpr const char* kLongFailure =
    "No answer came in time: your bags and records were asked of the server again, and some now show what it holds; it "
    "has not answered for the others, so what they hold is not known yet.";

// The line of a long failure over a dialog on the smallest screen: where a place leaves the dialog's frame whole, as
// above it beside the HUD's top, it stands there, across none of the frame's edges, rather than over its top or its
// lower corner and the joystick, and it lies on none of what the player taps or reads.
// A result that plays over the screen, as "Quest complete", gives way to no notice of the overlay: the overlay's
// rich-text warning makes way for it as its line does, laid where the result plays, rather than lie under it unread.
TEST_F(LayoutInTheGameTest, TheOverlaysRichWarningMakesWayForAResultAsItsLineDoes) {
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    const struct {
        const char* shown;
        std::function<void()> show;
    } cases[] = {
        {"Opens after: 5 minutes", [&] { overlay.setXMLWarning("<f size=\"20\">Opens after: 5 minutes</f>"); }},
        {"The server does not answer.", [&] { overlay.setWarning("The server does not answer.", 0xFF0000, 2); }},
    };
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shown);
        gameScene().addEffect(velora::kEffectMissionComplete, 0);
        (void)passUntil([] { return false; }, 0.6f);
        ASSERT_EQ(gameScene().resultsOnScreen().size(), 1U);
        // Laid from the result's middle down, y counting down from the top of the screen.
        overlay.setDrawWarningY(static_cast<int>(screen.getMaxY() - gameScene().resultsOnScreen().front().getMidY()));
        test.show();
        (void)passUntil([] { return false; }, 0.2f);
        const std::string words = std::string("\"") + test.shown + "\"";
        ASSERT_TRUE(sees(words));
        const std::vector<engine::Rect> results = gameScene().resultsOnScreen();
        ASSERT_EQ(results.size(), 1U);
        EXPECT_FALSE(velora::screenBoxOf(*node(words)).intersectsRect(results.front()));
        EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("lies on \"" + std::string(test.shown)))));
        ASSERT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 4));
        overlay.closeWarning("");
    }
}

// Two close buttons of different windows, nearer than a finger's width, as a box's cross beside the cross of the
// window that it is laid over: a tap meant for one closes the other, so the check names them. Apart by a finger's
// width, or two of one window, they are not named.
TEST_F(LayoutInTheGameTest, TwoCloseButtonsOfDifferentWindowsWithinAFingersWidthAreNamed) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Point o = screen.origin;
    ui::UESurfaceNode* under = open(ui::UESurfaceNode::create());
    ui::UESurfaceNode* box = open(ui::UESurfaceNode::create());
    const auto cross = [](engine::Node* window, const engine::Rect& where) {
        auto* button = partOver(window, engine::make<vl_uiedit::UEButton>(), where);
        button->changeName("close");
        button->setEnable(true);
        return button;
    };
    const engine::Rect behind{o.x + 600, o.y + 500, 40, 40};
    cross(under, behind);
    vl_uiedit::UEButton* front = cross(box, {o.x + 570, o.y + 495, 40, 40});
    const std::string named = "stand within a finger's width of each other";
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr(named)));
    const auto moveTo = [&](const engine::Rect& where) {
        front->removeFromParent();
        front = cross(box, where);
    };
    moveTo({o.x + 600 - 40 - velora::kFingerWidth + 2, o.y + 500, 40, 40});
    EXPECT_THAT(layoutFaults(), Contains(HasSubstr(named))) << "a little short of a finger's width";
    moveTo({o.x + 600 - 40 - velora::kFingerWidth - 2, o.y + 500, 40, 40});
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(named))));
    moveTo({o.x + 600, o.y + 500 - 40 - velora::kFingerWidth - 2, 40, 40});
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(named))));
    cross(under, {o.x + 560, o.y + 500, 40, 40});
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr(named)))) << "two of one window";
}

}  // namespace

// The overlay's line over windows that stand in front of each other, as a dungeon's fee box opened over its detail over
// the dungeons' window, which fills the screen.
class LineOverWindowsInFrontTest : public LayoutInTheGameTest {};

// A box opened inside the window that it belongs to, and that lays its shade under itself, is the window in front: what
// its backdrop hides of the window behind, a word or the edge of a panel, leaves the room inside the box free for the
// line, which the box's words and buttons leave.
TEST_F(LineOverWindowsInFrontTest, TheRoomInsideABoxOpenedOverItsWindowIsFreeOfWhatTheBoxHides) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    partOver(window, engine::make<vl_uiedit::UEComponent>(), screen)
        ->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    // A panel of the window whose top edge runs through the middle of the screen, and a word there.
    partOver(window, engine::make<vl_uiedit::UEComponent>(),
             {screen.getMinX() + 40, screen.getMinY() + 40, screen.size.width - 80, screen.size.height / 2 - 40})
        ->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_RED, vl::COLOR_RED));
    textAt(window, "Stamina", screen.center() + engine::Point(0, 30));
    auto* box = ui::UESurfaceNode::create();
    window->addChild(box);
    const engine::Rect inside{screen.getMidX() - 250, screen.getMidY() - 120, 500, 240};
    partOver(box, engine::make<vl_uiedit::UEComponent>(), inside)
        ->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    settle();
    const engine::Rect line{screen.getMidX() - 200, screen.getMidY() - 20, 400, 90};
    velora::Kept kept;
    velora::whatANoticeLeaves(nullptr, kept);
    EXPECT_NE(velora::placeClearOf(line, kept).box, line) << "a part that lays no shade is no window in front";

    velora::WindowShade::layUnder(*box);
    settle();
    velora::whatANoticeLeaves(nullptr, kept);
    const velora::Placement placed = velora::placeClearOf(line, kept);
    EXPECT_TRUE(placed.clear);
    EXPECT_EQ(placed.box, line) << "the word and the panel's edge lie under the box";

    // The box's own words are left.
    textAt(box, "This run costs 20", line.center());
    settle();
    velora::whatANoticeLeaves(nullptr, kept);
    EXPECT_NE(velora::placeClearOf(line, kept).box, line);
}

// The line given way below the banner of a map, into the middle of the screen where the hero stands, as the word of a
// purchase answered late as the hero enters a dungeon, leaves him and his name to be seen: the player watches him.
// Under a window, which hides him, it stays where it is laid.
TEST_F(LineOverWindowsInFrontTest, TheLineLeavesTheHeroAndHisNameUnlessAWindowHidesThem) {
    (void)passUntil([] { return false; }, 0.5f);
    const engine::Rect hero = velora::User::getInstance()->headAreaOnScreen();
    ASSERT_GT(hero.size.height, 0) << "his figure has loaded";
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    // Laid with its middle on his.
    const float top = overlay.convertToNodeSpace(hero.center()).y - ui::UEEditDecode::getRealZeroPositon().y - 30;
    overlay.setDrawWarningY(static_cast<int>(top));
    overlay.setWarning("The server has answered your purchase after all.", 0xFFFF00, 2);
    pass(1);
    const engine::Node* line = node("\"The server has answered your purchase after all.\"");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(velora::screenBoxOf(*line->getParent()).intersectsRect(hero));

    ui::UESurfaceNode* window = open(ui::UESurfaceNode::create());
    partOver(window, engine::make<vl_uiedit::UEComponent>(), engine::Director::instance().getScreenRect())
        ->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    overlay.setWarning("The server has answered your purchase after all.", 0xFFFF00, 2);
    pass(1);
    EXPECT_TRUE(velora::screenBoxOf(*line->getParent()).intersectsRect(hero)) << "the window hides him";
}

// The overlay's line of warning over a question asked in front of all, as the lost link's Reconnect.
class LineOnAQuestionTest : public LayoutInTheGameTest {};

// A failure told while a question is asked lies across the top edge of the question's frame, the middle of its height
// on the edge: it reads as what the question is about, neither stands against the edge as though cut by it nor goes
// below the question onto the joystick's ring, and lies on none of the question's words and buttons, on the smallest
// screen and the widest, two lines long or four.
TEST_F(LineOnAQuestionTest, AFailureToldOverAQuestionLiesAcrossTheTopEdgeOfItsFrame) {
    velora::PopUpUI::createPopUpUI("reconnect", "netclose", "The server does not answer.", nullptr)->enqueue();
    constexpr const char* kShortFailure = "No answer came in time. Please try again.";
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{2400, 1080}}) {
        for (const char* failure : {kShortFailure, kLongFailure}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ": " + failure);
            resizeWindow(width, height);
            settle();
            ASSERT_TRUE(sees("PopUpUI/\"The server does not answer.\""));
            velora::warn(failure);
            (void)passUntil([] { return false; }, 0.1f);
            const std::string line = "\"No answer came in time\"";
            ASSERT_TRUE(sees(line));
            const engine::Rect placed = velora::screenBoxOf(*node(line)->getParent());
            // The question's frame: its largest picture within the screen, not the shade over the whole of it.
            const engine::Rect screen = engine::Director::instance().getScreenRect();
            std::optional<engine::Rect> frame;
            const std::function<void(const engine::Node&)> look = [&](const engine::Node& part) {
                const auto* picture = dynamic_cast<const vl::UICompoment*>(&part);
                const engine::Rect box = velora::screenBoxOf(part);
                if (part.isVisible() && picture && picture->getLayerRect() && box.getMinY() > screen.getMinY() &&
                    box.getMaxY() < screen.getMaxY() &&
                    (!frame || box.size.width * box.size.height > frame->size.width * frame->size.height)) {
                    frame = box;
                }
                for (const engine::Ref<engine::Node>& child : part.getChildren()) {
                    look(*child);
                }
            };
            look(*velora::TopLayer::getInstance()->getPopUp());
            ASSERT_TRUE(frame);
            EXPECT_LT(placed.getMinY(), frame->getMaxY()) << "it stands above the frame";
            EXPECT_GT(placed.getMaxY(), frame->getMaxY()) << "it stands inside the frame or below it";
            // Across the edge, not merely touching it: the middle of its height lies on the edge.
            EXPECT_NEAR(placed.getMidY(), frame->getMaxY(), 1) << "it stands against the edge, not across it";
            EXPECT_NEAR(placed.getMidX(), frame->getMidX(), 1);
            EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"No answer came in time"))));
        }
    }
}

// The word of a purchase answered late as the hero steps among the monsters of a dungeon leaves the figures that he
// fights beside him where a place leaves them, as it leaves him; one moved onto him or onto them is named by the layout
// check, which knows the rule.
TEST_F(LineOnAQuestionTest, TheLineLeavesTheFiguresThatTheHeroFightsBesideHimAndOneOnThemIsNamed) {
    const engine::Point at = hero().getPosition();
    const rig::Tile beside{static_cast<uint16_t>(at.x / 32), static_cast<uint16_t>(at.y / 32 + 5)};
    auto* skeleton =
        spawn<velora::Monster>({.id = rig::entity(1, 7), .tile = beside, .name = "Skeleton", .hostile = true});
    ASSERT_NE(skeleton, nullptr);
    (void)passUntil([] { return false; }, 0.5f);
    const engine::Rect figure = velora::decorations::figureOnScreen(*skeleton);
    const engine::Rect him = hero().headAreaOnScreen();
    ASSERT_GT(figure.size.height, 0) << "its figure has loaded";
    velora::TopMessage& overlay = *velora::TopMessage::getInstance();
    const auto layOn = [&](const engine::Rect& box) {
        const float top = overlay.convertToNodeSpace(box.center()).y - ui::UEEditDecode::getRealZeroPositon().y - 30;
        overlay.setDrawWarningY(static_cast<int>(top));
        overlay.setWarning("The server has answered your purchase after all.", 0xFFFF00, 2);
        pass(1);
    };
    layOn(figure);
    const std::string line = "\"The server has answered your purchase after all.\"";
    ASSERT_TRUE(sees(line));
    engine::Node* canvas = node(line)->getParent();
    EXPECT_FALSE(velora::screenBoxOf(*canvas).intersectsRect(figure)) << "it lies on the skeleton";
    EXPECT_FALSE(velora::screenBoxOf(*canvas).intersectsRect(him)) << "it lies on the hero";
    EXPECT_THAT(layoutFaults(), Not(Contains(HasSubstr("\"The server has answered"))));

    // Laid by hand on the skeleton, then on the hero, as a game that knew no such rule would.
    for (const auto& [box, fault] :
         {std::pair{figure, "lies on a figure that the hero fights beside him"}, std::pair{him, "lies on the hero"}}) {
        const engine::Rect now = velora::screenBoxOf(*canvas);
        canvas->setPosition(canvas->getPosition() +
                            (overlay.convertToNodeSpace(box.center()) - overlay.convertToNodeSpace(now.center())));
        EXPECT_THAT(layoutFaults(), Contains(HasSubstr(fault)))
            << "figure " << figure.origin.x << "," << figure.origin.y << " " << figure.size.width << "x"
            << figure.size.height << ", hero " << him.origin.x << "," << him.origin.y << " " << him.size.width << "x"
            << him.size.height << ", line " << velora::screenBoxOf(*canvas).origin.x << ","
            << velora::screenBoxOf(*canvas).origin.y;
    }
}

/// The HUD's words beside a window's edge: the HUD lies under every window, in play beside one that leaves it its
/// touches and out of play beside one that takes them all, which only that window's shade tells the player.
class HudUnderAWindowTest : public LayoutInTheGameTest {
protected:
    /// A window in front whose frame reaches from `left` to the screen's right edge; `takesEveryTouch` as a modal
    /// window's layout does.
    void openInFront(bool takesEveryTouch) {
        front = open(ui::UESurfaceNode::create());
        auto* root = engine::make<ui::UEPRoot>();
        root->setEnable(true);
        front->adapUERoot(root, ui::UEEditDecode::getInstance());
        front->setTouchEnable(takesEveryTouch);
        frame = partOver(front, engine::make<vl_uiedit::UEComponent>(), engine::Director::instance().getScreenRect());
        frame->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
    }
    void frameFrom(float left) {
        const engine::Rect screen = engine::Director::instance().getScreenRect();
        placeOver(front, frame, {left, screen.getMinY(), screen.getMaxX() - left, screen.size.height});
        settle();
    }

    ui::UESurfaceNode* front = nullptr;
    vl_uiedit::UEComponent* frame = nullptr;
};

// A word of the HUD that the edge of a window taking every touch cuts, as the tracker's line "[Main] A New Face" left
// as its last letters beside the Map, reads as live and takes no tap: it is named, but not where the window hides it
// whole or leaves it whole, nor beside a window that leaves the HUD its touches, where the word is the player's still.
TEST_F(HudUnderAWindowTest, AWordOfTheHudThatAWindowsEdgeCutsIsNamed) {
    const engine::Label* word =
        textAt(gameScene().getMainUI(), "Ranks", engine::Director::instance().getScreenRect().center());
    const auto cut = AllOf(HasSubstr("\"Ranks\" of the HUD"), HasSubstr("is cut by the edge of"));
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "a window that takes every touch" : "a window that leaves the HUD its touches");
        openInFront(modal);
        settle();
        const engine::Rect letters = velora::screenBoxOf(*word);
        for (const EdgeAgainstAWord& each : edgesAgainst(letters)) {
            SCOPED_TRACE(each.what);
            frameFrom(each.left);
            EXPECT_EQ(each.named && modal, testing::Value(layoutFaults(), Contains(cut)));
        }
        front->removeFromParent();
    }
}

// Under a window that takes every touch the shade that it lays for its layout says that the HUD and the window behind
// are out of play, and their cut words are not named; the same shade lies nowhere beside a window that leaves what is
// behind its touches, where a word of the window behind that its edge cuts is named still.
TEST_F(HudUnderAWindowTest, TheShadeOfAWindowThatTakesEveryTouchTellsWhatIsBehindIsOutOfPlay) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Label* ofTheHud = textAt(gameScene().getMainUI(), "Ranks", screen.center());
    ui::UESurfaceNode* behind = open(ui::UESurfaceNode::create());
    const engine::Label* ofAWindow = textAt(behind, "Stamina", {screen.getMidX(), screen.getMidY() - 60});
    const auto hudCut = AllOf(HasSubstr("\"Ranks\" of the HUD"), HasSubstr("is cut by the edge of"));
    const auto windowCut = AllOf(HasSubstr("\"Stamina\""), HasSubstr("is cut by the edge of"));
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "a window that takes every touch" : "a window that leaves what is behind its touches");
        openInFront(modal);
        settle();
        velora::WindowShade::layUnderWhileModal(*front);
        ASSERT_NEAR(velora::screenBoxOf(*ofTheHud).getMidX(), velora::screenBoxOf(*ofAWindow).getMidX(), 20);
        frameFrom(velora::screenBoxOf(*ofTheHud).getMidX());
        EXPECT_EQ(modal, velora::WindowShade::lyingUnder(*front) != nullptr);
        EXPECT_THAT(layoutFaults(), Not(Contains(hudCut)));
        EXPECT_EQ(!modal, testing::Value(layoutFaults(), Contains(windowCut)));
        front->removeFromParent();
    }
}

// The hero's own name must show: the player tells his figure from the others' by it. One hidden where another's name
// lies on its place, as beside Captain Hale, is named with the name that it gave way to; one that shows, or that is
// hidden with nobody beside him, is not named by this rule.
class HerosNameShownTest : public LayoutInTheGameTest {};

TEST_F(HerosNameShownTest, TheHerosNameHiddenWhereAnothersNameLiesIsNamed) {
    constexpr uint64_t kElder = rig::entity(0, 1);
    spawn({.id = kElder, .tile = {15, 26}, .name = "Elder Maren"});
    engine::Node* name = hero().getChildByTag(velora::Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    (void)passUntil([] { return false; }, 0.2f);
    const engine::Point own = name->getPosition();
    const std::string fault = "the hero's name \"" + hero().getUnitName() + "\" is not shown";
    struct Case {
        const char* what;
        bool beside;
        bool shown;
        bool named;
    };
    for (const Case test :
         {Case{"hidden, her name on its place", true, false, true}, Case{"shown, clear of hers", true, true, false},
          Case{"hidden, nobody beside him", false, false, false}}) {
        SCOPED_TRACE(test.what);
        // Close behind the hero, her name on her head lies where his does on his.
        world().getSpFromId(kElder)->setPosition(test.beside ? hero().getPosition() + engine::Point(6, 6)
                                                             : rig::Tile{30, 20}.centre());
        (void)passUntil([] { return false; }, 0.5f);
        ASSERT_TRUE(name->isVisible());
        if (!test.shown) {
            // As the world left it before: at its own place, given way.
            name->setPosition(own);
            name->setVisible(false);
        }
        const auto faults = layoutFaults();
        if (test.named) {
            EXPECT_THAT(faults, Contains(AllOf(HasSubstr(fault), HasSubstr("\"Elder Maren\""))));
        } else {
            EXPECT_THAT(faults, Not(Contains(HasSubstr(fault))));
        }
        name->setVisible(true);
        (void)passUntil([] { return false; }, 0.2f);
    }
}

}  // namespace desktop
