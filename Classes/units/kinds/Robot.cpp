/*
 * Draws a server-driven figure's head lines as plain labels and settles its final stops.
 * setShowName stacks name, title and guild by passing the top from one showLabel call to the next,
 * while shouldActProcess takes over a single kind of packet.
 */
#include "Classes/units/kinds/Robot.h"

#include "Classes/app/config/GameSetData.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

constexpr uint32_t kHarmlessColor = 0x00FFFF;
/// The readable red rather than pure red, which sank into the name's dark outline.
constexpr uint32_t kHostileColor = UtilExt::kTextRed;
constexpr uint32_t kTitleColor = 0xFFFF00;
constexpr uint32_t kOwnNationColor = 0x00FF00;

}  // namespace

void Robot::setShowName(bool show) {
    const GameSetData* settings = GameSetData::getInstance();
    if (!show) {
        // While the settings show player info, an order to hide leaves the labels in place.
        if (!settings->isPlayerInfo()) {
            removeHeadLabels();
        }
        return;
    }
    const Standing standing = getStanding();
    // A label gets its colour only when it is made, so a change of standing has to remove the name
    // for showLabel to make it in the new colour.
    if (std::exchange(nameColorKind_, standing) != standing) {
        removeChildByTag(kNameTag);
    }
    const User* hero = User::getInstance();
    const bool ownNation = hero && hero->getNation() == getNation();

    float top = getHeadTop() - getRidingLift();
    top = showLabel(kNameTag, getUnitName(), standing == Standing::Harmless ? kHarmlessColor : kHostileColor,
                    settings->isShowRoleInfoName(), top);
    top = showLabel(kTitleTag, getTitle(), kTitleColor, settings->isShowRoleInfoTitle(), top);
    showLabel(kLegionTag, getLegionName(), ownNation ? kOwnNationColor : kHostileColor,
              settings->isShowRoleLegionName(), top);
}

float Robot::showLabel(int tag, const std::string& text, uint32_t color, bool visible, float top) {
    auto* label = getChildByTag<engine::Label>(tag);
    if (!label) {
        label = decorations::addLabel(this, tag, text, color, top);
        label->setAnchorPoint({0.5f, 1});
    } else if (label->getString() != text) {
        label->setString(text);
    }
    label->setPositionY(top);
    label->setVisible(visible);
    // Only a visible label with text takes up room: 20 high at scale 1, it turns -182 into -202.
    return visible && !text.empty() ? top - label->getContentSize().height * decorations::textScale() : top;
}

// Any other packet gives true untouched. A final stop is dealt with here in full and gives false.
bool Robot::shouldActProcess(const ActPack& pack) {
    if (pack.kind != ActPack::kStopAtEnd) {
        return true;
    }
    setMoveData(pack.direction & 3, false, static_cast<float>(pack.angle));
    // The snap and the wait are left out when another move follows, so the walk goes on without a
    // halt.
    if (!isMoveNext()) {
        fixPosition(pack.point);
        toWait();
    }
    return false;
}

}  // namespace velora
