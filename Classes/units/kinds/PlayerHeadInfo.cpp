// What stands above a player's head, stacked upwards: name, title, guild, enemy arrow and kill count.

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

using decorations::kTextZOrder;

constexpr const char* kNameMarkup = R"(<f size=16 color="{0%X}">{1%s}</f>)";
constexpr const char* kTitleMarkup = "<f size = 16>{0%s}</f>";
// The escaped signs put angle brackets round the guild's name, so "Foo" is shown as "<Foo>".
constexpr const char* kLegionMarkup = R"(<f size = 16 color="ff1fc82f">&lt;{0%s}<f>&gt;</f>)";

// The colours here carry the opacity in their top byte, as the name's markup prints all of the
// number in hexadecimal.
constexpr uint32_t kFriendColor = 0xFFFFFFFF;
/// The readable red rather than pure red, which sank into the name's dark outline.
constexpr uint32_t kHostileColor = 0xFF000000 | UtilExt::kTextRed;
constexpr uint32_t kHarmlessEnemyColor = 0xFF00FFFF;
constexpr uint32_t kHeroColor = 0xFF48B6DB;

// The info height while no lines are shown.
constexpr float kBareInfoHeight = 30;
constexpr float kGap = 10;
constexpr float kTabletGap = 8;
constexpr float kRidingGap = 8;
constexpr float kTallFigure = 10;

constexpr float kArrowHeight = 30;
constexpr int kBadgePicture = 117;
constexpr int kBadgeZOrder = 110;
constexpr float kEnlargedBadge = 1.2f;

/// Where the lines over a figure of the usual height start.
float headLineOf(float usual, int gender, int profession) {
    // Heights above the feet are negative, so taking the extra height off moves the line up: -182
    // becomes -192.
    return gender == 0 && profession == 1 ? usual - kTallFigure : usual;
}

}  // namespace

// Gives the usual line until the body has loaded and reaches above the feet, since its bounds tell
// nothing useful before that.
float Player::getHeadTop() const {
    const float line = headLineOf(kHeadTop, gender_, pro_);
    // That line suits figures of that height; the lines over a shorter figure stand on its head, as over an NPC's.
    const SpriteExt1* body = playerSprite_ ? playerSprite_->getBody() : nullptr;
    if (!body || !body->isLoadFinish() || body->getVisibleBounds().top >= 0) {
        return line;
    }
    // The larger value is the lower one on the screen. A body whose scaled top is at -150 brings
    // the line down from -182 to -150, while one at -200 leaves it at -182.
    return std::max(line, body->getVisibleBounds().top * body->getScale() * playerSprite_->getScale());
}

float Player::getRidingLift() const {
    // A rider whose mount has an offset of 40 is lifted by 48; on foot the lift is 0.
    return playerSprite_->isRiding() ? static_cast<float>(getHorseOffset()) + kRidingGap : 0;
}

void Player::removeHeadLabels() {
    for (const int tag : {kNameTag, kTitleTag, kLegionTag}) {
        removeChildByTag(tag);
    }
    // No real standing equals Unknown, so the next comparison sees a change.
    nameColorKind_ = Standing::Unknown;
}

bool Player::isHeadLineWanted(int tag) {
    const GameSetData* settings = GameSetData::getInstance();
    switch (tag) {
        case kNameTag:
            return settings->isShowRoleInfoName();
        case kTitleTag:
            return settings->isShowRoleInfoTitle();
        case kLegionTag:
            return settings->isShowRoleLegionName();
        default:
            return false;
    }
}

void Player::setShowName(bool show) {
    // Stored before the early return, because loadSprite reads it once the avatar is there.
    showName_ = show;
    if (avatar_->getDelayLoad()) {
        return;
    }
    if (show) {
        // Counted from the usual head line, whatever the figure's height: what stands above the lines keeps its gap.
        setUnitInfoHeight(kHeadTop - showHeadInfo() - (getHeadTop() - headLineOf(kHeadTop, gender_, pro_)));
    } else {
        removeHeadLabels();
        // The marker, the arrow and the kill count are not among the head labels, so they have to
        // be removed by their own tags.
        for (const int tag : {int{kMarkerTag}, int{kEnemyArrowTag}, int{kKillCountTag}}) {
            removeChildByTag(tag);
        }
        setUnitInfoHeight(kBareInfoHeight);
    }
    // Runs after either branch, as it needs the height that was just set.
    resetBuff7892Pos(getUnitInfoHeight());
}

float Player::headLineBase() const {
    // Every step up is a subtraction: from -182 the line goes to -192, or to -200 on a tablet, and
    // a mount's lift of 48 would take these to -240 and -248.
    const float top = getHeadTop() - kGap - (vl::PlatformHelper::isPad() ? kTabletGap : 0);
    return MainController::userData->getShowHorse() ? top - getRidingLift() : top;
}

