#include "Classes/gameui/hud/TouchHeroIcon.h"

#include <algorithm>

#include "Classes/app/GameFunInterface.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/ChargeUI.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/NativeFontCache.h"
#include "ui/Layout.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

namespace act = engine::act;
using hud::record;

constexpr const char* kLayout = "kuang/ui_zhujiemian.gui.xml";
constexpr const char* kHead = "touxiang";
constexpr const char* kName = "mingzi";
constexpr const char* kLevel = "dengji";
constexpr const char* kHpText = "xue1";
constexpr const char* kHpBar = "xue";
constexpr const char* kContent = "tm";
constexpr const char* kHeroButton = "nk2";
constexpr const char* kMercenaryButton = "hb";
constexpr const char* kBadge = "xbt1";

struct LowHealthMark {
    const char* still;
    const char* pulsing;
};
constexpr LowHealthMark kHeroMark{"xjs1", "xjs3"};
constexpr LowHealthMark kMercenaryMark{"xjs2", "xjs4"};

constexpr Sound kMenuOpens{59};
constexpr Sound kMenuCloses{47};
constexpr unsigned kCastBarTop = 114;

/// Whatever waits behind the main menu.
constexpr int kBadgeKinds[] = {kCornerTypeNewFashion,
                               kCornerTypeNewRider,
                               kCornerTypeMarnor,
                               kCornerTypeLegionDiplomacy,
                               kCornerTypeVIPGift,
                               kCornerTypeGetNewSkill,
                               kCornerTypeGetNewSkillRune,
                               kCornerTypeRiderTrain,
                               kCornerTypeMarnorUp,
                               kCornerTypePetCard,
                               kCornerTypeLegionContribution,
                               kCornerTypeMercenaryTrained,
                               kCornerTypeNewTitle,
                               kCornerTypeNewItemShop,
                               kCornerTypeNewFashionShop,
                               kCornerTypeNewLimitShop,
                               kCornerTypeBagNewItem,
                               kCornerTypeMercenarySkill,
                               kCornerTypePetBattleArray,
                               kCornerTypeCorpSkill,
                               kCornerTypeHorseHyper,
                               kCornerTypeLegionTask,
                               kCornerTypeLegionRemember,
                               kCornerTypeUnlockMercenary,
                               kCornerTypeAchievement,
                               kCornerTypeMercenaryUnlock};

void logMemoryIfAsked() {
    const vl::IniSimpleToolA* config = GlobalConfig::addConfig("res://system.ini");
    if (config && config->GetBoolValue("Switch", "ShowMirror", false)) {
        engine::NativeFontManager::sharedNativeFontManager()->dumpFontCacheMemory();
        MyResourceManager::getInstance(true)->dumpResourceInfo();
        ui::UEEditDecode::getInstance()->dumpResourceInfo();
    }
}

}  // namespace

TouchHeroIcon::TouchHeroIcon() = default;
TouchHeroIcon::~TouchHeroIcon() = default;

bool TouchHeroIcon::init() {
    surface_ = hud::addLayout(this, kLayout, this);
    if (!surface_ || !initPlayerPortrait() || !initPetPortrait()) {
        return false;
    }
    scheduleUpdate();
    hud::hangFromTop(this);
    setUIContentVisible(true);
    schedule(&TouchHeroIcon::getReBornTime, 1);
    initBloodWarning(true);
    initBloodWarning(false);
    observeNotifications(this, &TouchHeroIcon::onMainMenu, &TouchHeroIcon::onBadge, &TouchHeroIcon::onRenamed,
                         &TouchHeroIcon::onUnitLeft, &TouchHeroIcon::onMercenaryCreated,
                         &TouchHeroIcon::onMercenaryData, &TouchHeroIcon::onMercenaryDead);
    return true;
}

bool TouchHeroIcon::initPlayerPortrait() {
    const User* hero = hud::hero();
    if (hero && hud::showPicture(surface_->getUEImageBox(kHead),
                                 UtilExt::getRoleIconMenu(hero->getPro(), hero->getGender(), true), 1)) {
        surface_->setText(kName, hero->getUnitName());
        hpBar_ = hud::replaceByBar(surface_->getUEImageBox(kHpBar), "zjm_2.png", false);
        surface_->setEnabled(kContent, false);
        element_ = hero->getEleType();
        updateShowEleType();
    }
    return true;
}

