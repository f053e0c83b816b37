/*
 * Checks particle effects and avatars by writing their XML into the package, loading it through
 * `studio`, and reading the top row of the screen back as letters. The helpers nest: `element` and
 * `elements` make the text, `key`, `appearance` and `layer` fill in defaults, and the fixtures
 * write the result as a numbered template. A test names only the fields it cares about. Some tests
 * skip the screen and step a `ParticleDisplay` by hand, to compare its numbers with the layer's
 * settings.
 */
#include <map>

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "tests/support/engine/Logged.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/graphics/avatar/AvatarNodes.h"
#include "velorasoft/graphics/avatar/TAvatar.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/graphics/particle/TEffect.h"

namespace vl {
namespace {

using engine::format;
using rig::pixelSprite;
using rig::pixelTiles;
using testing::ElementsAre;
using testing::FloatEq;
using vl_vista2d::ParticleLayer;

/// Element names with their contents; a name may be followed by attributes.
using Fields = std::map<std::string, std::string>;

// The closing tag stops at the first space, so attributes stay in the opening tag: "a class='b'"
// closes as "a".
std::string element(const std::string& tag, const std::string& content) {
    return "<" + tag + ">" + content + "</" + tag.substr(0, tag.find(' ')) + ">";
}

/// `changes` win over `defaults`; the content "-" leaves an element out.
std::string elements(Fields changes, Fields defaults = {}) {
    // `merge` moves over only the keys that `changes` lacks, which is why a given value beats its
    // default. The "-" marker therefore has to be tested afterwards, when it has already kept the
    // default out.
    changes.merge(defaults);
    std::string xml;
    for (const auto& [tag, content] : changes) {
        xml += content == "-" ? "" : element(tag, content);
    }
    return xml;
}

Fields zeros(std::initializer_list<const char*> names) {
    Fields fields;
    for (const char* name : names) {
        fields[name] = "0";
    }
    return fields;
}

// A time line key with every field at 0, so that a track takes part only if the test sets its
// `enable__` or `end__` flag to "true".
std::string key(const std::string& tag, const Fields& changes = {}) {
    return element(tag,
                   elements(changes, zeros({"position", "alpha", "enable__alpha", "color", "enable__color", "scale__x",
                                            "scale__y", "enable__size", "spin", "enable__spin", "scale__end__x",
                                            "scale__end__y", "end__size", "spin__end", "end__spin"})));
}

// `kind` completes the class name in the attribute. The defaults point at sprite "s" of project
// "fx", which the `EffectTest` constructor writes; a test overrides them to name something that
// does not exist.
std::string appearance(const std::string& kind, const Fields& changes) {
    return element("appearance class='com.tessel.rpg.particle.ParticleAppearanceType$DisplayNode" + kind + "'",
                   elements(changes, {{"cpj__project__name", "fx"}, {"cpj__sprite__name", "s"}}));
}

std::string image(int index) {
    return appearance("Image", {{"cpj__image__id", std::to_string(index)}});
}

std::string sprite(int animation) {
    return appearance("Sprite",
                      {{"sprite__anim", std::to_string(animation)}, {"sprite__frame", "0"}, {"auto__play", ""}});
}

/// One resting particle a frame, of age 2, that covers the pixel at the origin. `first` hides later elements.
std::string layer(const std::string& first, Fields changes = {}) {
    // The test's own changes come first, then these defaults, then the zeros below. An image has
    // to start half a pixel in on both axes to cover the pixel at the origin, while a sprite
    // starts at 0; the text of `first` tells which one it is.
    changes.merge(Fields{{"particle__min__age", "2"},
                         {"particle__max__age", "2"},
                         {"particles__per__frame", "1"},
                         {"particles__capacity", "9"},
                         {"particles__continued", "true"},
                         {"origin__x", first.find("Image") == std::string::npos ? "0" : "0.5"},
                         {"origin__y", first.find("Image") == std::string::npos ? "0" : "0.5"},
                         {"origin__scale__x", "1"},
                         {"origin__scale__y", "1"},
                         {"spawn__damp", "1"},
                         {"timeline", key("start") + "<nodes/>" + key("end")}});
    return element(
        "layer",
        first + elements(changes, zeros({"alias", "appearance", "is__local__coordinate", "origin__shape",
                                         "origin__rotation__angle", "spawn__orgin__angle", "spawn__angle",
                                         "spawn__angle__range", "spawn__velocity", "spawn__velocity__range",
                                         "spawn__acc", "spawn__acc__range", "spawn__damp__range", "affects"})));
}

// Holds one output, "fx", whose sprite has tiles 0 to 3 in red, green, blue and white. Animation 0
// thus plays R, G, B and animation 1 plays W, B; the expected letters in the tests follow from
// this.
class EffectTest : public rig::GraphicsTest {
protected:
    EffectTest() { output("effect/fx/output/", "effect.xml", {"0,1,2", "3,2"}); }

