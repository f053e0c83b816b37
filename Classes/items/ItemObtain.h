#pragma once

#include <array>
#include <optional>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "ui/Callback.h"

namespace velora {

/// Strength, skill, speed and endurance.
using OBTAIN_ATTRIBUTE_DATA = std::array<uint32_t, 4>;

/// The passing notice of a gain. Those of items stack in up to five rows; of titles and achievements the newest five
/// show; those of diamonds and runes slide by.
class ItemObtain : public MenuController,
                   public ui::ActionListener,
                   public ItemDetailFunctionSource,
                   public WaitingListener {
public:
    enum Type : int16_t {
        kDiamonds = 2,
        kItem = 3,
        kFashion = 4,
        kMount = 5,
        kAchievement = 6,
        kTitle = 7,
        kRuneAttributes = 9,
        kRunePiece = 10,
        kOtherRunePiece = 11,
        kRune = 12,
    };

    /// Null for an unknown type, and while five items are shown. `delay` holds only for those that slide.
    /// `onTouched` hears of a touch on the notice's body.
    static ItemObtain* creat(int type, int icon, int count, const std::string& name, int quality, float delay,
                             ui::Callback<engine::Node> onTouched = nullptr);
    bool passesOverWindows() const override { return true; }
    /// The notices of one type of item that are on screen. Hidden ones are closed.
    static int getItemCount(int type);

    ~ItemObtain() override;
    bool initWith(int type, int icon, int count, const std::string& name, int quality, float delay,
                  ui::Callback<engine::Node> onTouched);

    /// Makes a tap on the item's cell open the detail of that template.
    void setTempID(unsigned id);
    void setEquipType(uint8_t itemType) { equipType_ = itemType; }
    /// The tab and the entry that a touch opens.
    void setAchieveData(unsigned tab, unsigned entry) { achievement_ = {tab, entry}; }
    void setAttribute(const OBTAIN_ATTRIBUTE_DATA& gains) const;
    virtual void setClosedEvent() { setClosed(); }

    void onEnter() override;
    void update(float) override { exitDialogue(); }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent*) override;
    void onReceived(NormalNetMsg* message) override;
    void overTimeResult(int) override { canClose_ = true; }
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg*) override;

private:
    static int countItems() { return getItemCount(kItem) + getItemCount(kFashion) + getItemCount(kMount); }
    /// The first free row, from 1; row 1 again when all are taken.
    static int getPosCount();

    bool isItem() const { return type_ >= kItem && type_ <= kMount; }
    bool bodyTakesTouches() const { return onTouched_ || type_ == kMount || type_ == kAchievement || type_ == kTitle; }
    void showItem(int icon, int count, const std::string& name, int quality);
    void showTitle(const std::string& name) const;
    void showRune(int icon, const std::string& name) const;
    ui::UEPCanvas* body() const { return getUECanvas("totalcontainers"); }
    /// Centred, with its top that far above the screen's lower edge.
    engine::Point placeAt(float height) const;

    bool joinStack();
    void keepClear();
    void delayProcessItem();
    void removeItem();
    void leaveStack();
    void delayProcess();
    void actionEnd();
    void addSweepOfLight() const;
    void exitDialogue();

    ui::Callback<engine::Node> onTouched_;
    std::pair<unsigned, unsigned> achievement_;
    int type_ = 0;
    /// 0 while it holds none.
    int row_ = 0;
    uint8_t equipType_ = 0;
    /// False while the item's detail is on its way.
    bool canClose_ = true;
    /// Whether a touch on the body does something, which it does once when the owner hears of it.
    bool bodyActs_ = false;
    /// How far above the screen's lower edge its row of the stack has its top; none for a notice that slides by.
    std::optional<float> stackHeight_;
};

}  // namespace velora