void TouchHeroIcon::initBloodWarning(bool hero) {
    showBloodWarning(hero, false);
    if (ui::UEPImageBox* pulse = surface_->getUEImageBox((hero ? kHeroMark : kMercenaryMark).pulsing)) {
        pulse->setEnableTransForm(true);
        pulse->setOpacity(0);
        pulse->runAction(act::repeatForever(act::sequence(act::fadeIn(0.75f), act::fadeOut(0.75f))));
    }
}

void TouchHeroIcon::showBloodWarning(bool hero, bool show) {
    const LowHealthMark& mark = hero ? kHeroMark : kMercenaryMark;
    surface_->setShown(mark.still, show);
    surface_->setShown(mark.pulsing, show);
}

void TouchHeroIcon::update(float /*seconds*/) {
    if (const User* hero = hud::hero()) {
        updateCharge(*hero);
        updateChannel(*hero);
        updateGather(*hero);
        updatePlayerPortraitInfo(*hero);
    }
    updatePetPortraitInfo();
}

void TouchHeroIcon::updateCharge(const User& hero) {
    if (hero.getChannelTimeMax() > 0) {
        return;
    }
    if (const float whole = hero.getChargeTimeMax(); whole > 0) {
        showBar(castBar_, BarKind::Charge, hero.getChargeType(), whole - hero.getChargeTime(), whole);
    } else if (castBar_ && barKind_ == BarKind::Charge) {
        if (hero.getFinishCharge()) {
            castBar_->setPercentage(100);
        }
        GameWorld::current()->removeAbsorbSoulEffect();
        finishBar(castBar_);
    }
}

void TouchHeroIcon::updateChannel(const User& hero) {
    if (hero.getChargeTimeMax() > 0) {
        return;
    }
    if (const float whole = hero.getChannelTimeMax(); whole > 0) {
        showBar(castBar_, BarKind::Channel, ChargeUI::kSecondFilling, hero.getChannelTime(), whole);
    } else if (castBar_) {
        if (hero.getFinishChannel()) {
            castBar_->setPercentage(0);
            castBar_->setPercentTage(100);
        }
        finishBar(castBar_);
    }
}

void TouchHeroIcon::updateGather(const User& hero) {
    if (const float whole = hero.getGatherTimeMax(); whole > 0) {
        showBar(gatherBar_, BarKind::Gather, ChargeUI::kFilling, whole - hero.getGatherTime(), whole);
    } else if (gatherBar_) {
        if (hero.getIsFinishGather()) {
            gatherBar_->setPercentage(100);
        }
        // Full, it stands on while the gathering waits for the server's word that the material is taken, which holds
        // the next gathering back: this departs from the bar that goes as soon as the hero's own count ends, which
        // left the hero standing at the herb for up to ten seconds with no sign of what he waited for.
        if (const GameWorld* world = GameWorld::current(); world && world->gatheringAwaitsTheServer()) {
            return;
        }
        finishBar(gatherBar_);
    }
}

void TouchHeroIcon::showBar(engine::Weak<ChargeUI>& bar, BarKind kind, unsigned type, float part, float whole) {
    if (!bar) {
        const auto middle = static_cast<unsigned>(engine::Director::instance().getWinSize().width / 2);
        bar = ChargeUI::getChargeUI(middle, kCastBarTop, type, hud::hero()->getSkillBarShowName());
        barKind_ = kind;
        addChild(bar);
    }
    bar->setPercentage(static_cast<unsigned>(std::clamp(part * 100 / whole, 0.0f, 100.0f)));
}

void TouchHeroIcon::finishBar(engine::Weak<ChargeUI>& bar) {
    bar->doFinish();
    bar.reset();
}

