/*
 * Lists the runes of one skill and asks the server to switch one on or off. The opening step loads
 * the layout, starts to observe the notifications and then asks the SkillCookie for the list,
 * which fills runes_ and the reused rows. Each row's two buttons carry its rune as their user
 * object, and a touch reads the rune from there and only sends a request. What follows hangs on
 * the NotificationRuneOP: a rune switched off refreshes the list, and one switched on closes the
 * window.
 */
#include "Classes/battle/skills/SkillMenu_RuneDetail.h"

#include <cstdlib>

#include "Classes/battle/records/SkillCookie.h"
#include "Classes/gameui/text/TextShow.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jineng/ui_jineng_k.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kActivate = "jh";
constexpr const char* kDeactivate = "gb";
// The same name is looked up twice: inside a row it is the description's canvas, while initSelf
// finds the window's scroll pane under it.
constexpr const char* kDescription = "nk1";

constexpr MarkupTextId kNeedsLevel{TextTable::SkillUi, 11};
constexpr MarkupTextId kRuneName{TextTable::SkillUi, 20};

constexpr uint32_t kIdleColor = 0xFFB4B4B4;
// Indexed by runeColorOf, which gives 0 to 2, so there must be an entry for each of these.
constexpr uint32_t kActiveColors[] = {0xFFF56200, 0xFFF9FD3C, 0xFF01F1FE};

/// `size` is the canvas's own, which a longer description of another rune may have grown.
void showDescription(ui::UEPCanvas* canvas, const std::string& description, engine::Size size) {
    if (!canvas) {
        return;
    }
    // Back to the pattern's size first, because rows are reused. With a size 60 high, a text 90
    // high grows the canvas to 90; the next rune's text, 40 high, is then centred at 30 again and
    // not at 45.
    canvas->setContentSize(size);
    TextShow* text = TextShow::node(canvas->getWidth());
    text->setUntrustedText("<f size = 24>" + description + "</f>");
    if (text->getContentSize().height > canvas->getContentSize().height) {
        canvas->setContentSize(text->getContentSize());
    }
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({canvas->getContentSize().width / 2, canvas->getContentSize().height / 2});
    canvas->removeAllChildren();
    canvas->addChild(text);
}

void showCaption(ui::UEPLabel* label, const GameMarkup& markup) {
    if (!label) {
        return;
    }
    label->removeAllChildren();
    if (!markup.text().empty()) {
        TextShow* text = TextShow::node(label->getWidth(), 8);
        text->setUntrustedText(markup.text(), vl::TextAnchor::Center);
        label->addChild(text);
    }
}

void showRune(const ui::NamedComponents& row, SkillRuneData& rune, int index, engine::Size descriptionSize) {
    // The hero's level counts as well as the state sent: a rune with an unlock level of 30 shows
    // as locked to a hero of level 29, whatever its state says.
    const bool locked = rune.state == SkillRuneData::kLocked || rune.unlockLevel > heroLevel();
    const bool active = !locked && rune.state == SkillRuneData::kActive;
    const int color = runeColorOf(rune.icon);
    showDescription(row.getUECanvas(kDescription), rune.description, descriptionSize);
    // A locked rune takes its dark picture from its place in the list, an open one its lit picture
    // from its icon. Place 4 gives 4 % 3 * 2 + 2 = 4; icon 3 has colour 2 and gives 2 * 2 + 1 = 5.
    row.setPicture("tx", vl::stringFormat("big_picture/jn/jn_{0%d}.png", locked ? index % 3 * 2 + 2 : color * 2 + 1));
    row.setShown("suo", locked);
    showCaption(row.getUELabel("djms"),
                kRuneName.format(active ? kActiveColors[color] : kIdleColor, OutsideText{rune.name}));
    // The empty markup is needed for an open rune: it clears the level caption that a locked one
    // may have left in this row.
    showCaption(row.getUELabel("djms1"), locked ? kNeedsLevel.format(rune.unlockLevel) : GameMarkup());
    for (const char* name : {kActivate, kDeactivate}) {
        if (engine::Node* button = row.getUENode(name)) {
            // Without a rune on its buttons, a locked row sends nothing when touched.
            button->setUserObject(locked ? nullptr : &rune);
        }
    }
}

}  // namespace

SkillMenu_RuneDetail::SkillMenu_RuneDetail() = default;

// Defined here, where RecycledRows is a complete type: the header only declares it, and the
// unique_ptr could not delete it there.
SkillMenu_RuneDetail::~SkillMenu_RuneDetail() = default;

