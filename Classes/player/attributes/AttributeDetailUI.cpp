/*
 * Shows the hero's attributes in detail on three tabs: base, special and element. `runLua` hands
 * the attribute script both the sheet to read and this window to write to; the script's results
 * land in the stored values through the setters, and only then does `updateUI` draw. Drawing
 * empties the scroll view and builds the chosen tab's rows from the top down, each row method
 * returning the y at which the next one starts. Changing tabs redraws from the stored results
 * without running the script again.
 */
#include "Classes/player/attributes/AttributeDetailUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shuxing/ui_shuxing_xq.gui.xml";
// Indexed by `Tab`, so the order has to agree with that enum.
constexpr const char* kTabs[] = {"an1", "an2", "an3"};
constexpr uint32_t kElementFunction = 4000;
constexpr TextId kElementsLocked{TextTable::LimitAlert, 4000};

constexpr TextId kFirstBaseName{TextTable::Attribute, 20};
constexpr TextId kFirstElementName{TextTable::Attribute, 30};
constexpr TextId kFirstSpecialName{TextTable::Attribute, 40};
// A row's value text lies this far after its name text: the first element's name is 30 and its
// value 70.
constexpr int kNameToValueText = 40;

// The leading base rows, strength to endurance, which a sheet may lack.
constexpr int kPrimaries = 4;
constexpr int kElements = 5;
// The script numbers its floats from 9, so kinds 13 and 14 are entries 4 and 5 of `floatValues_`.
constexpr int kFirstFloatKind = 9;
constexpr int kCriticalBonusKind = 13;
constexpr int kCriticalReliefKind = 14;

constexpr float kValueColumn = 0.36f;
constexpr float kRowGap = 6;

// Rows by columns, outside the class because all windows share the table; a later script run
// overwrites what an earlier one left.
std::array<std::array<int32_t, 7>, 4> sharedValues;

/// Null when `number`, counted from `first`, lies outside.
auto* entryOf(auto& entries, int number, int first) {
    return number >= first && number - first < std::ssize(entries) ? &entries[number - first] : nullptr;
}

// Lays a name and its value side by side and returns the y of the next row. The taller cell
// decides: at y 100, with heights 22 and 30, the next row starts at 136.
int addRow(vl::UIScrollView* view, engine::Node* name, engine::Node* value, int y) {
    const auto top = static_cast<float>(y);
    name->setPosition({0.0f, top});
    value->setPosition({kValueColumn * view->getContentSize().width, top});
    view->addComponent(name);
    view->addComponent(value);
    return static_cast<int>(top + std::max(name->getContentSize().height, value->getContentSize().height) + kRowGap);
}

}  // namespace

void AttributeDetailUI::createUI(engine::Point worldPos) {
    // The layout is loaded, and the window grown, only the first time. Later calls keep the open
    // window and its tab and just refresh the values.
    if (!getSurface() && loadLayout(kLayout)) {
        ui::UEPToggleButton::mutexCheckedState(getUEToggleButton(kTabs[kBaseTab]),
                                               getUEToggleButton(kTabs[kSpecialTab]),
                                               getUEToggleButton(kTabs[kElementTab]));
        setChecked(kTabs[kBaseTab], true);
        growFrom(worldPos);
    }
    runLua();
}

AttributeDetailUI::ShownAttributes AttributeDetailUI::shownAttributes() const {
    // The hero's sheet must exist by now, since its recovery figures and element are read at once.
    PersonalAttributeNetMsg* hero = MainController::userData->getPersonalAttribute();
    return {hero, hero->getHpRecovery(), hero->getMpRecovery(), hero->getElementType()};
}

void AttributeDetailUI::runLua() {
    if (LuaUserAttrGetterInterface* values = shownAttributes().values) {
        LuaCodeExecutor::runFunction("Attribute.attributeCount", values,
                                     static_cast<LuaAttributeChangeApiInterface*>(this));
        updateUI();
    }
}

