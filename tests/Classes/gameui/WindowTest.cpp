#include <functional>
#include <string>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/InputChecker.h"
#include "Classes/gameui/windows/CloseChild.h"
#include "Classes/gameui/windows/Controller.h"
#include "Classes/gameui/windows/DropDownListUI.h"
#include "Classes/gameui/windows/SimpleInputUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/login/pages/AccountSafeForms.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/NormalNetMsg.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/engine/ClosingShade.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"
#include "ui/forms/BlockTouchNode.h"

namespace velora {
namespace {

using engine::Point;
using testing::ElementsAre;
using testing::HasSubstr;

/// Any layout, with the base's helpers in reach of the test.
class TestWindow : public MenuController {
public:
    using MenuController::appearWith;
    using MenuController::confirm;
    using MenuController::fillList;
    using MenuController::growFrom;
    using MenuController::growFromTouch;
    using MenuController::request;
    using MenuController::requestAndLeave;

    static TestWindow* create(const char* layout = "sample/form.gui.xml") { return engine::create<TestWindow>(layout); }
    bool init(const char* layout) { return loadLayout(layout); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override { touched.push_back(name); }
    void onReceived(NormalNetMsg*) override { ++replies; }

    std::vector<std::string> touched;
    int replies = 0;
};

/// Asks while it opens for a message that another keeps, as a window asks through a hub.
class KeptAskingWindow : public TestWindow {
public:
    static KeptAskingWindow* create(const engine::Ref<NormalNetMsg>& kept) {
        return engine::create<KeptAskingWindow>(kept);
    }
    bool init(const engine::Ref<NormalNetMsg>& kept) {
        if (!TestWindow::init("sample/form.gui.xml")) {
            return false;
        }
        request(kept);
        return true;
    }
};

/// Asks one thing while it opens, without a wait.
class QuietlyAskingWindow : public TestWindow {
public:
    static QuietlyAskingWindow* create() { return engine::create<QuietlyAskingWindow>(); }
    bool init() {
        if (!TestWindow::init("sample/form.gui.xml")) {
            return false;
        }
        requestQuietly(new NormalNetMsg(0x7A00, 0x7A01));
        return true;
    }
};

class WindowTest : public rig::GameTest {
protected:
    /// Adds a window without waiting for it.
    template <class Window>
    Window* add(Window* window) {
        layer->addComponent(window);
        return window;
    }
    /// `window` asks the server, which has yet to answer. Whether the spinner shows.
    bool asksAndWaits(TestWindow& window) {
        window.request(new NormalNetMsg(0x7A00, 0x7A01));
        server.expect(0x7A00);
        return TopMessage::getInstance()->getIsNetWaitting();
    }
    static std::string lastSound() {
        return std::get<std::string>(desktop::StandIns::instance().calls("playEffect").back().arguments.at(0));
    }