void TouchHeroIcon::updatePlayerPortraitInfo(const User& hero) {
    if (hero.getHP() != shownHp_ || hero.getMaxHP() != shownMaxHp_) {
        // Only a blow hurts: a maximum that falls, as when a piece or a blessing that gives hit points goes, pulls the
        // hit points down to it, which no one struck. A fall below the new maximum is a blow, though, also one that
        // lands in the frame in which the maximum falls, as when the blow itself lays on a curse.
        const bool hurt = hero.getHP() < std::min(shownHp_, hero.getMaxHP());
        shownHp_ = hero.getHP();
        shownMaxHp_ = hero.getMaxHP();
        hud::showHitPoints(*surface_, kHpText, shownHp_, shownMaxHp_);
        if (hpBar_) {
            hpBar_->setPercentage(hud::percentOf(shownHp_, shownMaxHp_));
        }
        updateAlert(hurt);
    }
    showBloodWarning(true, isLow(shownHp_, shownMaxHp_) && contentVisible_ && shownHp_ > 0);
    if (shownHp_ < 1) {
        endAlert();
    }
    if (hero.getLevel() != shownLevel_) {
        surface_->setText(kLevel, shownLevel_ = hero.getLevel());
    }
    if (record().getEleType() != element_) {
        element_ = record().getEleType();
        updateShowEleType();
    }
}

void TouchHeroIcon::updateAlert(bool hurt) {
    const bool wasLow = std::exchange(heroLow_, shownHp_ != 0 && isLow(shownHp_, shownMaxHp_));
    if (heroLow_ && !wasLow) {
        playSound(Sound::Danger);
    } else if (wasLow && !heroLow_) {
        endAlert();
    }
    const uint8_t level = isAtMost(shownHp_, shownMaxHp_, 10) ? 3 : isAtMost(shownHp_, shownMaxHp_, 20) ? 2 : 1;
    const bool alerts = heroLow_ && GameSetData::getInstance()->isOpenBloodAlert();
    const bool changed = alerts && level != alertLevel_;
    // A level handed on is forgotten at the next change of hit points, so that the one after hands it on again: the
    // edge ignores it while it beats at that level, and takes it up where something else put it out meanwhile, as the
    // alert switched off and on again. Kept, the level would leave that edge out until the next blow.
    alertLevel_ = changed ? level : 0;
    // Unlike the level, which is handed on only when it changes, a blow is handed on at every level: the warning puts
    // itself out when a fight ends, and a hurt after that is a new danger even at the level that it beat at, which a
    // player who is hit again expects to be told. While it beats, the same level again changes nothing, so the blows
    // of a fight do not restart its pulse.
    if (AttackWarning* warning = changed || (alerts && hurt) ? AttackWarning::getInstance() : nullptr) {
        hurt ? warning->showForBlow(level) : warning->setShow(true, level);
    }
}

void TouchHeroIcon::endAlert() {
    AttackWarning::dismiss();
    alertLevel_ = 0;
}

void TouchHeroIcon::updateShowEleType() {
    hud::showElement(*surface_, element_);
}

void TouchHeroIcon::setUIContentVisible(bool visible) {
    contentVisible_ = visible;
    updateCornerInfo(kCornerTypeGetNewSkill, record().getCornerInfo(kCornerTypeGetNewSkill));
    surface_->setShown(kContent, visible);
    setMercenaryUIVisible();
}

void TouchHeroIcon::setHeroIconTouchEnable(bool enable) {
    surface_->setEnabled(kHeroButton, enable);
}

void TouchHeroIcon::updateCornerInfo(int type, int /*count*/) {
    if (std::ranges::count(kBadgeKinds, type) > 0) {
        surface_->setShown(
            kBadge, contentVisible_ && hud::sumBadges(kBadgeKinds) >= 1 && record().getMapType() != kMapTypeUndercity);
    }
}

void TouchHeroIcon::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (record().isStoryMode()) {
        return;
    }
    logMemoryIfAsked();
    if (name == kHeroButton) {
        if (game_) {
            game_->showMainMenu();
        }
        NotificationShowMainMenuUI::create(true)->post();
    } else if (name == kMercenaryButton) {
        openMercenary();
    }
}

void TouchHeroIcon::onMainMenu(NotificationShowMainMenuUI& menu) {
    playSound(menu.getVisible() ? kMenuOpens : kMenuCloses);
    setUIContentVisible(!menu.getVisible());
}

void TouchHeroIcon::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

void TouchHeroIcon::onRenamed(NotificationNickNameUpdated& renamed) {
    surface_->setText(kName, renamed.name);
}

}  // namespace velora
