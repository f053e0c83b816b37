/*
 * Turns the free memory into a limit level from 0 to 3 and releases resources as it runs short.
 * `probeMemory` decides whether the layout decoder releases pictures by itself, which
 * `checkMemory` then takes into account. `checkMemory` finds the tier and passes level changes to
 * `setResLimitedLevel`, which may also put an offer to the player.
 */
#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UITextureCache.h"

namespace velora {
namespace {

/// Sizes are in megabytes.
struct Tier {
    int freeBelow;
    uint8_t level;
    /// While memory is this short, the level is at least the tier's and resources up to this memory level are
    /// released. With 0 there is room again, and the level is at most the tier's.
    int releaseLevel;
};
// Must stay sorted by `freeBelow` for the search in `checkMemory`. The last two tiers stop the
// level from flickering: at level 2, 65 MB free changes nothing, 80 MB lowers it to 1, and it
// takes 100 MB to reach 0.
constexpr Tier kTiers[] = {{20, 3, 90}, {40, 2, 85}, {60, 1, 80}, {70, 2, 0}, {100, 1, 0}};
constexpr uint8_t kHighestLevel = 3;

constexpr int kFramesBetweenProbes = 60;
/// With a budget no larger than this, a layout's pictures go with its last screen.
constexpr int kTightBudget = 200;
constexpr int kMostIdleLayoutMemory = 20;
constexpr int kBytesPerMegabyte = 1 << 20;

constexpr TextId kOfferLowShow{TextTable::Common, 200};
constexpr int kSettingsIcon = 89;

}  // namespace

void GameWorld::probeMemory() {
    if (++frameCount_ < kFramesBetweenProbes) {
        return;
    }
    frameCount_ = 0;
    PublicConst::getInstance()->freshTotalMemory();
    const bool tight = PublicConst::getInstance()->getTotalMemory() <= kTightBudget;
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
    // Clears what lay unused while automatic release was off. This has to come before the setting
    // changes below, or the test would see the new value.
    if (tight && !decoder->getIsAutoReleaseRes()) {
        decoder->removeUnusedRes();
    }
    decoder->setAutoReleseRes(tight);
}

void GameWorld::checkMemory() {
    PublicConst& figures = *PublicConst::getInstance();
    figures.countMemeOnUsed();
    figures.freshTotalMemory();
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();

    // Finds the first tier whose bound is above the free memory: 20 MB free is no longer in the
    // first tier but in the one below 40.
    const Tier* tier = std::ranges::upper_bound(kTiers, figures.getFreeMemory(), {}, &Tier::freeBelow);
    if (tier == std::end(kTiers)) {
        setResLimitedLevel(0, false);
    } else if (tier->releaseLevel == 0) {
        if (figures.resLimitedLevel > tier->level) {
            setResLimitedLevel(tier->level, false);
        }
    } else {
        // Horses, equipment and pets are released only when the level rises; the two releases
        // after this block are repeated at every check while memory is short.
        if (figures.resLimitedLevel < tier->level) {
            setResLimitedLevel(tier->level, false);
            releaseHorse();
            releaseEquip();
            releasePet();
            if (tier->level == kHighestLevel) {
                vl::UITextureCache::sharedTextureCache()->removeUnusedTextures();
            }
        }
        MyResourceManager::getInstance(true)->releaseRes(tier->releaseLevel);
        decoder->removeUnusedRes();
    }
    // Applies in every tier, so idle layouts do not pile up even when memory is plentiful.
    if (!decoder->getIsAutoReleaseRes() && decoder->getMemSize() / kBytesPerMegabyte > kMostIdleLayoutMemory) {
        decoder->removeUnusedRes();
    }
}

void GameWorld::setResLimitedLevel(uint8_t level, bool force) {
    PublicConst::getInstance()->resLimitedLevel = level;
    GameSetData& settings = *GameSetData::getInstance();
    const UserData& record = *MainController::userData;
    // The level is stored by now, whether or not an offer follows. `force` stands in for the
    // player's setting alone; the other conditions still hold the offer back.
    if (level == 0 || !(force || settings.getIsAgreeLowShow()) || record.getDemoStory() || record.isPlayerHelpMode() ||
        settings.getIsPopLowMemAlert()) {
        return;
    }
    PopUpUI* offer = PopUpUI::createPopUpUI("agreeLowShow", "disagreeLowShow", kOfferLowShow.text(), this);
    offer->setCancelIcon(kSettingsIcon);
    offer->enqueue();
    // Keeps later calls from queueing the same offer again.
    settings.setIsPopLowMemAlert(true);
}

}  // namespace velora