    ui::VLFormBase* layer = open(ui::VLFormBase::create());
};

TEST_F(WindowTest, GrowsFromTheTouchWithItsSoundAndTakesNoTouchUntilItIsOpen) {
    open(TestWindow::create());
    tapAt({240, 480});
    node("TestWindow")->removeFromParent();
    TestWindow* window = add(TestWindow::create());
    const Point button = centre("b1");
    window->growFromTouch();
    EXPECT_THAT(lastSound(), HasSubstr("uigo"));

    pass(0.15f);
    EXPECT_NEAR(window->convertToWorldSpace({240, 160}).distanceTo({240, 480}), 0, 0.01);
    EXPECT_NEAR(window->getScale(), 0.5, 0.1);
    tap("b1");
    EXPECT_THAT(window->touched, ElementsAre());

    settle();
    tapAt(button);
    EXPECT_THAT(window->touched, ElementsAre("b1"));
}

/// The shades that lie under the window and all that it holds.
int lyingShades(const engine::Node& node) {
    int count = 0;
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        const auto* shade = dynamic_cast<const WindowShade*>(child.get());
        count += (shade && shade->isVisible() && shade->lies() ? 1 : 0) + lyingShades(*child);
    }
    return count;
}

// A window whose layout takes every touch dims the whole screen beside it with one shade, under the window rather than
// in its layout, which clips to the frame: also while it holds a page, after its frame has changed its pages, before
// or after it was drawn, and when it lays a shade of its own. One that leaves what is behind its touches lays none.
TEST_F(WindowTest, AWindowThatTakesEveryTouchDimsTheScreenOnceAlsoWhenItChangesItsPages) {
    layer->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    TestWindow* window = add(TestWindow::create());
    settle();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const Point beside{screen.getMinX() + 4, screen.getMidY()};
    ASSERT_TRUE(window->getSurface()->takesTouchesBesideItsComponents());
    ASSERT_LT(screen.getMinX() + 4, window->getSurface()->getUENode("b1")->convertToWorldSpace({}).x);
    EXPECT_EQ(lyingShades(*window), 1);
    const uint32_t dimmed = pixel(beside);
    EXPECT_LT(dimmed & 0xFF, 0xC0) << "the white beside the window shows through the shade";

    for (const bool drawnFirst : {false, true}) {
        SCOPED_TRACE(drawnFirst ? "the page drawn before it goes" : "the page gone before a frame");
        const engine::Ref<TestWindow> page = TestWindow::create();
        window->addComponent(page.get());
        if (drawnFirst) {
            settle();
            EXPECT_EQ(lyingShades(*window), 1) << "the frame shades for its page";
        }
        window->clearChild();
        settle();
        EXPECT_EQ(page->getParent(), nullptr);
        ASSERT_NE(window->getSurface(), nullptr);
        EXPECT_EQ(window->getSurface()->getParent(), window);
        EXPECT_EQ(lyingShades(*window), 1);
        EXPECT_EQ(pixel(beside), dimmed);
    }

    window->getSurface()->setTouchEnable(false);
    settle();
    EXPECT_EQ(lyingShades(*window), 0) << "what is behind is in play";
    EXPECT_EQ(pixel(beside), 0xFFFFFFu);
    window->getSurface()->setTouchEnable(true);

    WindowShade::layUnder(*window);
    settle();
    EXPECT_EQ(lyingShades(*window), 1) << "its own shade in place of the one laid for its layout";
    EXPECT_EQ(pixel(beside), dimmed);
}

/// A point at the screen's left edge, beside any window and the spinner's panel.
Point besideTheWindows() {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    return {screen.getMinX() + 4, screen.getMidY()};
}

const WindowShade* shadeOf(const engine::Node& window) {
    for (const engine::Ref<engine::Node>& child : window.getChildren()) {
        if (const auto* shade = dynamic_cast<const WindowShade*>(child.get())) {
            return shade;
        }
    }
    return nullptr;
}

// While the player waits for the server the spinner dims the screen over the window that asked, whether the window's
// shade is the one of its layout or one that it laid itself: once, as the window alone did, not twice as dark.
TEST_F(WindowTest, TheSpinnerOverAShadedWindowDimsTheScreenOnce) {
    layer->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    for (const bool laidItself : {false, true}) {
        SCOPED_TRACE(laidItself ? "a shade it laid itself" : "the shade of its layout");
        TestWindow* window = add(TestWindow::create());
        if (laidItself) {
            WindowShade::layUnder(*window);
        }
        settle();
        const uint32_t once = pixel(besideTheWindows());
        ASSERT_LT(once & 0xFF, 0xC0);

        ASSERT_TRUE(asksAndWaits(*window));
        EXPECT_EQ(pixel(besideTheWindows()), once) << "one shade, the spinner's";
        const WindowShade* own = shadeOf(*window);
        ASSERT_NE(own, nullptr);
        EXPECT_FALSE(own->lies()) << "the spinner's lies in front of it";

        server.reply(0x7A01, rig::Wire());
        settle();
        EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
        EXPECT_EQ(pixel(besideTheWindows()), once) << "the window's own again";
        EXPECT_TRUE(own->lies());
        window->removeFromParent();
    }
}

// A window that grows out of a point stands at scale 0 on its first frame, when nothing of it is drawn, its shade
// neither: the shade says that it lies exactly on the frames on which the screen is dimmed.
TEST_F(WindowTest, AShadeLiesExactlyOnTheFramesOnWhichItIsDrawnAsItsWindowGrows) {
    layer->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    TestWindow* window = add(TestWindow::create());
    WindowShade::layUnder(*window);
    window->growFrom({480, 320});
    const WindowShade* shade = shadeOf(*window);
    ASSERT_NE(shade, nullptr);
    ASSERT_EQ(window->getScale(), 0);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const bool dimmed = pixel(besideTheWindows()) != 0xFFFFFFu;
        EXPECT_EQ(shade->lies(), dimmed) << "at scale " << window->getScale();
        EXPECT_EQ(WindowShade::lyingUnder(*window) != nullptr, dimmed);
        pass(0.05f);
    }
    settle();
    EXPECT_TRUE(shade->lies());
    EXPECT_NE(pixel(besideTheWindows()), 0xFFFFFFu);
}

// A window that shrinks closed keeps its shade while it is seen, fading with it, rather than leave the screen undimmed
// behind a window still there; over a window behind that takes every touch, whose shade lies once it has gone, it
// stays whole, and the screen never lightens between the two.
TEST_F(WindowTest, AClosingWindowsShadeFadesWithItAndStaysWholeOverTheShadeOfOneBehind) {
    layer->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    for (const bool oneBehind : {false, true}) {
        SCOPED_TRACE(oneBehind ? "over a window behind" : "over the world");
        engine::Weak<TestWindow> behind;
        if (oneBehind) {
            behind = add(TestWindow::create());
        }
        const engine::Weak<TestWindow> window = add(TestWindow::create());
        window->growFrom({480, 320});
        settle();
        const uint32_t dimmed = pixel(besideTheWindows());
        ASSERT_LT(dimmed & 0xFF, 0xC0);

        window->setClosed();
        ASSERT_NO_FATAL_FAILURE(rig::expectTheClosingShade(*this, besideTheWindows(), dimmed, oneBehind,
                                                           [&] { return static_cast<bool>(window); }));
        settle();
        EXPECT_FALSE(window);
        EXPECT_EQ(pixel(besideTheWindows()), oneBehind ? dimmed : 0xFFFFFFu);
        if (behind) {
            behind->removeFromParent();
        }
    }
}

/// Closes on hearing its reply, as a window that asked for a purchase or a change and has nothing more to show.
class ClosingOnItsReplyWindow : public TestWindow {
public:
    static ClosingOnItsReplyWindow* create() { return engine::create<ClosingOnItsReplyWindow>("sample/form.gui.xml"); }
    void onReceived(NormalNetMsg* reply) override {
        TestWindow::onReceived(reply);
        setClosed();
    }
};

// A window that closes on the reply that it waited for under the spinner keeps its shade while it shrinks, fading with
// it, as one closed by the player does: the screen does not flash undimmed as the spinner goes.
TEST_F(WindowTest, AWindowThatClosesOnTheReplyItWaitedForFadesItsShadeAsItShrinks) {
    layer->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    const engine::Weak<ClosingOnItsReplyWindow> window = add(ClosingOnItsReplyWindow::create());
    window->growFrom({480, 320});
    settle();
    const uint32_t dimmed = pixel(besideTheWindows());
    ASSERT_LT(dimmed & 0xFF, 0xC0);
    ASSERT_TRUE(asksAndWaits(*window));

    server.reply(0x7A01, rig::Wire());
    pass(0.05f);
    ASSERT_EQ(window->replies, 1);
    ASSERT_TRUE(window) << "still shrinking";
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_LT(pixel(besideTheWindows()) & 0xFF, 0xF0) << "its shade is still there";
    settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(pixel(besideTheWindows()), 0xFFFFFFu);
}

TEST_F(WindowTest, ClosesOnceWhenItHasShrunk) {
    const engine::Ref window = TestWindow::create();
    window->growFromTouch();
    open(window.get());
    int closings = 0;
    window->closeDelegate += [&](MenuController*) { ++closings; };

    window->setClosed();
    window->setClosed();
    tap("b1");
    EXPECT_EQ(closings, 0);
    settle();

    EXPECT_EQ(closings, 1);
    EXPECT_THAT(window->touched, ElementsAre());
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_THAT(lastSound(), HasSubstr("uiback"));
}

TEST_F(WindowTest, SlidesComeFromAScreenAwayAndGoBackThere) {
    using Factory = UIAppear* (*)(engine::Node*, UIAppearListener*, float, float);
    const std::pair<Factory, Point> kinds[] = {{UIAppear::createUpDownAnimation, {0, -640}},
                                               {UIAppear::createLeftRighAnimation, {-960, 0}},
                                               {UIAppear::createRightLeftAnimation, {960, 0}}};
    for (const auto& [create, outside] : kinds) {
        const engine::Ref window = add(TestWindow::create());
        window->appearWith(create(window, window, 0.3f, 0.3f));
        EXPECT_EQ(window->getPosition(), outside);
        settle();
        EXPECT_EQ(window->getPosition(), Point());
        window->setClosed();
        settle();
        EXPECT_EQ(window->getPosition(), outside);
        EXPECT_EQ(window->getParent(), nullptr);
    }
}

TEST_F(WindowTest, AnAnimationBelongsToWhoeverMadeItAndGoesWhenItsKeeperLetsGo) {
    ASSERT_EQ(rig::runLua("slide = UIAppear:createLeftRighAnimation(0.3, 0.3)"), "");
    frames(2);
    EXPECT_EQ(rig::runLua("slide:runAppearAnimation(); return slide:getCurState()"), "1");
    rig::runLua("slide:release()");
    EXPECT_THAT(rig::runLua("return slide:getCurState()"), HasSubstr("destroyed"));

    engine::Ref window = add(TestWindow::create());
    window->growFromTouch();
    const engine::Weak<UIAppear> grow = window->getUIAppear();
    settle();
    EXPECT_EQ(grow->getReferenceCount(), 1) << "the window's own";
    window->setClosed();
    settle();
    window.reset();
    EXPECT_FALSE(grow);
}

TEST_F(WindowTest, AGrowingNodeBorrowsTheGivenSizeAndTheBlockerObeysItsSwitches) {
    struct Seen : UIAppearListener {
        void appearDone(UIAppear*) override { ++shown; }
        void uiRemoved(UIAppear*) override {}
        int shown = 0;
    } seen;
    engine::Node* node = show(engine::Node::create());
    node->setContentSize({100, 50});
    node->setPosition(10, 20);
    const auto grow =
        engine::Ref<UIAppear>::adopt(UIAppear::createScaleAnimation(node, {200, 100}, {0.5f, 0.5f}, &seen, 0.3f, 0.3f));
    EXPECT_EQ(node->getPosition(), Point(110, 70)) << "what it shows stays where it was";
    grow->autoRemoveBlockTouch(false);
    grow->runAppearAnimation();
    pass(0.15f);
    EXPECT_EQ(node->getContentSize(), engine::Size(200, 100));
    settle();
    EXPECT_EQ(std::tuple(seen.shown, node->getContentSize(), grow->getCurState()),
              std::tuple(1, engine::Size(100, 50), UIAppear::kShown));
    EXPECT_TRUE(BlockTouchNode::isOpen()) << "left for its owner to close";
    BlockTouchNode::close();

    const auto slide = engine::Ref<UIAppear>::adopt(UIAppear::createRightLeftAnimation(node, &seen, 0.3f, 0.3f));
    slide->autoBlockTouch(false);
    slide->runAppearAnimation();
    EXPECT_FALSE(BlockTouchNode::isOpen());
    pass(0.32f);
    EXPECT_EQ(std::tuple(node->getPosition(), seen.shown), std::tuple(Point(110, 70), 1)) << "in place, and waits";
    pass(0.1f);
    EXPECT_EQ(seen.shown, 2);
}

TEST_F(WindowTest, AWindowDestroyedWhileOpeningStillFreesTheScreen) {
    TestWindow* window = add(TestWindow::create());
    window->growFromTouch();
    frames(2);
    window->removeFromParent();
    pass(0.5f);
    EXPECT_TRUE(BlockTouchNode::isOpen());
    pass(0.6f);
    EXPECT_FALSE(BlockTouchNode::isOpen());
}

TEST_F(WindowTest, TheBlockerGoesWithItsLastOwner) {
    const engine::Object first, second, stranger;
    BlockTouchNode::open(&first);
    BlockTouchNode::open(&second);
    BlockTouchNode::close(&stranger);
    BlockTouchNode::close(&first);
    EXPECT_TRUE(BlockTouchNode::isOpen());
    BlockTouchNode::closeNextFrames(&second, 3);
    frames(2);
    EXPECT_TRUE(BlockTouchNode::isOpen());
    frames(1);
    EXPECT_FALSE(BlockTouchNode::isOpen());
}

TEST(BlockTouchNodeTest, AnOwnerWithoutASceneHoldsNothing) {
    const engine::Object owner;
    BlockTouchNode::open(&owner);
    EXPECT_FALSE(BlockTouchNode::isOpen());
    BlockTouchNode::close(&owner);
    BlockTouchNode::closeNextFrames(&owner, 2);
}

TEST_F(WindowTest, ARequestCoversTheWindowUntilTheReplyAndShowsARefusal) {
    TestWindow* window = open(TestWindow::create());
    ASSERT_TRUE(asksAndWaits(*window));
    tap("b1");
    saveScreenshot("spinner");
    EXPECT_THAT(window->touched, ElementsAre());

    server.refuse(0x7A01, "Already lit");
    saveScreenshot("warning");
    EXPECT_EQ(warning(), "Already lit");
    EXPECT_EQ(window->replies, 1);
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
}

// Once answered, what it asked while opening is no longer what it waits for, though the message lives on and is sent
// again with it still listening.
TEST_F(WindowTest, AKeptRequestAnsweredWhileOpeningDoesNotCloseTheWindowWhenItIsLostLater) {
    const auto kept = engine::makeRef<NormalNetMsg>(0x7A00, 0x7A01);
    const engine::Weak<KeptAskingWindow> window = open(KeptAskingWindow::create(kept));
    server.expect(0x7A00);
    server.reply(0x7A01, rig::Wire());
    NewSendHandler::sendNetMsg(kept);
    server.expect(0x7A00);
    NewSendHandler::cleanAllNetMsg();
    settle();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->replies, 1);
    EXPECT_EQ(warning(), "");
}

