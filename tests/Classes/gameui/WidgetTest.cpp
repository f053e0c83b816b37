#include "Classes/gameui/hud/CDExtNode.h"
#include "Classes/gameui/widgets/Coins.h"
#include "Classes/gameui/widgets/Gestures.h"
#include "Classes/gameui/widgets/LabelDynamic.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/gameui/widgets/UIMenuList.h"
#include "Classes/gameui/windows/CUINodeCache.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "desktop/host/Device.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/GameTest.h"
#include "ui/components/UEPComponents.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using engine::Point;
using testing::ElementsAre;
using WidgetTest = rig::GameTest;

TEST_F(WidgetTest, ABuiltScreenRoutesClicksAndReportsASequenceOnce) {
    package.write("menu.ccbi", R"(<scene>
        <node member="holder" tag="1"/> <node member="holder" tag="2"/> <node member="TapButton9"/>
        <button member="TapButton2" tag="2" size="80 80" position="100 100" onClick="onButtonClicked"/>
        <button member="TapButton1" tag="1" size="80 80" position="120 100" onClick="onButtonClicked"/>
        <sequence name="idle" duration="0.2" next="idle"/></scene>)");
    SceneBuilderBaseLayer* layer = show(SceneBuilderBaseLayer::createWithFile("res://menu.ccbi"));
    EXPECT_EQ(layer->getNodeByKey("holder")->getTag(), 1);
    EXPECT_EQ(layer->getNodeByKey("TapButton1"), nullptr);
    EXPECT_EQ(layer->getControlButtonByKey("TapButton9"), nullptr);

    std::vector<int> clicks;
    layer->eventTouched += [&](engine::Object*, int tag) { clicks.push_back(tag); };
    for (const Point point : {Point(110, 100), Point(65, 100), Point(400, 400)}) {
        tapAt(point);
    }
    EXPECT_THAT(clicks, ElementsAre(1, 2));

    int endings = 0;
    layer->eventActionFinish += [&](engine::Object*) { ++endings; };
    layer->palyAnimationsForSequenceNamed("idle", true);
    pass(1);
    EXPECT_EQ(endings, 1);
}

TEST_F(WidgetTest, TheNodeCacheKeepsTreesButNoFailures) {
    CUINodeCache& cache = *CUINodeCache::getInstance();
    EXPECT_EQ(cache.addUINodeFromFile("missing.ccbi", nullptr, "key", true), nullptr);
    const engine::Weak tree = show(cache.addUINodeFromFile("loading.ccbi", nullptr, "key", true));
    EXPECT_EQ(cache.addUINodeFromFile("missing.ccbi", nullptr, "key", true), tree);
    cache.removeNode(tree);
    frames();
    EXPECT_EQ(tree, nullptr);
}

TEST_F(WidgetTest, GaugesWrapAtTheirMaximum) {
    const auto gaugeRunning = [this](engine::Action* action) {
        auto* gauge = show(engine::make<ui::UEPGauge>());
        gauge->setRange(0, 100);
        gauge->runAction(action);
        return gauge;
    };
    const auto* bar = gaugeRunning(UEPGaugeAction::create(1, 270));
    const auto* behind = gaugeRunning(UEPGaugeBgAction::create(1, 50, 270, 100));
    pass(0.4f);
    EXPECT_NEAR(bar->getValue(), 38, 6);
    EXPECT_EQ(behind->getValue(), 100);
    pass(1);
    EXPECT_EQ(bar->getValue(), 70);
    EXPECT_EQ(behind->getValue(), 70);
}

TEST_F(WidgetTest, AMenuListWrapsItsRowsAndSelectsWhatItsListenerAllows) {
    struct : UIMenuListListener {
        bool menuItemSelected(int, void* tag) override { return reinterpret_cast<uintptr_t>(tag) != 11; }
    } listener;
    package.write("menu.plist",
                  "<plist><dict><key>texture</key><string>res://fonts/powernum.png</string><key>frames</key>"
                  "<dict><key>face</key><array><integer>0</integer><integer>0</integer>"
                  "<integer>40</integer><integer>28</integer></array></dict></dict></plist>");
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("res://menu.plist"));
    std::vector<std::unique_ptr<MENU_ITEM>> items;
    for (const int tag : {10, 11, 12}) {
        MENU_ITEM& item = *items.emplace_back(std::make_unique<MENU_ITEM>());
        item.actionTag = tag;
        item.normal = std::make_unique<BUTTON_LAYER>(BUTTON_LAYER{"face", "", "off"});
        item.selected = std::make_unique<BUTTON_LAYER>(BUTTON_LAYER{"face", "", "on"});
    }
    UIMenuList* list = open(UIMenuList::create(&listener));
    list->setMenuList(1, std::move(items), UIMenuList::kRows, 0, 0, 100);
    EXPECT_EQ(list->getUIContainer(3)->getPosition(), Point(0, 28));

    tapAt({20, 600});
    tapAt({60, 630});
    EXPECT_EQ(list->getSelectIndex(), 2);
    list->setSelectTag(10);
    EXPECT_EQ(count("\"on\""), 1);
}

