/*
 * Shows the training progress of one mercenary, with its present rank beside the next. The
 * server's list of entries is kept in list_, and shownIndex_ marks the entry of the current
 * mercenary. Each successful training reply is first merged into that list, then the page is
 * redrawn from it with a moving gauge, and a level-up also opens its own show on top. Until the
 * list has arrived, choosing a mercenary only stores it and training replies are ignored.
 */
#include "Classes/mercenaries/pages/MercenaryTrainedUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/Money.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/pages/MercenaryTrainedLevelUp.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "yongbing/ui_yongbing_peiyang.gui.xml";
constexpr const char* kGauge = "hp";
constexpr const char* kValueMarkup = R"(<f color="ffffffff" size = 15>{0%d}</f>)";
constexpr const char* kGainMarkup = R"(<f><f color="ffffffff" size = 15>{0%d}<f color="ff00ff00">(+{1%d})</f>)";
constexpr float kGaugeSeconds = 0.3f;
constexpr uint8_t kLevelUpSound = 76;

// Labels count from 1: index 0 gives "sz1".
std::string valueLabel(size_t index) {
    return vl::stringFormat("sz{0%d}", static_cast<int>(index) + 1);
}

void showRank(const ui::NamedComponents& panel, const MercenaryTrainedAttr& rank) {
    mercenary::showPortrait(panel, rank.templateId, static_cast<int>(rank.qualityLV));
    mercenary::showStars(panel, static_cast<int>(rank.qualityLV));
}

// The gain is written only when positive: 120 with a gain of 15 reads 120(+15), while a gain of 0
// or less leaves just 120. The text is anchored at its left middle, hence half the label's height.
void drawNextAttribute(engine::Node* label, int value, int gain) {
    if (TextShow* text = mercenary::emptyTextIn(label)) {
        text->setXMLText(
            GameMarkup(gain > 0 ? vl::stringFormat(kGainMarkup, value, gain) : vl::stringFormat(kValueMarkup, value)));
        text->setAnchorPoint({0, 0.5f});
        text->setPosition({0, label->getContentSize().height / 2});
    }
}

}  // namespace

bool MercenaryTrainedUI::init(MercenaryData* current, MercenaryChildUIListener* listener) {
    if (!loadPage(kLayout, current, listener)) {
        return false;
    }
    NewSendHandler::listenTo<MercenaryTrainedNetMsg>(this);
    NewSendHandler::listenTo<VipLvChangeNotify>(this);
    requestUI();
    return true;
}

// Null before the list arrives or when the index lies beyond it. The pointer leads into list_, so
// fetch it anew rather than keep it across a new list.
MercenaryTrainedInfo* MercenaryTrainedUI::shownEntry() const {
    return list_ && shownIndex_ < list_->entries.size() ? &list_->entries[shownIndex_] : nullptr;
}

void MercenaryTrainedUI::resetMercenaryData(MercenaryData* data) {
    current_ = data;
    // The chosen mercenary is matched by unique id, since its place in the roster need not be its
    // place in this list.
    for (size_t index = 0; data && list_ && index < list_->entries.size(); ++index) {
        if (list_->entries[index].now.mercenaryId == base().getUId()) {
            shownIndex_ = index;
            showMercenaryInfo();
        }
    }
}

void MercenaryTrainedUI::updateDiamond() const {
    setText("sz1", Money{MainController::userData->getDiamond()});
}

void MercenaryTrainedUI::showMercenaryInfo(GaugeMove move) {
    const MercenaryTrainedInfo* entry = shownEntry();
    if (!entry) {
        return;
    }
    setText("sz", Money{list_->heldAmount});
    updateDiamond();
    setText("szs", vl::stringFormat("{0%d}/{1%d}", entry->progress, entry->maxProgress));
    moveGauge(*entry, move);
    setText("hfs", Money{entry->cost}, list_->heldAmount < entry->cost ? UtilExt::kTextRed : vl::COLOR_WHITE);
    // These parts concern the next rank and are shown only while the state is 0; showMercenaryAttr
    // skips the next panel by the same test.
    for (const char* name : {"an", "jt", "szs", kGauge, "2"}) {
        setShown(name, entry->state == 0);
    }
    showMercenaryAttr(*entry);
}

void MercenaryTrainedUI::moveGauge(const MercenaryTrainedInfo& entry, GaugeMove move) {
    ui::UEPGauge* gauge = getUEGauge(kGauge);
    if (!gauge) {
        return;
    }
    // An earlier tween must stop first, or two would drive the gauge at once.
    gauge->stopAllActions();
    if (move == GaugeMove::kJump) {
        UEPGaugeActionCb();
        return;
    }
    // A level-up fills the gauge to its old maximum, and only the callback then sets the new
    // progress and maximum. From 80 of 100 to 10 of 150, it runs to 100 and then shows 10 of 150.
    // A plain gain glides from the present value to the new one.
    UEPGaugeAction* tween = move == GaugeMove::kRunFull ? UEPGaugeAction::create(kGaugeSeconds, gauge->getMax())
                                                        : UEPGaugeAction::create(kGaugeSeconds, gauge->getValue(),
                                                                                 entry.progress, entry.maxProgress);
    gauge->runAction(act::sequence(tween, act::call([this] { UEPGaugeActionCb(); })));
}