// Having nothing else to show, it closes when its one question ages out, though it was asked without a wait.
TEST_F(WindowTest, AWindowWhoseOnlyQuestionWasAskedQuietlyClosesAndSaysSoWhenItAgesOut) {
    const engine::Weak<QuietlyAskingWindow> window = open(QuietlyAskingWindow::create());
    server.expect(0x7A00);
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
}

TEST_F(WindowTest, TheWaitReadsUprightAboveItsRing) {
    constexpr const char* kCaption = "\"Please wait\"";
    TestWindow* window = open(TestWindow::create());
    window->request(new NormalNetMsg(0x7A00, 0x7A01));
    frames();
    ASSERT_TRUE(sees(kCaption));
    // Upright on the screen, whose y runs up, and above the middle, where the ring turns below it.
    const engine::Node* caption = node(kCaption);
    EXPECT_GT(caption->nodeToWorldTransform().d, 0);
    EXPECT_GT(caption->convertToWorldSpace({0, 0}).y, engine::Director::instance().getWinSize().height / 2);
    server.expect(0x7A00);
    server.reply(0x7A01, rig::Wire());
    EXPECT_FALSE(sees(kCaption));
}

TEST_F(WindowTest, ItsQuestionsAreAnsweredToItAndGoWithIt) {
    TestWindow* window = open(TestWindow::create());
    int confirmed = 0;
    for (const char* button : {"but2", "but1"}) {
        window->confirm("Sure?", [&] { ++confirmed; });
        frames();
        tap(button);
        frames(2);
    }
    EXPECT_EQ(confirmed, 1);

    window->confirm("Shown", "yes", "no");
    window->confirm("Queued", "yes", "no");
    frames();
    window->removeFromParent();
    frames(4);
    EXPECT_FALSE(sees("PopUpUI"));
}

