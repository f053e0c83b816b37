#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/NotificationMsg.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/net/NetMsgListener.h"
#include "velorasoft/graphics/values/Color.h"

namespace engine {
class Node;
}
namespace ui {
class UEPLabel;
}

namespace velora {

class MercenaryEquipChanged;
class MercenaryListNetMsg;
struct MsgAutoRun;

/// Is told when a roster entry gets a whole new record. One that is an engine object need not unregister.
class MercenaryInfoListener {
public:
    virtual ~MercenaryInfoListener() = default;
    virtual void mercenaryInfoUpdated(MercenaryInfo* info) = 0;
};

/// The roster has been replaced while a mercenary is in battle.
class NotificationUpdateMercenaryData : public TypedNotification<NotificationUpdateMercenaryData, 25> {
public:
    explicit NotificationUpdateMercenaryData(MercenaryData* data = nullptr) : data(data) {}

    engine::Ref<MercenaryData> data;  ///< null if the new roster lacks it
};

/// The player's own mercenaries, in the server's order, and how a mercenary's level is presented.
class MercenaryList : public SelectItemList, public NetMsgListener {
public:
    /// Made on first use. It misses any list that comes before that.
    static MercenaryList* getInstance();
    MercenaryList();
    ~MercenaryList() override;

    /// Asks the server for the list.
    void getMercenaryListData();
    void onReceived(NormalNetMsg* message) override;
    void setMercenaryInfoListener(MercenaryInfoListener* listener) { infoListener_ = listener; }
    /// That of the first list, and null before it.
    const MsgAutoRun* getMsgAutoRun() const { return autoRun_.get(); }

    int getListNum() const { return static_cast<int>(items_.size()); }
    MercenaryData* getItemData(int index) const;
    /// Null for 0.
    MercenaryData* getMercenaryDataByID(uint64_t id) const;
    MercenaryData* getMercenaryDataByIDwithStr(const std::string& id) const;
    /// The one in battle, or null.
    MercenaryData* getCurMercenary() const;
    /// The one that a roster strip picks when it is given none: the one in battle, or else the first; null for none.
    MercenaryData* getFirstShown() const;
    /// Whether any has a level.
    bool hasMercenary() const;
    bool isMyMercenary(uint64_t id) const;
    /// All but the one in battle.
    std::vector<SelectItemData*> getEffectiveItemList() const override;

    /// Appends the entry if it is a mercenary.
    void addMember(SelectItemData* entry);
    void setSelectItemData(const std::vector<SelectItemData*>& entries);
    /// Gives the entry with the same id this record, and tells the listener.
    void updateMercenaryInfo(MercenaryInfo* info);
    /// The entry with the same id shares all of this one's record but the equipment.
    void updateMercenaryData(const MercenaryData* data);

    // Ranks, which the configuration gives as ranges of levels. A level outside all of them has rank 0.

    static uint32_t getMercenaryCurRank(uint32_t level);
    /// The last level of the rank, or 0.
    static uint32_t getMercenaryCurMaxRankLv(uint32_t level);
    static vl::Color getMercenaryColorByRank(uint32_t rank);
    static vl::Color getMercenaryColor(uint32_t level);
    /// 0xRRGGBB.
    static uint32_t getMercenaryColorU32(uint32_t level);
    /// For markup: "0xAARRGGBB".
    static std::string getMercenaryColorString(uint32_t level);
    static std::string getMercenaryQualityText(uint32_t level);
    static std::string getMercenaryQualityNameString(uint32_t level);
    static uint32_t getMercenaryFrameIcon(uint32_t level) { return getMercenaryCurRank(level); }
    static std::string getIconPath(int) { return "ui_edit/res/big_picture/bui/hbtx_1.png"; }
    /// Both write in the level's colour. They give the label, or null for a node that is none.
    static ui::UEPLabel* setMercenaryLv(engine::Node* node, uint32_t level);
    static ui::UEPLabel* setMercenaryName(engine::Node* node, const std::string& name, uint32_t level);

private:
    void onList(MercenaryListNetMsg& list);
    void onEquipChanged(MercenaryEquipChanged& change);

    engine::Weak<MercenaryInfoListener> infoListener_;
    std::unique_ptr<MsgAutoRun> autoRun_;
};

}  // namespace velora