    void output(const std::string& folder, const std::string& file, const std::vector<std::string>& animations,
                int x = 0) {
        picture("project/" + folder + "art.png", {"RGBW"});
        load(pixelTiles("art", 4) + pixelSprite("s", "art", 4, animations, x), "project/" + folder + file);
    }

    // The file name carries the number that the studio looks up. The `<id>` inside is 1 in every
    // template, even in 7.xml.
    void writeTemplate(const std::string& kind, int id, const std::string& content) {
        package.write(
            format("project/project.vista2d.save/objects/t%s.obj/%d.xml", kind == "Effect" ? "effect" : "avatar", id),
            element("root", element("com.tessel.rpg.template.T" + kind, "<id>1</id><name/>" + content)));
    }

    /// Gives the new effect's number.
    int effect(const std::string& layers) {
        // Each effect gets a new number because the studio keeps a template it has read: writing
        // under a used number would give the old effect again. The count starts anew with each
        // test, so the first effect is 1.xml.
        writeTemplate("Effect", ++lastId_, element("particles", element("layers", layers)));
        return lastId_;
    }

    // The meta's list still owns the layer, so the caller must not delete it.
    const ParticleLayer* layerOf(const std::string& xml) {
        return studio.createEffectMeta(effect(xml))->layers[0].get();
    }

