/*
 * Tells the player how much stamina an activity gave, or shows a warning if it gave none, and
 * fills a bar from the old amount to the new. It does not open without its texts and three labels,
 * but goes without the bar if a gauge or the figures are missing. The reply is read only during
 * init, so the popup keeps no pointer to it.
 */
#include "Classes/quests/activities/PhyActivityPopup.h"

#include <algorithm>
#include <string_view>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/activities/ActivityModule.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kLayout = "huodong/ui_huodong_tili.gui.xml";
constexpr const char* kTitle = "ms";
constexpr const char* kFirstTip = "ms1";
constexpr const char* kSecondTip = "ms2";
constexpr float kPauseSeconds = 0.7f;
constexpr float kFillSeconds = 0.3f;
/// Keeps a full bar from wrapping round to empty.
constexpr float kShortfall = 0.5f;

}  // namespace

bool PhyActivityPopup::init(const PhyPowerActiveNetMsg* reply) {
    if (!reply || !loadLayout(kLayout) || !GlobalConfig::addConfig(kActivityConfig) || !getUELabel(kTitle) ||
        !getUELabel(kFirstTip) || !getUELabel(kSecondTip)) {
        return false;
    }
    growFromTouch();
    writeTexts(*reply);
    upGradeAction(getUEGauge("exp"), getUEGauge("exp2"), getUELabel("exp1"), *reply);
    return true;
}

// Whether anything was gained picks the section, "phy" or "phy_warn"; both use the same keys.
void PhyActivityPopup::writeTexts(const PhyPowerActiveNetMsg& reply) const {
    const bool gained = reply.addPower != 0;
    const auto entry = [gained](const char* key) {
        return GlobalConfig::getString(kActivityConfig, gained ? "phy" : "phy_warn", key);
    };
    const auto write = [&](const char* label, const std::string& text, const char* colorKey) {
        // An empty tip leaves the layout's own text; the title is always written.
        if (std::string_view(label) == kTitle || !text.empty()) {
            setText(label, text);
        }
        // A colour that is absent or is not a hex number leaves the label with the colour it has.
        if (uint32_t argb = 0; !entry(colorKey).empty() && vl::stringHexToU32(entry(colorKey), argb)) {
            setTextColor(label, vl::Color::fromARGB(argb));
        }
    };
    // The title is a format for the amount gained only in "phy"; the warning's title is taken as
    // it stands. Entry "1" is a format for the current stamina in both sections, so edits to these
    // texts must keep a placeholder that fits an int.
    write(kTitle, gained ? vl::stringFormat(entry("0"), int{reply.addPower}) : entry("0"), "color_title");
    write(kFirstTip, vl::stringFormat(entry("1"), int{reply.curPower}), "color_tips");
    write(kSecondTip, entry("2"), "color_tips");
}

void PhyActivityPopup::upGradeAction(ui::UEPGauge* back, ui::UEPGauge* front, ui::UEPLabel* figures,
                                     const PhyPowerActiveNetMsg& reply) {
    if (!back || !front || !figures) {
        return;
    }
    const float maximum = reply.maxPower;
    // With 130 now, 50 gained and a maximum of 120, the bar starts at 80 and stops at 120, while
    // the figures are given the full 130. The fill itself runs from 79.5 to 119.5.
    const float before = static_cast<float>(reply.curPower - reply.addPower);
    const float after = std::min(reply.curPower, reply.maxPower);
    const auto fill = [&](ui::UEPGauge* gauge, engine::Action* filling) {
        gauge->setRange(0, maximum);
        gauge->setValue(before);
        gauge->runAction(engine::act::sequence(engine::act::delay(kPauseSeconds), filling));
    };
    fill(front, UEPGaugeAction::create(kFillSeconds, before - kShortfall, after - kShortfall, maximum));
    fill(back, UEPGaugeBgAction::create(kFillSeconds, before - kShortfall, after - kShortfall, maximum));
    figures->setText(quests::fraction(reply.curPower, reply.maxPower));
}

void PhyActivityPopup::onTouchFromUEComp(const std::string&, vl::UICompoment* component) {
    if (!dynamic_cast<ui::UEPButton*>(component)) {
        return;
    }
    // The parent is looked up before closing, while the popup still belongs to it. With another
    // kind of parent the popup just closes.
    if (auto* activities = dynamic_cast<ActivityModule*>(getParent())) {
        activities->requestData();
    }
    setClosed();
}

}  // namespace velora
