#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemData.h"

namespace engine {
class Label;
}
namespace vl {
class IniSimpleToolA;
class UIScrollView;
}  // namespace vl

namespace velora {

class DetailSection;
class ItemDataAndItemDetail;
class ItemDetaiFuction;
class Packsack;

/// The popup that tells all about one item: a title, the sections that suit its type, and the buttons that its source
/// asks for. It fetches a detail that is missing, and shows nothing until then. The caller adds it to a window:
///
///     addComponent(ItemDetail::create(new VipItemDetailNetMsg(templateId)));
class ItemDetail : public MenuController, public ui::ActionListener {
public:
    /// To the left and right it stands beside another window, whose touches it lets through.
    enum Alignment : int32_t { kAlignModal = 0, kAlignLeft = 1, kAlignMiddle = 2, kAlignRight = 3 };
    enum tECompareType : int32_t { kCompareTotal, kCompareStrengthening, kCompareExtra, kCompareAttribute };

    // The source, which is only watched, may be null. The start of `linkBtn` ("fb", "npc" or "braveShop") chooses
    // the links that get a button.
    static ItemDetail* create(Packsack* grid, ItemDataAndItemDetail* entry, ItemDetailFunctionSource* source,
                              const std::string& linkBtn = {});
    /// A message without a detail is sent, and so taken over as by `sendNetMsg`.
    static ItemDetail* create(ItemDetailTempNetMsg* message, ItemDetailFunctionSource* source = nullptr,
                              const std::string& linkBtn = {});

    explicit ItemDetail(std::string linkBtn);
    ~ItemDetail() override;
    using MenuController::init;
    bool init(Packsack* grid, ItemDataAndItemDetail* entry, ItemDetailFunctionSource* source);
    bool init(ItemDetailTempNetMsg* message, ItemDetailFunctionSource* source);

    ItemDetailTempNetMsg* getDetailData() const { return message_; }
    /// Null until it is known.
    PropItemDetailCommonData* getDetail() const { return message_ ? message_->getDetailData() : nullptr; }
    /// The warehouse keeper, store or mercenary of the grid that is bound to the item's.
    uint64_t getControlId() const { return controlId_; }
    ItemDetailFunctionSource* getButtonSource() const { return source_; }
    void setButtonSource(ItemDetailFunctionSource* source) { source_ = source; }
    const std::string& getLinkString() const { return linkString_; }
    void setLinkString(const std::string& link) { linkString_ = link; }
    virtual tEPacksackFrom getPackForm() const { return packForm_; }
    virtual void setPackForm(tEPacksackFrom from) { packForm_ = from; }
    void setAlignment(Alignment alignment);

    void requestNewNetMsg();
    /// Builds the content, or builds it again.
    void createDetailUI();
    /// By how much the item is better than the worn one; 0 when they are not compared.
    int compareWithRoleDetail(tECompareType type, uint32_t kind, int value) const;

    // The texts of the item configuration
    std::string getTextConfigString(const std::string& section, const std::string& key) const;
    std::string getValueText(int unused, uint32_t kind) const;
    std::string getBtnText(tEItemDetaiBtnType type) const;

    // Buttons: ItemDetailButtons.cpp
    tEItemDetaiBtnType getBtnType(const std::string& name);
    void resetBtnType(const std::string& name);
    ui::UEPButton* getButton(tEItemDetaiBtnType type) const;
    /// False when no button has that type.
    bool setButtonVisible(tEItemDetaiBtnType type, bool visible);
    /// Sets one button up. Null unless it has a use.
    ui::UEPButton* visibleBtn(const std::string& name);
    void btnClicked(tEItemDetaiBtnType) {}
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

    // Sections, which need the detail and the layout. Each is null when the item has nothing to show in it.
    // Of any item: ItemDetailContent.cpp
    virtual vl::UICompoment* createSimpleItem(float unused = 0);
    virtual vl::UICompoment* createBaseInfo();
    virtual vl::UICompoment* createEquipPower(uint32_t power, tECompareType type, const std::string& title);
    virtual vl::UICompoment* createAttribute();
    virtual vl::UICompoment* createStateEffect();
    virtual vl::UICompoment* createGemAttr();
    vl::UICompoment* createMagicAttr();
    virtual vl::UICompoment* createDescriptionAndCD();
    void updateNum();