TEST_F(WindowTest, SurvivesAMissingLayoutAndFillsLists) {
    EXPECT_EQ(TestWindow::create("nothing.gui.xml"), nullptr);

    TestWindow* window = open(TestWindow::create());
    for (const size_t count : {3, 2}) {
        window->fillList("lb", "row", count, [](const auto& row, int index) { row.setText("mz", index * 10); });
    }
    window->fillList("nothing", "row", 1, nullptr);
    EXPECT_THAT(texts("lb/mz"), testing::UnorderedElementsAre("0", "10"));

    // A window that takes its layout anew fills the list of the new one.
    window->getSurface()->removeFromParent();
    ASSERT_TRUE(window->init("sample/form.gui.xml"));
    window->fillList("lb", "row", 1, [](const auto& row, int) { row.setText("mz", "again"); });
    EXPECT_THAT(texts("lb/mz"), ElementsAre("again"));
}

TEST_F(WindowTest, ADeferredCloseHidesAtOnceAndActsInTheNextFrame) {
    for (const bool remove : {true, false}) {
        const engine::Ref child = show(engine::Node::create());
        CloseChild::closeChild(child, nullptr, nullptr, remove);
        EXPECT_EQ(child->getScale(), 0);
        EXPECT_NE(child->getParent(), nullptr);
        frames(2);
        EXPECT_EQ(child->getParent() == nullptr, remove);
        EXPECT_EQ(child->getScale(), remove ? 0 : 1);
    }
}