    /// The top-left pixels in each of the next frames.
    std::vector<std::string> film(int frameCount, int width = 1) {
        // Each `look` draws one new frame, so the number of rows is also the number of steps the
        // particles take.
        std::vector<std::string> rows;
        while (std::ssize(rows) < frameCount) {
            rows.push_back(look(width, 1)[0]);
        }
        return rows;
    }

private:
    int lastId_ = 0;
};

TEST_F(EffectTest, ParticlesFlyForTheirAgeAndTheirPoolIsReused) {
    // A particle moves before it is first seen, so it shows at columns 1, 2 and 3. A new one comes
    // every second frame: in frame 3 the first is at column 3 and the second at column 1. The
    // first is then gone, and its place among the two serves the third in frame 5.
    ParticleSystem* system = add(studio.createEffect(effect(
        layer(image(0), {{"spawn__velocity", "1"}, {"particles__delay__frame", "2"}, {"particles__capacity", "2"}}))));
    EXPECT_THAT(film(6, 5), ElementsAre(".R...", "..R..", ".R.R.", "..R..", ".R.R.", "..R.."));
    EXPECT_EQ(system->getParticlesCount(), 2);

    ParticleSystem::setEnableParticleSystem(false);
    EXPECT_THAT(film(1, 5), ElementsAre("....."));
    // The switch is static, so it must be on again for the tests that follow. The film goes on
    // with ".R.R.", the picture due after the sixth frame, which shows that the particles stood
    // still while it was off.
    ParticleSystem::setEnableParticleSystem(true);
    EXPECT_THAT(film(1, 5), ElementsAre(".R.R."));

    studio.destoryAll();
    EXPECT_THAT(film(1, 5), ElementsAre("....."));
}

TEST_F(EffectTest, TheFirstLayerIsOnTopAndScreenBlendingAdds) {
    // Blue screened onto green gives cyan. Red must stay hidden under green, or it would turn the
    // pixel white, and the last layer has no appearance to draw.
    const std::string glow = appearance("Image", {{"cpj__image__id", "2"}, {"blend", "SCREEN"}});
    add(studio.createEffect(effect(layer(glow) + layer(image(1)) + layer(image(0)) + layer(""))));
    EXPECT_THAT(film(1), ElementsAre("C"));
}

TEST_F(EffectTest, SpriteParticlesAnimateUnlessTheirFrameIsFixed) {
    const Fields onDemand = {
        {"particles__continued", "false"}, {"particle__min__age", "3"}, {"particle__max__age", "3"}};
    // Nothing spawns until `spawn` is called. Age 3 gives four visible frames, so the three-frame
    // animation comes round to R before the particle ends. Animation 7 is not among the sprite's
    // two, and must not disturb the layer above it.
    ParticleSystem* system = add(studio.createEffect(effect(layer(sprite(0), onDemand) + layer(sprite(7), onDemand))));
    EXPECT_THAT(film(1), ElementsAre("."));
    system->spawn();
    EXPECT_THAT(film(5), ElementsAre("R", "G", "B", "R", "."));
    // Animation 1 is "3,2", so its frame 0 is white. A playing sprite would show W and then B; the
    // fixed one stays at W.
    system->setAnimateFrame(true, 1, 0);
    system->spawn();
    EXPECT_THAT(film(2), ElementsAre("W", "W"));
}

TEST_F(EffectTest, ATargetKeepsATrailThatRemovesItself) {
    VLNode* world = add(VLNode::create());
    // The odd position proves that spawn points are converted into the target's space: the trail
    // must still appear in the top row, where the system is.
    world->setPosition(-7, 3);
    ParticleSystem* system =
        studio.createEffect(effect(layer(image(1), {{"is__local__coordinate", "true"}}) + layer(image(0))));
    root->addChild(system, 1);
    system->setSpawnTargetSpace(world);
    auto stepTo = [&](float x) {
        system->setPositionX(x);
        return film(1, 6)[0];
    };
    EXPECT_EQ(stepTo(0), "G.....");
    EXPECT_EQ(stepTo(1), "RG....");
    EXPECT_EQ(stepTo(2), "RRG...");
    EXPECT_EQ(stepTo(3), "RRRG..");
    EXPECT_EQ(stepTo(4), ".RRRG.");
    // These are the red particles at columns 1, 2 and 3 and the one hidden under green at column
    // 4. The green layer is local, so its particles move along with the system and are not
    // children of `world`.
    EXPECT_EQ(world->getChildrenCount(), 4);

    // No system is left in the tree to clear the trail, so the nodes in `world` have to end by
    // themselves.
    system->removeFromParent();
    frames(2);
    EXPECT_EQ(world->getChildrenCount(), 0);
}

TEST_F(EffectTest, ASystemOutlivesItsTarget) {
    ParticleSystem* system = add(studio.createEffect(effect(layer(image(0)))));
    VLNode* world = add(VLNode::create());
    system->setSpawnTargetSpace(world);
    frames(2);
    system->setSpawnTargetSpace(nullptr);
    frames(8);
    EXPECT_EQ(world->getChildrenCount(), 0);

    system->setSpawnTargetSpace(world);
    frames(2);
    // The system still has `world` as its target when that leaves the tree, and must go on showing
    // its particles without it.
    world->removeFromParent();
    EXPECT_THAT(film(2), ElementsAre("R", "R"));
}

TEST_F(EffectTest, TimeLinesMoveOneKeyInAnUpdate) {
    auto alphaKey = [](const std::string& tag, const char* position, const char* alpha) {
        return key(tag, {{"position", position}, {"alpha", alpha}, {"enable__alpha", "true"}});
    };
    const std::string turn =
        key("k", {{"spin", "3.1415927"}, {"enable__spin", "true"}, {"spin__end", "45"}, {"end__spin", "true"}});
    // The alpha track has keys at 0.25, 0.3, 0.4 and 0.8. The reference node carries no fields and
    // `turn` does not enable alpha, so neither may count as an alpha key between 0.3 and 0.4.
    const std::string nodes = alphaKey("k", "0.3", "0.5") + "<k reference='..'/>" + turn + alphaKey("k", "0.4", "0.8");
    const std::string timeline =
        alphaKey("start", "0.25", "0.1") + element("nodes", nodes) + alphaKey("end", "0.8", "0");
    const ParticleLayer* emitter =
        layerOf(layer("", {{"timeline", timeline}, {"particle__min__age", "4"}, {"particle__max__age", "4"}}));

    ParticleDisplay particle;
    emitter->spawn(&particle, nullptr);
    std::vector<float> alphas;
    for (particle.start(); !particle.isEnd(); alphas.push_back(particle.alpha)) {
        particle.update(emitter);
    }
    // At 0.5 the zone has only reached 0.3 to 0.4; at 1 it leaves the last pair, which keeps the old value once.
    auto near = [](float value) { return testing::FloatNear(value, 1e-5f); };
    // Age 4 puts the updates at 0, 0.25, 0.5, 0.75 and 1. The first two give the start key's 0.1,
    // and 0.5 is held at the 0.8 of the key at 0.4. At 0.75 the way from 0.4 to 0.8 is 0.875 done,
    // and 0.8 * 0.125 = 0.1.
    EXPECT_THAT(alphas, ElementsAre(near(0.1f), near(0.1f), near(0.8f), near(0.1f), near(0.1f)));
    // `spin` is given in radians and kept in degrees, while `spin__end` is in degrees already. No
    // key enables the size, so the scale stays 1 although the keys say 0.
    EXPECT_FLOAT_EQ(particle.spin, 180);
    EXPECT_FLOAT_EQ(particle.endSpin, 45);
    EXPECT_EQ(particle.scale.x, 1);

    // With an age of 0 there is no span to take a share of; the particle counts as being at its
    // end.
    particle.age = 0;
    particle.start();
    EXPECT_EQ(particle.getTimeLinePos(), 1);
}

TEST_F(EffectTest, MotionFollowsAccelerationDampingAndAffects) {
    const std::string prefix = "com.vista2d.display.particle.affects.";
    // Vortex turns the push by a quarter circle, so its force of 3 acts along y alone. The unknown
    // element must be passed over without losing those after it.
    const std::string affects = element(prefix + "Vortex", "<angle>1.5707964</angle><force>3</force>") + "<Unknown/>" +
                                element(prefix + "Gravity", "<x>1</x><y>2</y>") +
                                element(prefix + "Wind", "<x>100</x><y>200</y>");
    const ParticleLayer* emitter = layerOf(
        layer("", {{"spawn__velocity", "10"}, {"spawn__acc", "-2"}, {"spawn__damp", "0.5"}, {"affects", affects}}));
    ParticleDisplay p;
    emitter->spawn(&p, nullptr);
    p.update(emitter);
    // The position moves by the old velocity plus the wind: 10 + 100 = 110, and 0 + 200 = 200. The
    // velocity takes the acceleration, then the damping, then the affects: (10 - 2) * 0.5 + 1 = 5
    // along x, and 3 + 2 = 5 along y. Wind leaves the velocity alone.
    EXPECT_THAT((std::vector{p.position.x, p.position.y, p.velocity.x, p.velocity.y}),
                ElementsAre(FloatEq(110), FloatEq(200), FloatEq(5), FloatEq(5)));
}

TEST_F(EffectTest, OriginShapesDrawTheirRandomNumbersInAFixedOrder) {
    const std::string shape = "origin__shape class='com.vista2d.display.particle.OriginShape$";
    const ParticleLayer* ring =
        layerOf(layer(element(shape + "Ring'", "<radius1>10</radius1><radius2>20</radius2>"),
                      {{"spawn__orgin__angle", "true"}, {"spawn__velocity__range", "1"}, {"particle__max__age", "3"}}));
    // Pinning the same seed twice lets the test read the numbers first and then have `spawn` draw
    // the same ones. Another draw, or a changed order, inside `spawn` moves every later value.
    engine::Random::pin(5);
    float unit[6];
    std::ranges::generate(unit, engine::Random::unit);
    engine::Random::pin(5);

    ParticleDisplay p;
    const Rectangle2D area(0, 0, 100, 1);
    ring->spawn(&p, &area);
    const float direction = std::cos(unit[0] * 6.2831855f);
    // The first number is the angle and the second the distance. With an area 100 wide the
    // distance runs from 10 to 50, half that width, and not to `radius2`: a number of 0.5 gives
    // 30.
    EXPECT_NEAR(p.position.x, direction * (10 + 40 * unit[1]), 1e-3);
    // The speed lies within 1 of 0 and follows the angle of the spawn point. The age takes the
    // sixth number and lies between 2 and 3.
    EXPECT_NEAR(p.velocity.x, direction * (2 * unit[2] - 1), 1e-3);
    EXPECT_NEAR(p.age, 2 + unit[5], 1e-3);

    const ParticleLayer* border =
        layerOf(layer(element(shape + "Rectangle'", "<x>1</x><y>2</y><w>10</w><h>20</h><isBorder>true</isBorder>")));
    // The border's edges are x = 1, x = 1 + 10, y = 2 and y = 2 + 20. A point inside the rectangle
    // gives -1 and fails the test; a corner counts for its x edge.
    std::set<int> edges;
    for (int i = 0; i < 40; ++i) {
        border->spawn(&p, nullptr);
        edges.insert(p.position.x == 1    ? 0
                     : p.position.x == 11 ? 1
                     : p.position.y == 2  ? 2
                     : p.position.y == 22 ? 3
                                          : -1);
    }
    EXPECT_THAT(edges, ElementsAre(0, 1, 2, 3));
}

TEST_F(EffectTest, MissingElementsFailTheLoadButMissingPicturesOnlyComplain) {
    EXPECT_EQ(studio.createEffect(99), nullptr);
    for (const char* required : {"alias", "appearance", "origin__shape", "timeline", "affects"}) {
        EXPECT_EQ(studio.createEffect(effect(layer("", {{required, "-"}}))), nullptr) << required;
    }
    // A time line needs its `nodes` element even if there are no keys between start and end.
    EXPECT_EQ(studio.createEffect(effect(layer("", {{"timeline", key("start") + key("end")}}))), nullptr);
    EXPECT_THAT(messageBoxes(), testing::IsEmpty());

    const std::string lost = appearance(
        "Sprite", {{"cpj__sprite__name", "lost"}, {"sprite__anim", "0"}, {"sprite__frame", "0"}, {"auto__play", ""}});
    // Image 4 is one past the last tile. The loop and the time line above used up numbers 1 to 6,
    // hence 7.xml in the messages; another effect before this line would change the path.
    ASSERT_TRUE(add(studio.createEffect(effect(layer(image(4)) + layer(lost)))));
    const std::string path = "res://project/project.vista2d.save/objects/teffect.obj/7.xml";
    EXPECT_THAT(messageBoxes(), ElementsAre("Particle : Image not found " + path + " : fx : s : 4",
                                            "Particle : Sprite not found " + path + " : fx : lost : "));
    EXPECT_THAT(film(1), ElementsAre("."));
}

TEST_F(EffectTest, ATemplateIsReadOnceUntilDestoryAllButItsPicturesAreSoughtAtEveryLoad) {
    const int id = effect(layer(image(4)));
    ParticleSystem* first = add(studio.createEffect(id));
    ParticleSystem* second = add(studio.createEffect(id));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getEffect(), second->getEffect());
    // The second load misses the picture again, and says so in the log.
    EXPECT_EQ(messageBoxes().size(), 1u);
    EXPECT_THAT(rig::logged(),
                testing::Contains("Particle error!: Particle : Image not found "
                                  "res://project/project.vista2d.save/objects/teffect.obj/1.xml : fx : s : 4"));

