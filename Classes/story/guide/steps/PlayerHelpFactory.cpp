#include "Classes/story/guide/steps/PlayerHelpFactory.h"

#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

PlayerHelpFactory::PlayerHelpFactory() {
    coverScreen();
    ++s_nPlayerHelpFactoryNum;
}

PlayerHelpFactory::~PlayerHelpFactory() {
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
    setAnchorPoint({0, 1});
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    setScaleY(-1);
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
    releaseFactory();
}

void PlayerHelpFactory::releaseFactory() {
    if (releaseOnFinish_) {
        safeRemoveFromParent(true);
    }
}

}  // namespace velora
