/*
 * Keeps the player's roster of mercenaries for the login session and answers look-ups in it. A
 * list reply rebuilds the entries from scratch, while an equipment change is merged into the bag
 * of the mercenary it names. The entries are held as SelectItemData, so look-ups cast them and
 * pass over those that are not mercenaries. updateMercenaryInfo and updateMercenaryData refresh a
 * known entry in place and ignore an unknown one.
 */
#include "Classes/mercenaries/records/MercenaryList.h"

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

MercenaryData* asMercenary(SelectItemData* entry) {
    return dynamic_cast<MercenaryData*>(entry);
}

bool isInBattle(const MercenaryBaseInfo& base) {
    return base.getMercenaryState() == MercenaryBaseInfo::kInBattle;
}

template <typename Predicate>
MercenaryData* firstOf(const std::vector<engine::Ref<SelectItemData>>& entries, Predicate matches) {
    for (SelectItemData* entry : entries) {
        if (MercenaryData* mercenary = asMercenary(entry); mercenary != nullptr && matches(*mercenary->getBaseInfo())) {
            return mercenary;
        }
    }
    return nullptr;
}

}  // namespace

MercenaryList* MercenaryList::getInstance() {
    return LoginSession::hold<MercenaryList>(LoginStore::mercenaries, [] {
        auto* list = new MercenaryList;
        // Subscribes the list to list replies and equipment changes here; the constructor alone
        // does not.
        NewSendHandler::listenTo<MercenaryListNetMsg, MercenaryEquipChanged>(list);
        return list;
    });
}

MercenaryList::MercenaryList() = default;

MercenaryList::~MercenaryList() = default;

void MercenaryList::getMercenaryListData() {
    NewSendHandler::sendNetMsg(new MercenaryListNetMsg, this);
}

void MercenaryList::onReceived(NormalNetMsg* message) {
    // A failed reply changes nothing, so the entries of the last good one stay.
    if (message->succeeded()) {
        message->dispatchTo(this, &MercenaryList::onList, &MercenaryList::onEquipChanged);
    }
}

void MercenaryList::onList(MercenaryListNetMsg& list) {
    items_.clear();
    for (MercenaryInfo* info : list.getMercenaries()) {
        const auto entry = engine::makeRef<MercenaryData>();
        entry->setMercenaryInfo(info);
        addSelectItemData(entry);
    }
    // Comes after the loop, since the entry to announce is looked up among the new ones. An id of
    // 0 means that no mercenary is in battle.
    if (const uint64_t inBattle = MainController::userData->getCurBattleMercenaryID(); inBattle != 0) {
        NotificationUpdateMercenaryData::create(getMercenaryDataByID(inBattle))->post();
    }
    // Taken from the first list that brings it; later lists leave it as it is.
    if (!autoRun_ && list.getMsgAutoRun() != nullptr) {
        autoRun_ = std::make_unique<MsgAutoRun>(*list.getMsgAutoRun());
    }
}

void MercenaryList::onEquipChanged(MercenaryEquipChanged& change) {
    const MercenaryData* entry = getMercenaryDataByID(change.getMercenaryId());
    // Null for an unknown mercenary and for one whose equipment has not been read yet; the change
    // is then dropped.
    if (Pack* worn = entry != nullptr ? entry->getMercenaryInfo()->getMercenaryEquip()->getPack() : nullptr) {
        worn->updatePack2Pack(change.getType(), change.getPack());
    }
}

MercenaryData* MercenaryList::getItemData(int index) const {
    return index >= 0 && index < getListNum() ? asMercenary(items_[static_cast<size_t>(index)]) : nullptr;
}

MercenaryData* MercenaryList::getMercenaryDataByID(uint64_t id) const {
    // A fresh record has the id 0, so looking for 0 could otherwise find one that was never read.
    return id != 0 ? firstOf(items_, [id](const MercenaryBaseInfo& base) { return base.getUId() == id; }) : nullptr;
}

MercenaryData* MercenaryList::getMercenaryDataByIDwithStr(const std::string& id) const {
    return getMercenaryDataByID(vl::stringToU64(id));
}

MercenaryData* MercenaryList::getCurMercenary() const {
    return firstOf(items_, isInBattle);
}

// The mercenary in battle comes first, then the top entry; an empty roster gives null.
MercenaryData* MercenaryList::getFirstShown() const {
    MercenaryData* inBattle = getCurMercenary();
    return inBattle || items_.empty() ? inBattle : getItemData(0);
}

bool MercenaryList::hasMercenary() const {
    return firstOf(items_, [](const MercenaryBaseInfo& base) { return base.getLevel() != 0; }) != nullptr;
}

bool MercenaryList::isMyMercenary(uint64_t id) const {
    return firstOf(items_, [id](const MercenaryBaseInfo& base) { return base.getUId() == id; }) != nullptr;
}

std::vector<SelectItemData*> MercenaryList::getEffectiveItemList() const {
    std::vector<SelectItemData*> entries = SelectItemList::getEffectiveItemList();
    // Works on a copy, so the roster itself keeps the one in battle. Entries that are not
    // mercenaries stay in the result.
    std::erase_if(entries, [](SelectItemData* entry) {
        const MercenaryData* mercenary = asMercenary(entry);
        return mercenary != nullptr && isInBattle(*mercenary->getBaseInfo());
    });
    return entries;
}

void MercenaryList::addMember(SelectItemData* entry) {
    if (asMercenary(entry) != nullptr) {
        addSelectItemData(entry);
    }
}

void MercenaryList::setSelectItemData(const std::vector<SelectItemData*>& entries) {
    // Some of them may live only through the present list, so it goes last.
    items_ = std::vector<engine::Ref<SelectItemData>>(entries.begin(), entries.end());
}

void MercenaryList::updateMercenaryInfo(MercenaryInfo* info) {
    MercenaryData* entry = info != nullptr ? getMercenaryDataByID(info->getMercenaryBaseInfo()->getUId()) : nullptr;
    if (entry == nullptr) {
        return;
    }
    // Swaps the whole info, so a screen that holds the former object with a Ref keeps the old
    // values.
    entry->setMercenaryInfo(info);
    if (infoListener_) {
        infoListener_->mercenaryInfoUpdated(info);
    }
}

void MercenaryList::updateMercenaryData(const MercenaryData* data) {
    const MercenaryData* entry = data != nullptr ? getMercenaryDataByID(data->getBaseInfo()->getUId()) : nullptr;
    if (entry == nullptr) {
        return;
    }
    const MercenaryInfo* source = data->getMercenaryInfo();
    MercenaryInfo* info = entry->getMercenaryInfo();
    // Swaps three parts inside the info that the entry already has and leaves its equipment alone.
    // The parts are shared with the source, not copied, and the listener is not told.
    info->setMercenaryAttribute(source->getMercenaryAttribute());
    info->setMercenarySkill(source->getMercenarySkill());
    info->setMercenaryBaseInfo(source->getMercenaryBaseInfo());
}

}  // namespace velora