    // The file now holds a template that cannot load. Getting the old meta proves that it was not
    // read again, and the null after `destoryAll` proves that it then was.
    writeTemplate("Effect", id, element("particles", element("layers", layer("", {{"alias", "-"}}))));
    EXPECT_EQ(studio.createEffectMeta(id), first->getEffect());
    studio.destoryAll();
    EXPECT_EQ(studio.createEffectMeta(id), nullptr);
}

TEST_F(EffectTest, EffectsWhosePicturesAreMissingRaiseAtMostTheBoundOfBoxesHoweverOftenTheyAreMade) {
    // A map may place one effect at every tile, and a server name it at every hit.
    const rig::BoxCount count;
    const int id = effect(layer(image(4)));
    for (int made = 0; made < 3000; ++made) {
        ASSERT_TRUE(studio.createEffect(id));
    }
    EXPECT_EQ(count.boxes(), 1u);
    // Or name effects of many kinds, each of which misses its picture.
    for (int kind = 0; kind < 50; ++kind) {
        ASSERT_TRUE(studio.createEffect(effect(layer(image(10 + kind)))));
    }
    EXPECT_EQ(count.boxes(), engine::kMostToldFailures);
}

// Adds a body and a hat to the effects. The body's animation "a" plays R, G, B at column 0 and its
// "b" plays G, R; the hat has only "a", which plays B, B, G at column 1.
class AvatarTest : public EffectTest {
protected:
    AvatarTest() {
        output("actor/hero/output/", "actor.xml", {"0,1,2", "1,0"});
        output("avatar/hat/output/", "item.xml", {"2,2,1"}, 1);
    }