TEST(ControllerTest, AChainIsCutInEitherDirection) {
    struct Link : Controller {
        void activate() override {}
        void deactivate() override {}
    } a, b, c;
    b.setFather(&a);
    c.setFather(&b);
    EXPECT_EQ(c.getBaseFather(), &a);
    a.releaseMe();
    EXPECT_EQ(b.getChild(), nullptr);
    c.removeLink();
    EXPECT_EQ(b.getFather(), nullptr);
}

class NameList : public DropDownListUI {
public:
    static NameList* create(int entries) {
        auto* list = engine::create<NameList>();
        for (int id = 0; id < entries; ++id) {
            list->addItemAutoRelease(DropDownListItem::newItemCustom(id, "Name " + std::to_string(id), 0, 0));
        }
        return list;
    }
    const vl::XMLNode* getItemXMLNode() override {
        ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
        return decoder->findUEXmlNode(decoder->createFromFile("sample/form.gui.xml"), "row");
    }
    void createItem(vl_uiedit::UEComponent* node, DropDownListItem* item, bool) override {
        ui::Descendants(node).setText("mz", item->getName());
    }
    void onTouchFromUEComp(const std::string&, vl::UICompoment* entry) override {
        chosen = getSelectItem(static_cast<unsigned>(entry->getTag()))->getName();
    }

