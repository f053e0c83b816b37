#pragma once

#include "Classes/dungeons/UnderCityDetailUI.h"
#include "Classes/mercenaries/SelectMercenaryListener.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

/// Hears the number of runs that the player has confirmed, which is never 0.
class UnderCitySelectNumListener {
public:
    virtual ~UnderCitySelectNumListener() = default;

    virtual void underCityNumSelected(uint8_t runs) = 0;
};

/// Has a cleared dungeon run a number of times without fighting.
class UnderCityDetailMopUp : public UnderCityDetailUI,
                             public SelectMercenaryListener,
                             public UnderCitySelectNumListener,
                             public vl::IMEListener {
public:
    static UnderCityDetailMopUp* createMopUpUI(UnderCityDetailNetMsg* detail, engine::Point from);

    /// 0 asks for a mercenary before the first count, and is otherwise ignored.
    void underCityNumSelected(uint8_t runs) override;
    /// Keeps the one chosen, though the requests name no mercenary; before the first count, asks for it.
    void mercenarySelected(MercenaryData* mercenary) override;
    /// 0 until the player has chosen one.
    uint64_t getMercenaryId() const { return mercenaryId_; }
    void attachWithIME(vl::UICompoment*) override {}
    void detachWithIME(vl::UICompoment*) override;
    /// The picker asked for before the first count, left without a choice, gives the window back.
    void childRemoved(ui::VLFormBase* child) override;

    void onEnter() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

private:
    void createUI() override;
    /// That of the book; without one, the server is left to judge.
    uint32_t stamina() const;
    void chooseRuns(int runs);
    void updateButton() const;
    void openSelectMercenaryUI();
    void openSelectNum();
    void start();
    void send();

    int runs_ = 0;
    uint64_t mercenaryId_ = 0;
};

/// Asks for a number of runs, and holds their cost against the player's stamina.
class UnderCitySelectNum : public MenuController, public vl::IMEListener {
public:
    static UnderCitySelectNum* createUnderCitySelectNum(UnderCitySelectNumListener* listener,
                                                        UnderCityDetailNetMsg* detail);

    bool initWith(UnderCitySelectNumListener* listener, UnderCityDetailNetMsg* detail);
    /// Reports a number other than 0, and closes.
    void setNum(uint8_t runs);

    void attachWithIME(vl::UICompoment*) override {}
    void detachWithIME(vl::UICompoment*) override;
    /// A window laid over it, as the stamina's top-up, may have changed the stamina.
    void childRemoved(ui::VLFormBase* child) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

private:
    void showRuns(int runs);

    engine::Weak<UnderCitySelectNumListener> listener_;
    engine::Ref<UnderCityDetailNetMsg> detail_;
    int runs_ = 0;
    /// Both are 0 until the server has told the stamina.
    uint32_t stamina_ = 0;
    uint32_t cost_ = 0;
};

}  // namespace velora
