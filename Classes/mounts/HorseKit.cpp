/*
 * Holds the drawing helpers that the mount screens share: figures on stands, power pictures,
 * badges, gain labels and cost cells. The functions keep no state of their own; what must last
 * between calls sits in the node tree, found again by tag or component name. Most of them pass
 * over a missing component quietly, so a layout may leave parts out. drawCosts, costIndexOf and
 * showItemSource belong together: the first names the cells and reports what is lacking, the
 * second reads a tapped cell's name, the third leads to the lacking item.
 */
#include "Classes/mounts/HorseKit.h"

#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mounts/records/HorseRecords.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora::horsekit {
namespace {

/// The sixth quality's name is in the readable red of the hue of the pure red it was meant in.
constexpr uint32_t kQualityColours[] = {0xDBDBDB, 0x00B4FF, 0x9900FF, 0xFF00FF, 0xFFCC00, UtilExt::kTextRed, 0xFA8D8C};
constexpr const char* kItemSourceScript = "luacode/ItemGotoUI.lua";
constexpr const char* kItemSourceFunction = "ItemGotoUI.showMainUIForm";
constexpr int kCostCellTag = 100;
constexpr TextId kFullRow = horseText(5);
constexpr TextId kCriticalGain = horseText(13);
constexpr uint32_t kCriticalColour = 0xFFFF80C1;

namespace act = engine::act;

// The first place carries the bare name and numbering begins with the second: "wp", "wp1", "wp2".
std::string costPlace(const char* name, int index) {
    return index == 0 ? name : vl::stringFormat(std::string(name) + "{0%d}", index);
}

}  // namespace

bool isLayout(const ui::UESurfaceNode* surface, std::initializer_list<std::string_view> layouts) {
    if (!surface) {
        // A null surface matches no layout, so callers can pass on what they were given.
        return false;
    }
    for (const std::string_view layout : layouts) {
        if (surface->getConfigXmlName() == layout) {
            return true;
        }
    }
    return false;
}

std::optional<vl::Color> qualityColour(int quality) {
    // Qualities count from 1 and the table from 0; quality 7 reads the last entry, while 0 and 8
    // give no colour.
    if (quality < 1 || quality > static_cast<int>(std::size(kQualityColours))) {
        return std::nullopt;
    }
    return UtilExt::getColor(kQualityColours[quality - 1]);
}

RoleShow* placePlayerFigure(engine::Node* stand, int tag) {
    const User* hero = User::getInstance();
    if (!stand || !hero || !hero->getPlayerSprite()) {
        return nullptr;
    }
    RoleShow* figure = RoleShow::createRoleShowBySprite(hero->getPlayerSprite(), true, true);
    figure->changeDir(SpriteBase::kDownRight);
    figure->setScaleY(-1);
    figure->setTag(tag);
    // Old and new figure bear the same tag, so the old one has to go before the new one is added;
    // afterwards the removal could take the wrong one.
    stand->removeChildByTag(tag, true);
    stand->addChild(figure);
    return figure;
}

// Gives null without a stand, a hero or the hero's sprite. Unlike placePlayerFigure it removes
// nothing, so a second call leaves two figures unless the caller clears the stand first.
RoleShow* placeMount(engine::Node* stand, uint32_t avatarId, uint32_t effectId, std::optional<int> tag) {
    const User* hero = User::getInstance();
    if (!stand || !hero || !hero->getPlayerSprite()) {
        return nullptr;
    }
    RoleShow* figure = RoleShow::createRoleShowBySprite(hero->getPlayerSprite(), true, true);
    figure->changeDir(SpriteBase::kDownRight);
    if (tag) {
        figure->setTag(*tag);
    }
    figure->setScaleY(-1);
    stand->addChild(figure);
    // The avatar id is cut to 16 bits here, so ids have to stay below 65536.
    figure->changeHorse(static_cast<uint16_t>(avatarId), 0, effectId, true);
    figure->onlyHorse();
    return figure;
}

engine::Action* fadeComponent(float seconds, float from, float to) {
    // The alpha follows the progress in a straight line: from 1 to 0 it stands at 0.75 after a
    // quarter of the time. A node that is not a layout component is left unchanged.
    return act::tween(seconds, [from, to](engine::Node* node, float progress) {
        if (auto* component = dynamic_cast<vl::UICompoment*>(node)) {
            component->setAlpha(std::lerp(from, to, progress));
        }
    });
}

void drawPower(const ui::NamedComponents& window, const std::string& label, uint32_t power) {
    if (engine::Node* holder = window.getUELabel(label)) {
        // Without this each new power would be laid over the picture of the last one.
        holder->removeAllChildren();
        window.addTo(label, UtilExt::getPowerByPic(power));
    }
}

void drawBadge(const ui::NamedComponents& window, const std::string& canvas, const std::string& label) {
    vl_uiedit::UEComponent* badge = window.getUECanvas(canvas);
    ui::UEPLabel* number = window.getUELabel(label);
    if (!badge || !number) {
        return;
    }
    const UserData& player = *MainController::userData;
    const int32_t total =
        vl::sumOfCounts(player.getCornerInfo(kCornerTypeRiderTrain), player.getCornerInfo(kCornerTypeHorseHyper));
    // A total of zero or less hides the badge and leaves the old number in it untouched.
    badge->setVisible(total >= 1);
    if (total >= 1) {
        UtilExt::setCornerInfoByPic(number, static_cast<uint32_t>(total), -1);
    }
}