    std::string chosen;
};

TEST_F(WindowTest, ADropDownStaysOnScreenAndPointsAtTheTouch) {
    NameList* list = NameList::create(3);
    list->show({300, 400}, {0, 0.4}, 0, 0);
    open(list);
    saveScreenshot("drop_down");
    EXPECT_LT(centre("jt").distanceTo({308, 400}), 1);
    tap("\"Name 1\"");
    EXPECT_EQ(list->chosen, "Name 1");
    list->removeFromParent();

    add(NameList::create(30))->show({950, 10}, {0, 0.4}, 0, 200);
    settle();
    const engine::Rect panel = node("gun")->boundingBox();
    EXPECT_NEAR(panel.getMaxX(), 960, 8);
    EXPECT_NEAR(panel.getMaxY(), 640, 0.1);
    EXPECT_EQ(panel.size.height, 210);
}

TEST_F(WindowTest, AnEmptyDropDownCloses) {
    add(NameList::create(0))->show({300, 400}, {}, 0, 0);
    frames(2);
    EXPECT_FALSE(sees("NameList"));
}

class AccountForm : public SimpleInputUI {
public:
    using SimpleInputUI::setSecret;
    using SimpleInputUI::values_;

    bool init(int rows) { return initSelf(rows); }
    std::string xml() override { return "sample/form.gui.xml"; }
    bool checkOneInput(vl::UICompoment* input) override {
        return MyInputChecker::checkIsAccountOk(*this, getRowText(input->getTag()));
    }
};