// Asks the buttons themselves, so no separate record of the tab can disagree with them. With
// `kNoTab`, `updateUI` leaves the list empty.
int AttributeDetailUI::getCurrentLabel() const {
    for (const Tab tab : {kBaseTab, kSpecialTab, kElementTab}) {
        if (isChecked(kTabs[tab])) {
            return tab;
        }
    }
    return kNoTab;
}

void AttributeDetailUI::updateUI() {
    const int tab = getCurrentLabel();
    // The element tab can be locked. The check then goes back to the base tab.
    if (tab == kElementTab && !UtilExt::canOpenGameUI(*this, kElementFunction, kElementsLocked.text())) {
        setChecked(kTabs[kBaseTab], true);
        return;
    }
    const auto* pane = find<vl_uiedit::UEScrollPan>("nrk");
    // The create methods use the sheet without testing it, so they rely on this check.
    if (!pane || !shownAttributes().values) {
        return;
    }
    vl::UIScrollView* view = pane->getUIScrollView();
    // Rows are added from y 0 again, so the old ones must go first or they would lie underneath.
    view->removeAllComponent();
    if (tab == kBaseTab) {
        createBase(view);
    } else if (tab == kSpecialTab) {
        createSpecial(view);
    } else if (tab == kElementTab) {
        createElement(view);
    }
}

void AttributeDetailUI::createBase(vl::UIScrollView* view) {
    const ShownAttributes shown = shownAttributes();
    const LuaUserAttrGetterInterface& of = *shown.values;
    const int32_t values[] = {of.getAttr_Str(),        of.getAttr_Skill(),    of.getAttr_Speed(),
                              of.getAttr_Endurance(),  of.getAttr_AtkMax(),   of.getAttr_Defense(),
                              of.getAttr_Deadliness(), of.getAttr_Tenacity(), of.getAttr_Dodge(),
                              of.getAttr_Accuracy()};
    int y = 0;
    // Without primaries the rows start at attack, still at index 4, so names and texts stay
    // matched. Row 3 is then never reached and no separator is drawn.
    for (int row = shown.hasPrimaries ? 0 : kPrimaries; row < std::ssize(values); ++row) {
        // The value shown is the script's text, not the figure: text 1 from `setStringValue` is
        // entry 0 and stands beside strength.
        y = createText(view, (kFirstBaseName + row).format(values[row]), valueTexts_[row], y);
        if (row == kPrimaries - 1) {
            y = createSeparator(view, y);
        }
    }
}

void AttributeDetailUI::createSpecial(vl::UIScrollView* view) {
    const ShownAttributes shown = shownAttributes();
    const LuaUserAttrGetterInterface& of = *shown.values;
    TextId name = kFirstSpecialName;
    int y = 0;
    // Each call takes the next name text and the next y, so the order of the calls below decides
    // which label a figure gets.
    const auto add = [&](auto inName, auto inValue) {
        y = createText(view, name.format(inName), (name + kNameToValueText).format(inValue), y);
        name = name + 1;
    };
    add(shown.hpRecovery, shown.hpRecovery);
    add(shown.mpRecovery, shown.mpRecovery);
    // The name text takes the raw figure, while the value text takes the float that the script
    // worked out from the sheet.
    add(of.getAttr_DeadlinessAddittion(), double{floatValues_[kCriticalBonusKind - kFirstFloatKind]});
    add(of.getAttr_DeadlinessRemission(), double{floatValues_[kCriticalReliefKind - kFirstFloatKind]});
    for (const int32_t value : {of.getAttr_CommonAddittion(), of.getAttr_CommonRemission(), of.getAttr_PVPAddittion(),
                                of.getAttr_PVPRemission()}) {
        add(value, value);
    }
}