bool SkillMenu_RuneDetail::initSelf(uint32_t skillId, engine::Point position) {
    skillId_ = skillId;
    const auto* pane = loadLayout(kLayout) ? find<vl_uiedit::UEScrollPan>("nk1") : nullptr;
    if (!pane) {
        return false;
    }
    listView_ = pane->getUIScrollView();
    if (engine::Node* pattern = getUENode(kRow)) {
        pattern->setVisible(false);
        pattern->setTag(-1);  // rows are found by their tags
    }
    // Observed before the list is asked for, so that an answer posted at once would still be
    // heard.
    observeNotifications(this, &SkillMenu_RuneDetail::onRunes, &SkillMenu_RuneDetail::onRuneSwitched);
    SkillCookie::askFor(new NetMsgSkillRuneList(skillId), this);
    growFrom(position);
    return true;
}

void SkillMenu_RuneDetail::onRuneSwitched(NotificationRuneOP& notice) {
    if (notice.state == SkillRuneData::kInactive) {
        onRefreshList(notice.runes);
    } else if (notice.state == SkillRuneData::kActive) {
        setClosed();
    }
}

// A null or empty list changes nothing, and the rows shown before stay.
void SkillMenu_RuneDetail::onRefreshList(const SkillRuneListdata* list) {
    if (!list || list->runes.empty()) {
        return;
    }
    runes_.clear();
    // Null entries are dropped, so the row callback may dereference whatever it finds in runes_.
    for (const engine::Ref<SkillRuneData>& rune : list->runes) {
        if (rune) {
            runes_.push_back(rune);
        }
    }
    // Made once, with the first list. Later lists only replace runes_, which the callback reads
    // anew for each row it fills. The description's size comes from the hidden pattern, which
    // showDescription never grows.
    if (!rows_) {
        engine::Node* pattern = getUENode(kRow);
        const ui::UEPCanvas* description = pattern ? ui::Descendants(pattern).getUECanvas(kDescription) : nullptr;
        descriptionSize_ = description ? description->getContentSize() : engine::Size();
        rows_ = std::make_unique<ui::RecycledRows>(
            listView_, engine::Point(pattern ? pattern->getPositionX() : 0, 0),
            [this](int tag) { return makeRow(tag); },
            [this](engine::Node& row, int index) {
                if (index < std::ssize(runes_)) {
                    const ui::Descendants shown(&row);
                    showRune(shown, *runes_[static_cast<size_t>(index)], index, descriptionSize_);
                    // Or a rune that was just switched off could not be chosen again.
                    shown.setChecked(kActivate, false);
                }
            });
    }
    listView_->lookAt(0, 0, false);
    rows_->setCount(static_cast<int>(runes_.size()));
    // The place after the last row marks the foot of the list: if it lies at 500 in a view 400
    // high, the list scrolls, and at 300 it stays put.
    listView_->setEnableScrollV(rows_->placeOf(rows_->getCount()).y > listView_->getContentSize().height);
}

engine::Node* SkillMenu_RuneDetail::makeRow(int tag) {
    engine::Node* row = copyTemplate(kRow, tag);
    // Every row ever made is one of the group, whichever rune it shows: the rows last as long as the list.
    if (auto* toggle = row ? ui::Descendants(row).find<ui::UEPToggleButton>(kActivate) : nullptr) {
        toggles_.push_back(toggle);
        ui::UEPToggleButton::mutexCheckedState(toggles_);
    }
    return row;
}

void SkillMenu_RuneDetail::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    // Null for a component that carries no rune, which the branch below relies on.
    const auto* rune = dynamic_cast<SkillRuneData*>(component->getUserObject());
    if (name == "close") {
        setClosed();
    } else if (rune && (name == kActivate || name == kDeactivate)) {
        const uint8_t state = name == kActivate ? SkillRuneData::kActive : SkillRuneData::kInactive;
        SkillCookie::request(new NetMsgSkillRuneOP(skillId_, rune->runeId, state));
    }
}

void SkillMenu_RuneDetail::setClosed() {
    // Posted on both ways out, the close button and a rune switched on, and before the base class
    // closes the window.
    NotificationRuneClosed::create(skillId_)->post();
    MenuController::setClosed();
}

engine::Node* SkillMenu_RuneDetail::getPlayerHelpNode(const std::string& name) {
    // A name that is no number counts as 0 and gives the first row; before the first list there
    // are no rows, and the result is null.
    const int index = std::atoi(name.c_str());
    return index < 0 || !rows_ ? nullptr : ui::Descendants(rows_->rowAt(index)).getUENode(kActivate);
}

}  // namespace velora
