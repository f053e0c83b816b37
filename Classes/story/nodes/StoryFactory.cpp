/*
 * Gives story nodes their shared life cycle: construction places them in a flipped coordinate
 * system, init starts the update, and setFinish reports to the event and leaves the layer. The
 * remaining methods prepare screen size, touches and panels for subclasses.
 */
#include "Classes/story/nodes/StoryFactory.h"

#include "Classes/story/records/StoryEvent.h"
#include "platform/engine/base/Log.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

StoryFactory::StoryFactory() {
    ++s_nStoryFactoryNum;
    autorelease();
    // The flip and the offset work together: on a screen 640 high, a child at y 100 appears at 640
    // - 100 = 540.
    setScaleY(-1);
    setPosition({0, ui::UEEditDecode::getRealUsedScreenSize().height});
}

StoryFactory::~StoryFactory() {
    --s_nStoryFactoryNum;
    engine::log("StoryFactory Num = %d", s_nStoryFactoryNum);
}

bool StoryFactory::init() {
    // A node that finished in this frame and is started again stays.
    unschedule(&vl::VLBaseNode::safeRemove);
    unscheduleUpdate();
    scheduleUpdate();
    return true;
}

void StoryFactory::onExit() {
    unscheduleAll();
    UIComponent::onExit();
}

void StoryFactory::setFinish() {
    if (StoryEvent* event = storyEvent_) {
        // Cleared first, because finishing can run the script at once; a nested or repeated
        // setFinish then cannot finish the same event twice.
        storyEvent_ = nullptr;
        event->setEventFinish(false);
    }
    unscheduleUpdate();
    releaseFactory();
}

void StoryFactory::releaseFactory() {
    safeRemoveFromParent(true);
}

void StoryFactory::takeFullScreen() {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    setSize(static_cast<uint16_t>(screen.width), static_cast<uint16_t>(screen.height));
    setAnchorPoint({0, 1});
    setPosition(ui::UEEditDecode::getRealZeroPositon());
}

void StoryFactory::takeTouches() {
    setEnable(true, -128, true);
}

// The size is read once, so call takeFullScreen before this.
ui::UIContainer* StoryFactory::addPanel(uint8_t shade) {
    ui::UIContainer* panel = ui::UIContainer::containerWithSize(getContentSize().width, getContentSize().height);
    panel->setColor({shade, shade, shade});
    panel->setEnable(true, -128, true);
    panel->setOpacity(0);
    addChild(panel);
    return panel;
}

}  // namespace velora