TEST_F(WidgetTest, AGrowingInputFollowsItsTextAndIsToggledByTaps) {
    auto* view = open(engine::make<vl::UIScrollView>(200, 40));
    ComboxTextInputArea* area = ComboxTextInputArea::node(200, 40, view);
    area->setEnable(true);
    area->setString("one");
    EXPECT_EQ(area->getHeigh(), 40);
    area->setString("1\n2\n3\n4\n5");
    EXPECT_GT(area->getHeigh(), 60);
    EXPECT_EQ(view->getViewPortRect().y, 0);

    tapAt({50, 620});
    EXPECT_TRUE(desktop::keyboardOpen());
    EXPECT_GT(view->getViewPortRect().y, 0);
    tapAt({50, 620});
    EXPECT_FALSE(desktop::keyboardOpen());
}

TEST_F(WidgetTest, RubbingCountsOnlyLongStrokes) {
    std::vector<int> posted;
    const auto subscription = engine::NotificationCenter::instance().subscribe(
        kObserverNotification,
        [&](engine::Object* sent) { posted.push_back(dynamic_cast<NotificationSlideOk&>(*sent).strokeCount); });
    open(SlideLayer::create(960, 640))->setSlideCount(2);
    press({100, 300});
    for (const int x : {300, 290, 250, 260, 450}) {
        moveTo({x, 300});
    }
    EXPECT_THAT(posted, ElementsAre());
    lift({450, 300});
    frames(2);
    EXPECT_THAT(posted, ElementsAre(3));
    EXPECT_FALSE(sees("SlideLayer"));
}

TEST_F(WidgetTest, AHiddenRubbingLayerFeelsNoFinger) {
    int posts = 0;
    const auto subscription =
        engine::NotificationCenter::instance().subscribe(kObserverNotification, [&](engine::Object*) { ++posts; });
    SlideLayer* layer = open(SlideLayer::create(960, 640));
    layer->setSlideCount(1);
    layer->setVisible(false);
    drag({100, 300}, {450, 300}, 5);
    frames(2);
    // A layer that felt the stroke has removed itself, and is gone.
    ASSERT_EQ(posts, 0);

    layer->setVisible(true);
    drag({100, 300}, {450, 300}, 5);
    frames(2);
    EXPECT_EQ(posts, 1);
}

TEST_F(WidgetTest, ATouchLayerLetsGoOfAFingerThatMovesUpOrDownOrIsNoFinger) {
    auto* layer = show(engine::make<TouchLayer>(nullptr));
    layer->setContentSize({960, 640});
    struct Case {
        int id;
        Point to;
        bool followed;
    };
    const Case cases[] = {
        {1, {200, 300}, true},  {2, {100, 269}, false},       {3, {100, 330}, true},
        {4, {100, 331}, false}, {0x10001, {100, 300}, false}, {-1, {100, 300}, false},
    };
    for (const auto& [id, to, followed] : cases) {
        const auto touch = engine::makeRef<engine::Touch>(id, Point(100, 300));
        EXPECT_FALSE(layer->TouchBegan(touch));
        EXPECT_TRUE(layer->isFollowing()) << id;
        touch->moveTo(to);
        frames();
        EXPECT_EQ(layer->isFollowing(), followed) << id;
        layer->TouchOver();
    }
}

TEST_F(WidgetTest, AWavingLabelMovesItsCharactersOnlyUpAndDown) {
    for (const char* words : {"", "é", "wave"}) {
        LabelDynamicSin* label = show(LabelDynamicSin::labelWithStr(words, 2, 10, 3, "song", 20, true));
        label->startAction();
        frames(3);
        float x = 0;
        for (const engine::Label* character : label->getLabels()) {
            EXPECT_EQ(character->getPositionX(), x);
            EXPECT_THAT(std::abs(character->getPositionY()), testing::AllOf(testing::Gt(0), testing::Le(10)));
            x += character->getContentSize().width + 2;
        }
    }
}

TEST_F(WidgetTest, CoinsLandAwayFromTheirStartAndABurstClearsItself) {
    for (int i = 0; i < 20; ++i) {
        engine::Node* coin = show(engine::Node::create());
        const auto jump = engine::makeRef<ParabolaEffect>(coin, 0.4f);
        pass(1.5f);
        EXPECT_TRUE(jump->getIsFinish());
        EXPECT_EQ(coin->getPosition(), jump->getEndPoint());
        EXPECT_GE(std::max(std::abs(coin->getPositionX()), std::abs(coin->getPositionY())), 16);
    }
    const ParticleCoin* burst = show(ParticleCoin::create(ParticleCoin::kLarge));
    pass(6);
    EXPECT_EQ(burst->getChildrenCount(), 0);
}

TEST_F(WidgetTest, ACountdownTicksEverySecondAndEndsOnTheBareTextForZero) {
    const engine::Ref<ui::UESurfaceNode> form = ui::UEEditDecode::getInstance()->createFromFile("sample/form.gui.xml");
    ui::UEPLabel* label = form->getUELabel("nei1");
    ASSERT_NE(label, nullptr);
    label->setText("");
    const auto seconds = [](float left) { return std::to_string(static_cast<int>(std::ceil(left))) + "s"; };
    show(CDExtNode::create(label, "Gates open in {0%s}", 2.5f, seconds));

    pass(0.9f);
    EXPECT_EQ(label->getText(), "");
    pass(0.2f);
    EXPECT_EQ(label->getText(), "Gates open in 2s");
    pass(1);
    EXPECT_EQ(label->getText(), "Gates open in 1s");
    pass(1);
    EXPECT_EQ(label->getText(), "0s");
    label->setText("open");
    pass(2);
    EXPECT_EQ(label->getText(), "open");
}

}  // namespace
}  // namespace velora