// Hands `top` from line to line: each one is placed where the last one ended and gives the place
// for the next. A hidden or empty line gives back the same `top`, so no hole is left. The kill
// count comes last and does not add to the result.
float Player::showHeadInfo() {
    float top = headLineBase();
    // Empty text stays empty rather than becoming markup around nothing, so a player without a
    // guild gets no bare brackets.
    const auto markup = [](const char* format, const std::string& text) {
        return text.empty() ? text : vl::stringFormat(format, text);
    };

    nameColorKind_ = getStanding();
    const std::string name =
        getUnitName().empty() ? "" : formatMarkup(kNameMarkup, getNameColor(), OutsideText{getUnitName()});
    top = showLine(kNameTag, kTextZOrder, name, isHeadLineWanted(kNameTag), top);
    // The server colours titles with markup of its own.
    top = showLine(kTitleTag, 0, markup(kTitleMarkup, title_), isHeadLineWanted(kTitleTag), top);
    // Unlike the title, the guild's name goes through markupLetters before it is put into the
    // markup.
    top = showLine(kLegionTag, kTextZOrder, markup(kLegionMarkup, markupLetters(OutsideText{legionName_})),
                   isHeadLineWanted(kLegionTag), top);
    if (isFriendEmemy_) {
        top = showEnemyArrow(top);
    }
    if (showKillingCount_ > 0) {
        showKillCount(top);
    }
    return top;
}

// The order matters: the hero's own figure is known by its role id before any question of enmity.
// Then come those who are no enemies, and last the enemies, split by whether they can be fought
// now.
uint32_t Player::getNameColor() const {
    if (const User* hero = User::getInstance(); hero && hero->getRoleId() == roleId_) {
        return kHeroColor;
    }
    if (!isEnemy()) {
        return kFriendColor;
    }
    return getStanding() == Standing::Harmless ? kHarmlessEnemyColor : kHostileColor;
}

float Player::showLine(int tag, int zOrder, const std::string& markup, bool visible, float top) {
    auto* line = getChildByTag<TextShow>(tag);
    if (!line) {
        line = decorations::addRichLine(this, tag, zOrder);
    }
    // The node is reused, so the old text has to go even when nothing replaces it.
    line->clearText();
    line->setPosition(0, top);
    line->setVisible(visible);
    if (markup.empty()) {
        return top;
    }
    line->setUntrustedText(markup, vl::TextAnchor::Center);
    return visible ? top - line->getContentSize().height * decorations::textScale() : top;
}

float Player::showEnemyArrow(float top) {
    Node* arrow = getChildByTag(kEnemyArrowTag);
    if (!arrow) {
        // The arrow takes the marker's place, so the two never stand there together.
        removeChildByTag(kMarkerTag);
        auto* animation =
            decorations::addAnimation(this, "uieffect/effect_enemyarrow/output/effect.xml", "enemyarrow", kTextZOrder);
        if (!animation) {
            // Without the animation no room is taken, and the kill count moves down to this place.
            return top;
        }
        animation->setEnableCyc(true);
        animation->setAnchorPoint({0.5f, 1});
        animation->setTag(kEnemyArrowTag);
        arrow = animation;
    }
    // The arrow hangs 5 below its line, but the full arrow height is still kept free above that
    // line.
    arrow->setPosition(0, top + 5);
    return top - kArrowHeight;
}

void Player::showKillCount(float top) {
    // An existing badge is only moved; its digits and scale stay as they were made. A new count
    // therefore needs the badge removed first.
    if (Node* badge = getChildByTag(kKillCountTag)) {
        badge->setPositionY(top);
        return;
    }
    vl::UICompoment* badge = decorations::createAtlasIcon("game_1", kBadgePicture);
    badge->setSize(89, 35);
    badge->setAnchorPoint({0.5f, 1});
    badge->setPosition(getContentSize().width / 2, top);
    badge->setScale((isScaleKillingCount_ ? kEnlargedBadge : 1) * decorations::textScale());
    addChild(badge, kBadgeZOrder, kKillCountTag);

    if (auto* digits = engine::CharMapLabel::create(std::to_string(showKillingCount_), "num/5.png", 23, 28, '0')) {
        digits->setAdvance(18);
        digits->setScaleY(-1);
        digits->setAnchorPoint({0.5f, 0});
        digits->setPosition(35, 30);
        badge->addChild(digits);
    }
}

void Player::refreshHeadKillingCount(int32_t count, bool enlarged) {
    // With the lines hidden or the count unchanged, nothing is stored, the size included.
    if (!showName_ || count == showKillingCount_) {
        return;
    }
    showKillingCount_ = count;
    isScaleKillingCount_ = enlarged;
    // Makes showKillCount build a badge with the new digits. For a count of 0 or less none comes
    // back.
    removeChildByTag(kKillCountTag);
    setShowName(showName_);
}

}  // namespace velora