// Attacks fill rows 0 to 4 and defences rows 5 to 9, in the same order of elements. The name text
// is given the raw figure, the value text a tenth of it.
void AttributeDetailUI::createElement(vl::UIScrollView* view) {
    const ShownAttributes shown = shownAttributes();
    const LuaUserAttrGetterInterface& of = *shown.values;
    const int32_t values[] = {of.getAttr_FireAtk(),  of.getAttr_IceAtk(),     of.getAttr_ThunderAtk(),
                              of.getAttr_LightAtk(), of.getAttr_DarkAtk(),    of.getAttr_FireDef(),
                              of.getAttr_IceDef(),   of.getAttr_ThunderDef(), of.getAttr_LightDef(),
                              of.getAttr_DarkDef()};
    int y = 0;
    for (int row = 0; row < std::ssize(values); ++row) {
        const std::string name = (kFirstElementName + row).format(values[row]);
        const std::string value = (kFirstElementName + row + kNameToValueText).format(getINT2STR(values[row]));
        // The line comes before row 5, between the last attack and the first defence.
        if (row == kElements) {
            y = createSeparator(view, y);
        }
        // Elements count from 1, so 1 lights up the fire row and 0 none. Only attack rows can be
        // highlighted, which is why they alone are built from markup.
        y = row < kElements ? createTextByXml(view, name, value, y, row + 1 == shown.highlightedElement)
                            : createText(view, name, value, y);
    }
}

int AttributeDetailUI::createText(vl::UIScrollView* view, const std::string& name, const std::string& value, int y) {
    const auto cell = [](const std::string& text) {
        auto* label = engine::Label::create(text, "fonts/123.ttf", 22, {}, engine::TextAlignment::Left);
        // The rows run toward larger y, against the label's own direction. The flip keeps the text
        // upright, and with the anchor at its upper end the label fills the space below y.
        label->setScaleY(-1);
        label->setAnchorPoint({0, 1});
        return label;
    };
    return addRow(view, cell(name), cell(value), y);
}

int AttributeDetailUI::createTextByXml(vl::UIScrollView* view, const std::string& name, const std::string& value, int y,
                                       bool highlight) {
    const std::string style = vl::stringFormat("<f color = \"{0%s}\" size = 22>", highlight ? "ffffff00" : "ffffffff");
    const auto cell = [&](const std::string& markup) {
        TextShow* text = TextShow::node(static_cast<int>(view->getContentSize().width));
        // Name and value are placed inside the markup as they are, so markup in either takes
        // effect.
        text->setXMLText(GameMarkup(style + markup + "</f>"));
        return text;
    };
    return addRow(view, cell(name), cell(value), y);
}

int AttributeDetailUI::createSeparator(vl::UIScrollView* view, int y) const {
    constexpr int kMargin = 5;
    vl_uiedit::UEComponent* line = copyTemplate("xian", 0);
    // Without the template the rows simply close up, as y comes back unchanged.
    if (!line) {
        return y;
    }
    line->setAnchorPoint({0.5f, 0});
    line->setPosition({view->getContentSize().width / 2, y + kMargin});
    line->setVisible(true);
    view->addComponent(line);
    return y + line->getHeigh() + 2 * kMargin;
}

// Turns tenths into text, with a decimal only where there is one: 125 gives 12.5 and 120 gives 12.
std::string AttributeDetailUI::getINT2STR(int value) {
    return value % 10 != 0 ? vl::stringFormat("{0%.1f}", value / 10.0) : vl::stringFormat("{0%d}", value / 10);
}

// Like the other setters, it only stores; the rows change when `runLua` draws after the script
// returns.
void AttributeDetailUI::setIntVaule(int kind, int value) {
    if (int32_t* entry = entryOf(intValues_, kind, 0)) {
        *entry = value;
    }
}

void AttributeDetailUI::setFloatVaule(int kind, float value) {
    if (float* entry = entryOf(floatValues_, kind, kFirstFloatKind)) {
        *entry = value;
    }
}

void AttributeDetailUI::setIntValue_1(int row, int column, int value) {
    auto* cells = entryOf(sharedValues, row, 1);
    // A row outside the table gives null and skips the column lookup, which would need a real row.
    if (int32_t* entry = cells ? entryOf(*cells, column, 1) : nullptr) {
        *entry = value;
    }
}

void AttributeDetailUI::setStringValue(int index, const char* text) {
    if (std::string* entry = entryOf(valueTexts_, index, 1)) {
        *entry = text ? text : "";
    }
}

void AttributeDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (std::ranges::count(kTabs, name) != 0) {
        updateUI();
    }
}

}  // namespace velora
