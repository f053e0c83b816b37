/*
 * Builds node trees from small XML scene texts and checks where nodes stand, how a button reports
 * taps, how sequences play and chain, and what damaged texts lead to. The fixture is test rig,
 * scene owner and animation delegate in one: load() writes a text into the package and passes the
 * fixture as owner. Named nodes arrive through assignMember in members, while clicks and ended
 * sequences are noted in events. The animation tests share kAnimated and move time on with pass()
 * or frames().
 */
#include "platform/engine/builder/BuiltScene.h"

#include <map>

#include "platform/engine/scene/Scheduler.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;

class BuiltSceneTest : public rig::RenderTest, public SceneFileOwner, public AnimationDelegate {
public:
    BuiltScene* load(const std::string& file) {
        package.write("ccb/a.ccbi", file);
        return BuiltScene::createFromFile("res://ccb/a.ccbi", this, {400, 200});
    }

    // emplace keeps the first node of a name and gives false for a second. The map holds weak
    // references, so an entry reads as null once its node is gone.
    bool assignMember(const std::string& name, Node* node) override { return members.emplace(name, node).second; }
    TapButton::Handler resolveControlSelector(const std::string& name) override {
        // The name is copied into the handler, which runs long after the reference passed in has
        // ended.
        return [this, name](Object* sender, unsigned) {
            events.push_back(name + std::to_string(static_cast<Node*>(sender)->getTag()));
        };
    }
    void completedAnimationSequenceNamed(const std::string& name) override { events.push_back(name); }

    std::map<std::string, Weak<Node>> members;
    std::vector<std::string> events;
};

// In the 400 x 200 of load(), the box goes from (20, 0) to (400 - 80, 200 / 2) = (320, 100) in one
// second; "rest" then hides it half a second later.
constexpr const char* kAnimated = R"(
<scene autoplay="in">
  <color member="box" size="10 10" color="FF0000"/>
  <sequence name="in" next="rest">
    <track node="box" property="position"><key time="0" value="20 0"/><key time="1" value="100%-80 50%"/></track>
  </sequence>
  <sequence name="rest" duration="1">
    <track node="box" property="visible"><key time="0" value="true"/><key time="0.5" value="false"/></track>
  </sequence>
</scene>)";

