#pragma once

#include <optional>

#include "Classes/mercenaries/pages/MercenarySkillUI.h"
#include "Classes/mercenaries/trade/MercenaryTradeLists.h"
#include "Classes/player/records/UserDataListeners.h"
#include "ui/controls/UIComponent.h"

namespace velora {

/// The frame of a trader of mercenaries, which fetches the candidates and opens the hire window over itself.
class MercenaryTrade : public MenuController {
public:
    static MercenaryTrade* create(uint64_t traderId) { return engine::create<MercenaryTrade>(traderId); }

    using MenuController::init;
    bool init(uint64_t traderId);
    void switchLabel(int tab);
    void appearDone(UIAppear*) override { switchLabel(kMercenaryHire); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    uint64_t traderId_ = 0;
    int tab_ = 0;
};

/// The candidates, and the chosen one with what hiring costs and needs. Only a missing item stops a request here.
class MercenaryTradeUI : public MenuController,
                         public SelectMercenaryListener,
                         public UserUpdateListener,
                         public ui::ActionListener {
public:
    static MercenaryTradeUI* create(uint64_t traderId, NormalNetMsg* reply, eMercenaryTradeSelectItem mode) {
        return engine::create<MercenaryTradeUI>(traderId, reply, mode);
    }

    using MenuController::init;
    bool init(uint64_t traderId, NormalNetMsg* reply, eMercenaryTradeSelectItem mode);
    /// -1 when the list lacks the candidate.
    int getSelectItemIndex() const;
    /// False, with a notice in the place of the list, when there is nobody to dismiss.
    bool ShowDismissMercenary();

    void mercenarySelected(MercenaryData* entry) override;
    void updateMoney(int32_t money) override { setText("sz", Money{money}); }
    void updateDiamond(int32_t diamond) override { setText("sz0", Money{diamond}); }
    void itemAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void refreshAttibuteData();
    void showTerms() const;
    void initItemShow();
    void showNeededItem(const MercenaryTradeMember::ItemNeed& item);
    void offerToHire();

    MercenaryTradeList list_;
    engine::Ref<MercenaryTradeMember> selected_;
    engine::Weak<MercenaryTradeEmployUI> pickList_;
    std::string missingItem_;
    std::optional<engine::Point> elementHome_;
    uint64_t traderId_ = 0;
    eMercenaryTradeSelectItem mode_ = kMercenaryHire;
};

/// The roster at a trader's, from which one mercenary at a time is dismissed.
class MercenaryTradeDisMissUI : public MercenaryChildUI, public UserUpdateListener, public MercenaryChildUIListener {
public:
    /// `reply` is the trader's dismiss list.
    static MercenaryTradeDisMissUI* create(uint64_t traderId, NormalNetMsg* reply) {
        return engine::create<MercenaryTradeDisMissUI>(traderId, reply);
    }

    using MercenaryChildUI::init;
    bool init(uint64_t traderId, NormalNetMsg* reply);
    /// In the dismiss list, or -1.
    int getSelectItemIndex() const;

    void resetMercenaryData(MercenaryData*) override {}
    void changeRoleSelect(engine::Node* button) override;
    void updateMoney(int32_t money) override { setText("sz", Money{money}); }
    void updateDiamond(int32_t diamond) override { setText("sz0", Money{diamond}); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void refreshAttibuteData();

    MercenaryTradeList list_;
    std::optional<engine::Point> elementHome_;
    uint64_t traderId_ = 0;
};

}  // namespace velora
