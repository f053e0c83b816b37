/*
 * Gives guide steps their common life: they cover the screen with y counted downward, run their
 * updates, finish their event and move along when the screen changes size. The owner sets the
 * event, then calls initFactory; setFinish or the destructor reports the event as finished.
 */
#include "Classes/story/guide/steps/PlayerHelpFactory.h"

#include <optional>
#include <utility>
#include <vector>

#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"

namespace velora {

PlayerHelpFactory::PlayerHelpFactory() {
    coverScreen();
    ++s_nPlayerHelpFactoryNum;
}

PlayerHelpFactory::~PlayerHelpFactory() {
    // A step taken away early still finishes its event, so a script waiting for it goes on. After
    // setFinish this is a second setEventFinish for the same event, if that is still alive.
    if (PlayerHelpEvent* event = getStoryEvent()) {
        event->setEventFinish();
        event->setAddNode(nullptr);
        storyEvent_.reset();
    }
    unscheduleUpdate();
    if (--s_nPlayerHelpFactoryNum == 0) {
        engine::log("PlayerHelpFactory Num = %d", s_nPlayerHelpFactoryNum);
    }
}

void PlayerHelpFactory::coverScreen() {
    const engine::Size used = ui::UEEditDecode::getRealUsedScreenSize();
    setSize(static_cast<uint16_t>(used.width), static_cast<uint16_t>(used.height));
    // Flipped about its top-left anchor, the step has y = 0 at the screen's top: with a height of
    // 640, y = 540 lies 100 above the bottom.
    setAnchorPoint({0, 1});
    setScaleY(-1);
    placeOverTheScreen();
}

void PlayerHelpFactory::placeOverTheScreen() {
    // Over the screen wherever the guide layer that holds the step stands.
    const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
    setPosition(getParent() ? getParent()->convertToNodeSpace(zero) : zero);
}

void PlayerHelpFactory::onEnter() {
    MenuController::onEnter();
    // The constructor ran without a parent, so only now can the place be converted into the
    // parent's space.
    placeOverTheScreen();
}

engine::Point PlayerHelpFactory::followingPoint(const engine::Node& part, engine::Point point,
                                                const engine::Rect& before, const engine::Rect& after) const {
    const engine::Point world = convertToWorldSpace(point);
    // A part that draws nothing is treated as an empty box at the point itself.
    const std::optional<engine::Rect> drawn = ui::drawnBox(part);
    return world + ui::followingShift(drawn.value_or(engine::Rect(world, {})), before, after);
}

void PlayerHelpFactory::followScreen(const engine::Rect& before, const engine::Rect& after) {
    // All world points are gathered before coverScreen changes the step's transform; read
    // afterwards, the old positions would give wrong places.
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Point>> places;
    for (const engine::Ref<engine::Node>& part : getChildren()) {
        places.emplace_back(part, followingPoint(*part, part->getPosition(), before, after));
    }
    coverScreen();
    for (const auto& [part, world] : places) {
        part->setPosition(convertToNodeSpace(world));
        // A layout that the step shows spreads over the new screen, as a window's does.
        if (auto* layout = dynamic_cast<ui::UESurfaceNode*>(part.get())) {
            layout->followScreen(before, after);
        }
    }
}

void PlayerHelpFactory::setStoryEvent(PlayerHelpEvent* event) {
    storyEvent_ = event;
}

void PlayerHelpFactory::initFactory() {
    scheduleUpdate();
}

void PlayerHelpFactory::setFinish() {
    if (PlayerHelpEvent* event = getStoryEvent()) {
        event->setEventFinish();
    }
    unscheduleUpdate();
    // Comes last, as it may remove the step from its parent and so end its life.
    releaseFactory();
}

void PlayerHelpFactory::releaseFactory() {
    if (releaseOnFinish_) {
        safeRemoveFromParent(true);
    }
}

}  // namespace velora
