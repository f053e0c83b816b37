/*
 * Shows the hero's stamina with its countdowns, sells more of it and hands out gifts. The
 * constructor sends a query, and the layout is loaded only when the first successful reply
 * arrives, so the panel never stands there without figures. A purchase is answered by the same
 * kind of message as a query, and a claimed gift or a countdown that runs out leads to a new
 * query, so the figures come from the server. Between replies, update moves the gauge each frame
 * and rushTimer counts the seconds.
 */
#include "Classes/dungeons/UnderCityAddedStrength.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

// Not the number of the same name in the dungeon namespace, which is 1100 and has to be qualified
// to be meant here.
constexpr int kFunctionIndex = 1153;
constexpr int kTag = 100;
/// The row of the two countdowns, until the next point and until stamina is full.
constexpr const char* kCountdowns = "djsk";
/// The gifts, shown only when the panel is opened on its own.
constexpr const char* kGiftsCanvas = "hnk";
// Sent with the request and compared with the reply's type, which tells a purchase from a plain
// query.
enum Purpose : uint8_t { kQuery = 0, kPurchase = 1 };

struct GiftNames {
    const char* button;
    const char* text;
    const char* open;
    const char* taken;
    const char* cover;
};
// In step with giftIds_: the loops over that array index this one, so it needs at least as many
// entries.
constexpr GiftNames kGifts[] = {{"ksfb3", "tla2", "tllm1", "thm1", "hss1"}, {"ksfb2", "tla3", "tllm2", "thm2", "hss2"}};

const NativeScreen kRoute({kFunctionIndex}, [](const ScreenRequest&) {
    return UnderCityAddedStrength::create(UnderCityAddedStrength::kOnItsOwn);
});

}  // namespace

void UnderCityAddedStrength::openOver(MenuController& window) {
    window.addComponent(create(kFromDungeons), 0, kTag, false);
}

UnderCityAddedStrength::UnderCityAddedStrength(int mode) : mode_(mode) {
    query();
    scheduleUpdate();
}

void UnderCityAddedStrength::query() {
    request(new UnderCityPowerFeeNetMsg(kQuery));
}

// Called from onReceived and not when the panel is created. A false result there sends the reply
// on to closeIfEmpty.
bool UnderCityAddedStrength::init() {
    if (!loadLayout("fuben/ui_buchongtili1.gui.xml")) {
        return false;
    }
    schedule(&UnderCityAddedStrength::rushTimer, 1);
    setShown(kGiftsCanvas, mode_ == kOnItsOwn);
    if (mode_ != kOnItsOwn) {
        closeUpOverTheGifts();
    }
    return true;
}

void UnderCityAddedStrength::closeUpOverTheGifts() {
    vl_uiedit::UEComponent* gifts = getUENode(kGiftsCanvas);
    auto* frame = gifts ? dynamic_cast<vl::UICompoment*>(gifts->getParent()) : nullptr;
    vl::UICompoment* root = getSurface()->getMainRoot();
    if (!frame || !root) {
        return;
    }
    // UI space is y-down: a part's position is its top edge. The margin under the gifts stays under what is left.
    const float giftsFoot = gifts->getPositionY() + gifts->getContentSize().height;
    // For example, gifts at 300 and 100 high in a frame of 420 leave a margin of 20. If the lowest
    // part above them ends at 280, the cut is 420 - (280 + 20) = 120, and the frame becomes 300
    // high.
    const float margin = frame->getContentSize().height - giftsFoot;
    float foot = 0;
    for (const engine::Ref<engine::Node>& part : frame->getChildren()) {
        // Only parts that begin higher than the gifts count, so whatever lies beside or below them
        // does not hold the frame open.
        if (part.get() != gifts && part->getPositionY() < gifts->getPositionY()) {
            foot = std::max(foot, part->getPositionY() + part->getContentSize().height);
        }
    }
    const float cut = frame->getContentSize().height - (foot + margin);
    if (cut <= 0) {
        return;
    }
    frame->setSize(frame->getWidth(), vl::toExtent(frame->getContentSize().height - cut));
    // The root loses the same height as the frame. Where the two are one component, it has been
    // cut already and must not be cut twice.
    if (root != frame) {
        root->setSize(root->getWidth(), vl::toExtent(root->getContentSize().height - cut));
    }
    // Placed again by its anchor at its new size, so that a window in the middle stays there, its title and close
    // button on top.
    getSurface()->placeRootAtItsAnchor();
}

void UnderCityAddedStrength::onReceived(NormalNetMsg* message) {
    // Whatever the claim's result, the panel asks again, and the reply redraws the gifts and the
    // stamina.
    if (message->as<GetPowrNetMsg>()) {
        query();
    } else if (const auto* reply = message->as<UnderCityPowerFeeNetMsg>();
               reply && reply->succeeded() && (getSurface() || init())) {
        onStamina(*reply);
    } else {
        closeIfEmpty();
    }
}