void MercenaryTrainedUI::UEPGaugeActionCb() {
    // The entry is looked up when the tween ends, not captured at its start, so the gauge gets
    // whatever is current by then.
    if (const MercenaryTrainedInfo* entry = shownEntry()) {
        setGauge(kGauge, static_cast<float>(entry->progress), static_cast<float>(entry->maxProgress));
    }
}

void MercenaryTrainedUI::showMercenaryAttr(const MercenaryTrainedInfo& entry) const {
    const ui::UEPFileNode* now = getUEFileNode("1");
    const ui::UEPFileNode* next = getUEFileNode("2");
    if (!now || !next) {
        return;
    }
    showRank(*now, entry.now);
    for (size_t index = 0; index < entry.now.values.size(); ++index) {
        now->setText(valueLabel(index), entry.now.values[index]);
    }
    if (entry.state != 0) {
        return;
    }
    showRank(*next, entry.next);
    for (size_t index = 0; index < entry.next.values.size(); ++index) {
        // The values are 32 bits without a sign: the gain is their difference with a sign, each held at what an int
        // holds.
        const uint32_t value = entry.next.values[index];
        // Widening before subtracting keeps a loss negative: 5 after 8 gives -3, where 32 unsigned
        // bits would wrap to 4294967293 and show as a huge gain.
        const int64_t gain = int64_t{value} - int64_t{entry.now.values[index]};
        drawNextAttribute(next->getUENode(valueLabel(index)), vl::clampTo<int>(value), vl::clampTo<int>(gain));
    }
}

void MercenaryTrainedUI::replaceMerInfo(const MercenaryTrainedNetMsg& reply) {
    const MercenaryTrainedInfo& result = reply.entry;
    list_->heldAmount = result.heldAmount;
    for (MercenaryTrainedInfo& entry : list_->entries) {
        if (entry.now.mercenaryId == result.now.mercenaryId) {
            // The reply overwrites the whole entry, but the template ids, which choose the
            // portraits, are carried over from the list.
            const uint32_t nowTemplate = entry.now.templateId;
            const uint32_t nextTemplate = entry.next.templateId;
            entry = result;
            entry.now.templateId = nowTemplate;
            entry.next.templateId = nextTemplate;
        }
    }
    MercenaryData* trained = MercenaryList::getInstance()->getMercenaryDataByID(result.now.mercenaryId);
    if (reply.levelUp && trained) {
        trained->getBaseInfo()->setQualityLV(result.now.qualityLV);
        // One star means that a new tier has begun, the only case in which the strip is rebuilt.
        // The gauge's value is read before that and put back after it.
        if (mercenary::starsOf(static_cast<int>(result.now.qualityLV)) == 1) {
            const float shown = getUEGauge(kGauge) ? getUEGauge(kGauge)->getValue() : 0;
            initMercenaryTipLeft(current_);  // for the frame of the new tier; the gauge runs on from where it was
            if (ui::UEPGauge* gauge = getUEGauge(kGauge)) {
                gauge->setValue(shown);
            }
        }
    }
}

void MercenaryTrainedUI::onTrained(MercenaryTrainedNetMsg& reply) {
    // The merge must come first, because showMercenaryInfo draws from the list and not from the
    // reply.
    replaceMerInfo(reply);
    showMercenaryInfo(reply.levelUp ? GaugeMove::kRunFull : GaugeMove::kGlide);
    // The sound is played only if the show could be created.
    if (auto* show = reply.levelUp ? MercenaryTrainedLevelUp::creat(&reply) : nullptr) {
        SoundController::getInstance(true)->playOggEffectEffectByIndex(kLevelUpSound);
        addChild(show);
    }
}

void MercenaryTrainedUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "fh" && current_) {
        requestTrained(base().getUId());
    }
}

void MercenaryTrainedUI::onReceived(NormalNetMsg* message) {
    if (auto* list = message->as<MercenaryTrainedUINetMsg>(); list && list->succeeded()) {
        // The list is stored before resetMercenaryData, which searches it for the current
        // mercenary and then draws the page.
        list_ = list;
        resetMercenaryData(current_);
    } else if (auto* step = message->as<MercenaryTrainedNetMsg>(); step && step->succeeded() && list_) {
        onTrained(*step);
    } else if (message->as<VipLvChangeNotify>()) {
        updateDiamond();
    }
}

}  // namespace velora