TEST_F(WindowTest, AFormCollectsItsRowsOnlyAfterAGoodCheck) {
    EXPECT_EQ(engine::create<AccountForm>(3), nullptr);
    AccountForm* form = open(engine::create<AccountForm>(2));
    form->setSecret(1);

    type("sr0", "ab_");
    EXPECT_EQ(warning(), (TextId{TextTable::Login, 3}.text()));
    EXPECT_FALSE(sees("nei1"));
    EXPECT_TRUE(sees("nei2"));
    tap("b1");
    EXPECT_THAT(form->values_, ElementsAre());

    type("sr1", "secret1234567");
    tap("b1");
    saveScreenshot("form");
    EXPECT_THAT(form->values_, ElementsAre("ab_", "secret1234567"));
    EXPECT_THAT(text("sr1"), testing::Not(HasSubstr("secret")));
}

TEST(InputCheckerTest, JudgesCharactersBeforeLength) {
    using Name = InputChecker<CharacterCheckNumberAndLetter, 6, 13>;
    const std::pair<const char*, InputCheck> cases[] = {
        {"abc123", kInputOk},          {"abcdefghijklm", kInputOk},         {"", kInputEmpty},
        {"abc12", kInputBadLength},    {"abcdefghijklmn", kInputBadLength}, {"ab_12", kInputBadCharacter},
        {"abcdeé", kInputBadCharacter}};
    for (const auto& [input, verdict] : cases) {
        EXPECT_EQ(Name::checkInput(input), verdict) << input;
    }
}

// The forms that ask for a phone number say in their hint how many digits it has, and the phone check takes just those
// lengths: the hint is the sample's, the lengths the game's.
TEST_F(WindowTest, ThePhoneFormsHintNamesTheLengthsThatThePhoneCheckTakes) {
    const std::string hint = engine::format("%zu to %zu digits", kMinPhoneLength, kMaxPhoneLength);
    const std::pair<std::function<engine::Node*()>, const char*> forms[] = {
        {[] { return BindMobileCode::create(); }, "BindMobileCode/nei3"},
        {[] { return DeBindMobileCode::create(); }, "DeBindMobileCode/nei3"},
        {[] { return FetchPassword::create(); }, "FetchPassword/nei1"},
    };
    for (const auto& [create, field] : forms) {
        engine::Node* form = open(create());
        ASSERT_NE(form, nullptr) << field;
        EXPECT_EQ(text(field), hint);
        form->removeFromParent();
    }
    const std::pair<size_t, bool> lengths[] = {
        {kMinPhoneLength - 1, false}, {kMinPhoneLength, true}, {kMaxPhoneLength, true}, {kMaxPhoneLength + 1, false}};
    for (const auto& [length, taken] : lengths) {
        EXPECT_EQ(MyInputChecker::checkIsMobilePhoneOk(*layer, std::string(length, '5')), taken) << length << " digits";
    }
}

// A warning that a window raises of itself goes with the window, whichever door raised it, and shows while the window
// does; one that it raises as it leaves or before it opens tells why, and stays its time, as one of the HUD's does.
TEST_F(WindowTest, AWindowsOwnWarningGoesWithItAndAnyOtherStays) {
    struct Case {
        const char* raiser;
        std::function<void(TestWindow&, const std::string&)> raise;
        bool goes;
    };
    const Case cases[] = {
        {"the window's own", [](TestWindow& window, const std::string& text) { window.warn(text); }, true},
        {"a control of the window's",
         [](TestWindow& window, const std::string& text) { warnAbout(*window.getSurface(), text); }, true},
        {"a page that the window holds",
         [](TestWindow& window, const std::string& text) {
             auto* page = TestWindow::create();
             window.addChild(page);
             page->warn(text);
         },
         true},
        {"the HUD's", [](TestWindow&, const std::string& text) { warn(text); }, false},
        {"the window's, as it leaves",
         [](TestWindow& window, const std::string& text) {
             window.warn(text);
             window.setClosed();
         },
         false},
        {"a window's that never opened", [](TestWindow&, const std::string& text) { TestWindow::create()->warn(text); },
         false},
    };
    for (const Case& raised : cases) {
        SCOPED_TRACE(raised.raiser);
        const std::string text = std::string("Opens at level 30: ") + raised.raiser;
        const engine::Weak<TestWindow> window(add(TestWindow::create()));
        settle();
        raised.raise(*window, text);
        pass(0.5f);
        ASSERT_EQ(warning(), text);
        if (window && !window->isLeaving()) {
            window->setClosed();
        }
        pass(0.5f);
        EXPECT_EQ(warning(), raised.goes ? "" : text);
    }
}