    static std::string part(const std::string& project, const std::string& name = "s") {
        return elements({{"cpj__project__name", project}, {"cpj__object__id", name}}, zeros({"x", "y", "z"}));
    }

    static std::string position(int frame, int x, const char* hide = "false") {
        return element("com.tessel.rpg.template.TAvatar_-FramePosition",
                       elements({{"frame", std::to_string(frame)}, {"x", std::to_string(x)}, {"hide", hide}},
                                zeros({"anim", "y", "z"})));
    }

    /// Its particles live for one frame.
    std::string emitter(const std::string& shown, const Fields& fields) {
        const int id = effect(layer(shown, {{"particle__min__age", "0"}, {"particle__max__age", "0"}}));
        return element("e", elements(fields, {{"effectID", std::to_string(id)}, {"priority", "0"}, {"pos", ""}}));
    }

    // The part "lost" names a sprite that the hat's output lacks, and stands before the real hat:
    // a part that is not found must not stop the ones after it. The avatar's number is always 1.
    void avatar(const std::string& bodySprite, const std::string& emitters) {
        const std::string parts = element("p", part("hat", "lost")) + element("p", part("hat"));
        writeTemplate(
            "Avatar", 1,
            element("body", part("hero", bodySprite) + element("sub__nodes", parts)) + element("particles", emitters));
    }
};

TEST_F(AvatarTest, TheFigurePlaysAndItsEffectsFollowTheirFramePositions) {
    avatar("s", emitter(image(3), {{"pos", position(0, 2) + "<other/>" + position(1, 3)}}) +
                    emitter(image(0), {{"pos", position(0, 4) + position(2, 4, "true")}}) +
                    emitter(image(0), {{"effectID", "99"}}));
    AvatarDisplayNode* node = add(studio.createAvatarNode(1));
    // White is at column 2 in frame 0 and at column 3 from frame 1 on, since frame 2 has no
    // position of its own and keeps the last. Red at column 4 is hidden in frame 2. The emitter of
    // effect 99, which does not exist, adds nothing.
    EXPECT_THAT(film(4, 5), ElementsAre("RBW.R", "GB.WR", "BG.W.", "RBW.R"));

    // Changing the animation by name keeps the frame number. Frame 1 is due after the four shown,
    // and is R in "b"; then it wraps to G. The hat has no "b" and the effects' positions belong to
    // animation 0, so both vanish.
    node->setCurrentAnimate("b");
    EXPECT_THAT(film(2, 5), ElementsAre("R....", "G...."));

    node->setCurrentFrame(0, 0);
    // The first child is the white effect. Taking it out from under the node must leave the body,
    // the hat and the other effect working.
    node->removeChild(node->getChildren()[0]);
    EXPECT_THAT(film(1, 5), ElementsAre("RB..R"));
}

TEST_F(AvatarTest, AFollowingEmitterLeavesAfterImagesOfTheOwnersFrame) {
    avatar("s", emitter(sprite(0), {{"sync__anim", "true"}}));
    AvatarEffectNode* node = add(studio.createAvatarEffectNode(1));
    node->setEffectTargetLayer(add(VLNode::create()));
    node->setPositionX(3);
    node->setScaleX(-1);
    // The emitter's own appearance is R, but a synchronised one takes the owner's animation 1,
    // frame 1, which is B. The owner is mirrored at x = 3, so its pixel reaches from 3 back to 2
    // and lands in column 2.
    node->setCurrentFrame(1, 1);
    EXPECT_THAT(film(1, 4), ElementsAre("..B."));
}

TEST_F(AvatarTest, BackwardStepsNeitherWrapNorClamp) {
    avatar("s", "");
    AvatarDisplayNode* node = studio.createAvatarNode(1);
    // Both numbers are out of range; the node ends at animation 0 and at 2, the last of its three
    // frames.
    node->setCurrentFrame(-2, 5);
    EXPECT_EQ(std::pair(node->getCurrentAnimate(), node->getCurrentFrame()), std::pair(0, 2));
    EXPECT_TRUE(node->isEndFrame() && node->nextFrame());
    // Called at the last frame, it goes on at the given frame 1 and not at 0.
    node->nextCycFrame(1);
    EXPECT_EQ(node->getCurrentFrame(), 1);

    node->prewCycFrame();
    EXPECT_FALSE(node->prewFrame());
    node->prewCycFrame(2);
    EXPECT_EQ(node->getCurrentFrame(), -2);
}

TEST_F(AvatarTest, ATemplateIsReadOnceUntilDestoryAll) {
    avatar("s", "");
    const vl_vista2d::TAvatar* loaded = studio.createAvatarMeta(1);
    ASSERT_TRUE(loaded);
    writeTemplate("Avatar", 1, "");
    EXPECT_EQ(studio.createAvatarMeta(1), loaded);
    studio.destoryAll();
    EXPECT_EQ(studio.createAvatarMeta(1), nullptr);
}

TEST_F(AvatarTest, WithoutABodyThePartsStillShowAndAnIncompleteTemplateFails) {
    avatar("s", emitter(image(0), {{"priority", "-"}}));
    EXPECT_EQ(studio.createAvatarNode(1), nullptr);

    // The number is still 1: a template that failed to load is not kept, so the new file is read
    // without `destoryAll`.
    avatar("lost", "");
    add(studio.createAvatarNode(1));
    // The hat's own frames are B, B, G, yet it stays at B for four frames, because without a body
    // the figure has no frames to step through.
    EXPECT_THAT(film(4, 2), testing::Each(".B"));
}

}  // namespace
}  // namespace vl