// With a maximum of 100, a value of 100 shows the full text; 40 with a gain of 5 shows "+5"; 40
// without a gain hides the label. A full row wins over a gain.
bool drawRowGain(const ui::NamedComponents& window, int row, int64_t value, int64_t max, int64_t gain, bool critical) {
    const std::string label = vl::stringFormat("jia{0%d}", row);
    window.setShown(label, value >= max || gain > 0);
    const ui::UEPLabel* component = window.getUELabel(label);
    engine::Label* text = component ? component->getLabel() : nullptr;
    if (text) {
        // A fade still running from the last gain would go on to hide the new text.
        text->stopAllActions();
    }
    if (value >= max) {
        if (text) {
            // An earlier fade may have left the text transparent, and the full text starts no fade
            // of its own that would bring it back.
            text->setOpacity(255);
        }
        window.setText(label, kFullRow.text(), vl::COLOR_GREEN);
        return true;
    }
    if (gain > 0 && critical) {
        window.setText(label, kCriticalGain.format(gain), vl::Color::fromARGB(kCriticalColour));
        fadeGain(window, label);
    } else if (gain > 0) {
        window.setText(label, vl::stringFormat("+{0%d}", gain), vl::COLOR_YELLOW);
        fadeGain(window, label);
    }
    return false;
}

void fadeGain(const ui::NamedComponents& window, const std::string& label) {
    const ui::UEPLabel* component = window.getUELabel(label);
    if (engine::Label* text = component ? component->getLabel() : nullptr) {
        // The fade-in of no length makes a text visible again that an earlier call faded out. The
        // gain then stands for three seconds and is gone after the fourth.
        text->runAction(act::sequence(act::fadeIn(0), act::delay(3), act::fadeOut(1)));
    }
}

bool isBadgeCounter(int counter) {
    return counter == kCornerTypeRiderTrain || counter == kCornerTypeHorseHyper;
}

// Costs beyond the given number of places are neither drawn nor checked for stock. An itemId of 0
// in the result means that the bag covers all costs drawn.
MissingItem drawCosts(const ui::NamedComponents& window, const std::vector<_DEBLCKING_PROP>& costs, int places,
                      ui::ActionListener* listener) {
    MissingItem missing;
    const Pack* bag = MainController::userData->getPacksack();
    for (int index = 0; index < places; ++index) {
        const std::string canvas = costPlace("wp", index);
        const std::string label = costPlace("sz", index);
        const bool used = index < static_cast<int>(costs.size());
        window.setShown(canvas, used);
        window.setShown(label, used);
        if (!used) {
            continue;
        }
        const _DEBLCKING_PROP& cost = costs[static_cast<size_t>(index)];
        if (ui::UEPCanvas* holder = window.getUECanvas(canvas)) {
            // The cell stays in its holder under this tag, so a redraw updates it instead of
            // stacking another. The listener is therefore set only when the cell is made, and
            // later calls with a different one do not replace it.
            auto* cell = dynamic_cast<ItemShow*>(holder->getChildByTag(kCostCellTag + index));
            if (!cell) {
                cell = ItemShow::createItemShow(-1, false, holder->getContentSize());
                cell->setAnchorPoint({0.5f, 0.5f});
                cell->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
                cell->setItemAction(0, listener, vl::stringFormat("wp{%d}", index));
                holder->addChild(cell, 0, kCostCellTag + index);
            }
            cell->updateItem(cost.iconId, 0, static_cast<int8_t>(cost.quality));
        }
        // Without a bag the stock counts as 0. A stock of 3 against 5 needed reads "3/5" in red; 5
        // against 5 is enough.
        const int stock = bag ? bag->getItemsNumByTempId(cost.itemId) : 0;
        const bool lacking = stock < static_cast<int64_t>(cost.needNum);
        window.setText(label, vl::stringFormat("{0%d}/{1%d}", stock, cost.needNum),
                       lacking ? UtilExt::kTextRed : vl::COLOR_WHITE);
        // Later lacking items are shown in red too, but only the first is reported.
        if (lacking && missing.itemId == 0) {
            missing = {cost.itemId, cost.iconId, cost.quality};
        }
    }
    return missing;
}

int costIndexOf(const std::string& actionName) {
    // Reads just the last character, so "wp1" gives 1 and indexes above 9 would be misread. An
    // empty name gives -1, which callers must check for.
    return actionName.empty() ? -1 : vl::stringToInt(actionName.substr(actionName.size() - 1));
}

void showItemSource(int screen, uint32_t itemId, uint32_t iconId, uint32_t quality) {
    if (vl::existData(kItemSourceScript)) {
        LuaCodeExecutor::runFunction(kItemSourceFunction, screen, itemId, iconId, quality);
    }
}

}  // namespace velora::horsekit