/// A part of a window that asks for itself, as a panel of pets or a page's list does.
class AskingPanel : public engine::Node, public NetMsgListener {
public:
    void onReceived(NormalNetMsg*) override {}
};

// The server's refusal of what a window asked is the window's own warning, whoever of the window asked and however the
// reply came; a refusal of what no window asked, or of what a window asked as it left, stays its time.
TEST_F(WindowTest, TheServersRefusalOfAWindowsQuestionGoesWithTheWindowAndAnyOtherStays) {
    struct Case {
        const char* asker;
        std::function<void(TestWindow&)> ask;
        bool goes;
    };
    rig::Inbox hud;
    const Case cases[] = {
        {"the window", [](TestWindow& window) { window.request(new NormalNetMsg(0x7A00, 0x7A01)); }, true},
        {"a panel of the window's",
         [](TestWindow& window) {
             auto* panel = engine::make<AskingPanel>();
             window.addChild(panel);
             NewSendHandler::sendNetMsg(new NormalNetMsg(0x7A00, 0x7A01), panel, true, true);
         },
         true},
        {"a hub, for the window",
         [](TestWindow& window) { NewSendHandler::sendNetMsg(new NormalNetMsg(0x7A00, 0x7A01), &window, true, true); },
         true},
        {"the HUD",
         [&](TestWindow&) { NewSendHandler::sendNetMsg(new NormalNetMsg(0x7A00, 0x7A01), &hud, true, true); }, false},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(asked.asker);
        const std::string reason = std::string("Your contribution is not enough: ") + asked.asker;
        const engine::Weak<TestWindow> window(add(TestWindow::create()));
        settle();
        asked.ask(*window);
        server.expect(0x7A00);
        server.refuse(0x7A01, reason);
        pass(0.5f);
        ASSERT_EQ(warning(), reason);
        window->setClosed();
        pass(0.5f);
        EXPECT_EQ(warning(), asked.goes ? "" : reason);
        pass(8);
    }
}

// Asked by a window that closes at once, or that closes on hearing the refusal, the reason tells why, and stays.
TEST_F(WindowTest, TheRefusalOfAQuestionThatAWindowLeftOnStays) {
    TestWindow* leaving = add(TestWindow::create());
    settle();
    leaving->requestAndLeave(new NormalNetMsg(0x7A00, 0x7A01));
    leaving->setClosed();
    server.expect(0x7A00);
    settle();
    server.refuse(0x7A01, "The shop is shut.");
    pass(0.5f);
    EXPECT_EQ(warning(), "The shop is shut.");
}

// A window that only hides, behind another or as a page does, takes its warning away too, and the next warning is as
// any other.
TEST_F(WindowTest, AWarningOfAWindowGoesWhenTheWindowIsHiddenAndTheNextOneIsFree) {
    auto* window = add(TestWindow::create());
    settle();
    window->warn("Opens at level 30.");
    pass(0.5f);
    ASSERT_EQ(warning(), "Opens at level 30.");
    window->setVisible(false);
    pass(0.5f);
    EXPECT_EQ(warning(), "");
    warn("The gate is shut.");
    pass(0.5f);
    window->setVisible(true);
    window->setClosed();
    pass(0.5f);
    EXPECT_EQ(warning(), "The gate is shut.");
}

}  // namespace
}  // namespace velora