TEST_F(BuiltSceneTest, PlacesNodesByTheirParentsSizeAndPassesOpacityDown) {
    BuiltScene* root = show(load(R"(
        <scene><node position="25% 100%-150" size="50% 40" opacity="128">
          <color member="box" position="100% 0" anchor="1 0" size="20 100%" color="00FF00"/>
          <sprite member="missing" image="gone.png"/>
        </node></scene>)"));
    EXPECT_EQ(root->getContentSize(), Size(400, 200));
    // The outer node stands at (100, 200 - 150) and is 200 x 40. The box hangs by its right edge
    // at 100 + 200 = 300, so it covers x 280 to 300, and opacity 128 halves its green.
    EXPECT_EQ(inkedBox(), Rect(280, 50, 20, 40));
    EXPECT_THAT(pixel({290, 60}), rig::IsAboutColor(0x008000));
    // The sprite whose image is absent is still built and handed to the owner.
    EXPECT_EQ(members.size(), 2u);
}

TEST_F(BuiltSceneTest, AButtonFiresOnlyWhenTheFingerLiftsInside) {
    solid("b.png", 0xFFFFFFFF);
    show(load(R"(<scene><button member="TapButton1" tag="7" image="b.png" size="80 40" position="100 100"
                                onClick="onButtonClicked"/></scene>)"));
    // The button covers x 60 to 140, so 135 is inside and 200 outside. Sliding off restores its
    // look, and lifting there fires nothing.
    press({135, 100});
    EXPECT_NE(pixel({135, 100}), 0xFFFFFFu);
    moveTo({200, 100});
    EXPECT_EQ(pixel({135, 100}), 0xFFFFFFu);
    lift({200, 100});
    tapAt({100, 100});
    members["TapButton1"]->getParent()->setVisible(false);
    tapAt({100, 100});
    EXPECT_THAT(events, ElementsAre("onButtonClicked7"));
}

TEST_F(BuiltSceneTest, TheDefaultSequencePlaysByItselfAndChains) {
    show(load(kAnimated))->getAnimationManager()->setDelegate(this);
    Node* box = members["box"];
    EXPECT_EQ(box->getPosition(), Point(20, 0));
    pass(0.5f);
    // Halfway, x is 20 + 300 / 2 = 170; the tolerance of 8 is less than 0.03 s of travel.
    EXPECT_NEAR(box->getPositionX(), 170, 8);
    pass(0.9f);
    EXPECT_EQ(box->getPosition(), Point(320, 100));
    EXPECT_TRUE(box->isVisible());
    pass(3);
    EXPECT_FALSE(box->isVisible());
    EXPECT_THAT(events, ElementsAre("in", "rest"));
}

// A file's timeline steps before the per-frame updates, as the nodes' actions do: an update that weighs where a node of
// the file stands, as the world's names give way to a result that grows over them, sees it where the frame draws it,
// though it was scheduled before the file was shown.
TEST_F(BuiltSceneTest, ItsTimelineStepsBeforeThePerFrameUpdates) {
    Watchable watcher;
    Node* box = nullptr;
    Point seen;
    Scheduler::instance().scheduleUpdate(&watcher, [&](float) { seen = box ? box->getPosition() : Point(); });
    show(load(kAnimated));
    box = members["box"];
    for (int frame = 0; frame < 10; ++frame) {
        frames(1);
        // A timeline stepped after the updates would leave seen one frame behind. The check on x
        // after the loop proves that the box moved, so equal positions mean something.
        ASSERT_EQ(seen, box->getPosition()) << "in frame " << frame;
    }
    EXPECT_GT(box->getPositionX(), 20);
}

TEST_F(BuiltSceneTest, TheCallbackMayClearItselfAndRemoveTheTree) {
    const Weak<BuiltScene> root = show(load(kAnimated));
    // Clearing the callback from inside it must not destroy the closure that is running: name is
    // read afterwards, and 40 characters are too long for the string's inline storage.
    root->getAnimationManager()->setCompletionCallback([&, name = std::string(40, 'x')] {
        root->getAnimationManager()->setCompletionCallback(nullptr);
        root->removeFromParent();
        events.push_back(name);
    });
    pass(3);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BuiltSceneTest, ADamagedFileGivesNullAndTellsTheOwnerNothing) {
    const auto track = [](const std::string& attributes, const std::string& keys) {
        return "<scene><node member='a'/><sequence name='s'><track " + attributes + ">" + keys +
               "</track></sequence></scene>";
    };
    for (const std::string& file : std::vector<std::string>{
             "", "<scene><node member='a'>", "<plist/>", "<scene><node member='a'/><menu/></scene>",
             "<scene><node position='1'/></scene>", "<scene><label color='red'/></scene>", "<scene autoplay='s'/>",
             track("node='b' property='scale'", "<key value='1'/>"), track("node='a' property='scale'", ""),
             track("node='a' property='scale'", "<key value='1' ease='wobble'/>")}) {
        const size_t logged = rig::loggedText().size();
        EXPECT_EQ(load(file), nullptr) << file;
        EXPECT_GT(rig::loggedText().size(), logged) << file;
    }
    // Several of these files name a valid member before the damage, so the owner may be told of
    // members only once the whole file has proved good.
    EXPECT_TRUE(members.empty());
}

// The parser opens no element deeper than any document holds, for every document of the program: a scene in a pack
// that nests its nodes as deep as its bytes go is damaged, where the parser's recursion overflowed the stack.
TEST_F(BuiltSceneTest, AFileNestedDeeperThanAnySceneIsDamaged) {
    std::string nested = "<scene>";
    for (int level = 0; level < 200'000; ++level) {
        nested += "<node>";
    }
    EXPECT_EQ(load(nested), nullptr);
    EXPECT_NE(rig::loggedText().find("Error parsing Element"), std::string::npos);
}

}  // namespace