void UnderCityAddedStrength::onStamina(const UnderCityPowerFeeNetMsg& reply) {
    stamina_ = reply.getnowStrength();
    maximum_ = reply.getmaxStrength();
    // Limited to the range of int, so that a huge time does not turn negative and stop the
    // countdown.
    secondsToNext_ = vl::clampTo<int>(reply.getITime());
    secondsToFull_ = vl::clampTo<int>(reply.getAllTiem());
    if (reply.getUIType() == kPurchase) {
        engine::NotificationCenter::instance().post(dungeon::kStaminaBought, nullptr);
        // The front gauge starts from the stamina before the purchase: with 150 now and 50 bought
        // it starts at 100, and update raises it by one each frame. The gauge behind it, "exp2",
        // shows 150 at once.
        climbing_ = stamina_ - reply.getaddNum();
    } else {
        setGauge("exp1", static_cast<float>(stamina_), static_cast<float>(maximum_));
    }
    updataUI(reply);
}

void UnderCityAddedStrength::updataUI(const UnderCityPowerFeeNetMsg& reply) {
    setGauge("exp2", static_cast<float>(stamina_), static_cast<float>(maximum_));
    setText("tlsl1", Money{reply.getneedDiamonds()});
    setText("tx2", reply.getaddNum());
    setText("sj2", vl::stringFormat("{0%d}/{1%d}", stamina_, maximum_));
    // Nothing comes back at the most, nor above it, where a purchase or a gift can take stamina: the countdowns' row
    // goes, where it read "Next point in" and "Full in" with no time. Below it they show their times at once, rather
    // than blank until the first tick.
    const bool filling = stamina_ < maximum_;
    setShown(kCountdowns, filling);
    setShown("tx6", filling);
    setShown("tx8", filling);
    if (filling) {
        setText("tx6", UIUtils::standardTimeWithSeccons(static_cast<float>(secondsToNext_)));
        setText("tx8", UIUtils::standardTimeWithSeccons(static_cast<float>(secondsToFull_)));
    }
    setText("tx4", vl::stringFormat("{0%d}/{1%d}", reply.getSurplusNum(), reply.getSurplusNumMax()));
    if (reply.getSurplusNum() == 0) {
        setTextColor("tx4", UtilExt::kTextRed);
    }
    setShown("ksfb1", reply.getSurplusNum() == 0 && !UtilExt::checkUserVipMax());

    for (size_t index = 0; index < giftIds_.size(); ++index) {
        const GiftNames& names = kGifts[index];
        // A slot without an offer is emptied too. With one offer, the second slot loses its claim
        // id, its button and its marks, so nothing of an earlier reply can be claimed.
        const StamianInfo* gift = index < reply.offers.size() ? &reply.offers[index] : nullptr;
        giftIds_[index] = gift ? std::optional(gift->claimId) : std::nullopt;
        setShown(names.button, gift != nullptr);
        setText(names.text, gift ? gift->description : "");
        setShown(names.taken, gift && gift->secondState == 1);
        setShown(names.open, gift && gift->secondState != 1);
        setShown(names.cover, gift && gift->firstState != 1);
    }
}

void UnderCityAddedStrength::update(float) {
    if (climbing_) {
        // Drawn before it is raised: at 149 of 150 this frame shows 149 and the next 150, after
        // which the climb ends. The minimum keeps the gauge from passing the stamina should a new
        // reply lower it on the way.
        setGauge("exp1", static_cast<float>(std::min(*climbing_, stamina_)), static_cast<float>(maximum_));
        climbing_ = *climbing_ < stamina_ ? std::optional(*climbing_ + 1) : std::nullopt;
    }
}

void UnderCityAddedStrength::rushTimer() {
    // At 1 it shows zero and queries once; the countdown then rests at 0 until a reply sets it
    // again. The time until full runs out without a query of its own.
    if (secondsToNext_ > 0) {
        setText("tx6", UIUtils::standardTimeWithSeccons(static_cast<float>(--secondsToNext_)));
        if (secondsToNext_ == 0) {
            query();
        }
    }
    if (secondsToFull_ > 0) {
        setText("tx8", UIUtils::standardTimeWithSeccons(static_cast<float>(--secondsToFull_)));
    }
}

void UnderCityAddedStrength::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        // Stopped first, so that the tick sends no more queries once the panel is closing.
        unschedule(&UnderCityAddedStrength::rushTimer);
        setClosed();
        eventClose(0);
    } else if (name == "ksfb") {
        // Nothing is added here: the stamina changes only when the reply reaches onStamina.
        request(new UnderCityPowerFeeNetMsg(kPurchase));
    } else if (name == "ksfb1") {
        openWindow(RechargeNode::create(0));
        setClosed();
    }
    for (size_t index = 0; index < giftIds_.size(); ++index) {
        // A touch counts only while the slot holds a claim id, which the last reply has set.
        if (name == kGifts[index].button && giftIds_[index]) {
            request(new GetPowrNetMsg(*giftIds_[index]));
        }
    }
}

}  // namespace velora
