/*
 * Helpers for the dungeon windows: they format times and prices, put atlas images into a layout's
 * components and send the request to leave. Components are looked up by name, and one the layout
 * lacks is passed over.
 */
#include "Classes/dungeons/DungeonKit.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "ui/Layout.h"
#include "ui/controls/UIComponent.h"

namespace velora::dungeon {
namespace {

constexpr int kFirstDifficultyWord = 103;
constexpr int kFirstDifficultyFrame = 73;
// A child's tag, and independent of the frame number above, though the two are equal.
constexpr int kDifficultyFrameTag = 73;

}  // namespace

std::string clockText(float seconds) {
    // Capped before the cast, since converting a float beyond the range of int is undefined.
    return UtilExt::secondToString(static_cast<int>(std::min(seconds, 1e9f)), kTimeUnitSecond, kTimeLanguageColon,
                                   kTimeUnitDay);
}

GameMarkup diamonds(uint32_t amount) {
    return UtilExt::priceForText(UtilExt::getDiamondIconForText(), Money{amount});
}

void setFrame(const ui::NamedComponents& layout, const std::string& name, const char* imageSet, int index) {
    if (vl::UICompoment* box = layout.getUENode(name)) {
        box->setLayerRect(atlas::frame(imageSet, index));
    }
}

void showDifficulty(const ui::NamedComponents& layout, const char* wordBox, uint8_t quality) {
    // The quality counts on from the first image: 2 gives word 105 and, below, frame 75.
    setFrame(layout, wordBox, "zi", kFirstDifficultyWord + quality);
    if (engine::Node* box = layout.getUENode("ndk")) {
        engine::Node* frame = atlas::picture(itemart::kBagSet, kFirstDifficultyFrame + quality);
        frame->setPosition(-9, -9);
        // Removed by its tag first, so that a second call replaces the frame and does not stack
        // another on it.
        box->removeChildByTag(kDifficultyFrameTag);
        box->addChild(frame, 0, kDifficultyFrameTag);
    }
}

void leave() {
    NewSendHandler::sendNetMsg(new UnderCityExitNetMsg);
    UserData& player = *MainController::userData;
    player.getTaskData()->setCreateNewDetail(true);
    // Only in this state is a window chosen to open by itself afterwards, the one numbered 1100.
    if (player.getRaidSate() == 1) {
        player.setAutoOpenUiId(kFunctionIndex);
    }
}

}  // namespace velora::dungeon