    // Of particular kinds: ItemDetailKinds.cpp
    virtual vl::UICompoment* createPowerNow();
    void updatePower();
    vl::UICompoment* createBraveAndPVPInfo();
    vl::UICompoment* createGemMe();
    vl::UICompoment* createMagicScrollInfo();
    /// Fills the layout's own elements.
    void createMercenaryEquip();
    static bool isFullyGrown(const MercenaryEquipDetail& piece);

    // Those that the popup does not show: ItemDetailSpareSections.cpp
    virtual vl::UICompoment* createMarketInfo() { return nullptr; }
    virtual vl::UICompoment* createIconAndNum(int image, uint32_t number);
    virtual vl::UICompoment* createValue();
    virtual vl::UICompoment* createRefineAttr();
    virtual vl::UICompoment* createProSexLimit();
    /// What a recipe makes and takes. The detail reply never carries that block, so no screen shows this.
    vl::UICompoment* createMaterial();

    /// A whole-screen detail leaves by a touch beside its card. One beside another window has no way out of its own:
    /// it takes that window's close while it shows.
    std::vector<std::string> closeControls() const override;
    // These give the other window's close back as the detail starts to leave, so that one opened in its place takes
    // it at once.
    void setClosed() override;
    void setClosedNoAppear() override;

    void onReceived(NormalNetMsg* message) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onEnter() override;
    void appearDone(UIAppear* appear) override;
    void onExit() override;

private:
    static constexpr const char* kPanel = "tz1";
    static constexpr const char* kBackdrop = "totalcontainers";
    static constexpr const char* kMainButton = "but1";
    /// Mercenary equipment of this type is only good for smelting.
    static constexpr uint32_t kSmeltMaterial = 99;

    /// Whom an item's requirements are held against.
    struct Viewer {
        uint32_t level;
        uint32_t profession;
        uint32_t sex;
    };
    static Viewer hero();
    static GameMarkup inQualityColor(const GameMarkup& markup, int fontSize, int quality);

    void takeMercenary();
    void findWornCounterpart(const Packsack& grid, uint8_t part);
    bool buildFrame();
    void fillSections();
    void setModal(bool modal);
    /// Placed beside another window, whose touches it lets through.
    bool standsBeside() const;
    void movePanel(Alignment alignment);
    void disableOtherClose();
    void enableOtherClose();
    void disabledEntry(engine::Node* node);

    bool dressButton(const std::string& name, ui::UEPButton& button, tEItemDetaiBtnType type) const;
    bool offerLink(ui::UEPButton& button);

    float sectionWidth() const;
    bool isEquipment() const { return getDetail()->itemType == kItemEquipment; }
    std::string describe(int key) const { return getTextConfigString("des_text", std::to_string(key)); }
    std::string kindName() const;
    /// The name that lists give a kind of attribute, which may be that of another.
    std::string listedName(uint32_t kind) const;
    std::string percentSign(uint32_t kind) const;
    std::string attributeLine(const ITEM_ATRRIBUTE& attribute) const;
    std::string holeText(const ITEM_HOLE& hole) const;
    int getRefineAttrOffet(uint32_t kind) const;
    void checkHasDesLinkBtn(const std::vector<std::string>& links);
    vl::UICompoment* withBonuses(DetailSection& section) const;
    void showMercenaryTitle(const MercenaryEquipDetail& piece);
    void showSmeltProgress(const MercenaryEquipDetail& piece) const;
    void showSmeltEffects(const MercenaryEquipDetail& piece);

    const vl::IniSimpleToolA* config_;
    engine::Ref<ItemDetailTempNetMsg> message_;
    engine::Ref<ItemDetailTempNetMsg> wornMessage_;
    engine::Ref<ItemDetaiFuction> actions_;
    engine::Weak<ItemDetailFunctionSource> source_;
    vl::UIScrollView* list_ = nullptr;
    std::map<std::string, tEItemDetaiBtnType> buttonTypes_;
    std::string linkBtn_;
    std::string linkString_;
    uint64_t controlId_ = 0;
    /// Of the mercenary who is to wear the item; a level of 0 stands for the hero.
    uint32_t mercenaryLevel_ = 0;
    uint32_t mercenaryPro_ = 0;
    uint32_t mercenaryEquipType_ = 0;
    tEPacksackFrom packForm_ = kPacksackFromOwnWindow;
    Alignment pendingAlignment_ = kAlignModal;
    engine::Size panelSize_;
    float panelHomeX_ = 0;
    float buttonMargin_ = 0;
    bool compares_ = false;
    bool holdsOtherClose_ = false;
};

}  // namespace velora
