#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "ui/lists/RecycledRows.h"

namespace engine {
class Sprite;
}
namespace ui {
class SimpleAnimat;
}  // namespace ui
namespace vl {
class UIScrollView;
}

namespace velora {

/// The book of dungeons: a chapter's list on one page and, slid in beside it, the detail of one dungeon. It shows
/// nothing until the first list has come. A "quality" is a difficulty, and "power" is stamina.
class UnderCityMainUI : public MenuController {
public:
    static UnderCityMainUI* createUnderCityMainUI();
    /// Opens the detail of an entry of a chapter at once.
    static UnderCityMainUI* openUnderCity(uint8_t quality, int chapter, int entry);

    ~UnderCityMainUI() override;

    // The list
    void getNetData();
    void setQualityUI(uint8_t quality);
    /// That of the selected tab.
    uint8_t getCurrentQuality() const;
    UnderCityListNetMsg* getCurrentList() const;
    /// Rich text that says what opens a dungeon; may be empty.
    static std::string getUnlockInfo(const UnderCityChapterItemData& item, uint8_t quality, bool forList);

    // The detail, and what its child windows report: UnderCityDetailPage.cpp
    void getDetail(uint32_t id, uint8_t quality);
    void changeTicketNum(uint8_t runs);
    void setMopUpInfo(uint32_t id, float seconds);
    void netGetPower();
    void doFinishMopUp();
    uint32_t getMopUpFee() const;
    uint32_t getPower() const { return power_->getCurrentPower(); }

    void update(float seconds) override;
    void appearDone(UIAppear*) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    /// `name` is the index of an entry of the shown chapter.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    struct Bookmark {
        uint8_t quality;
        int chapter;
        int entry;
    };

    static UnderCityMainUI* createAt(std::optional<Bookmark> bookmark);

    void onList(UnderCityListNetMsg& list);
    void createUI(UnderCityListNetMsg& list);
    bool buildBook(uint8_t quality);
    void updateLabelButton(uint8_t quality) const;
    void chooseTab(uint8_t quality);
    void close();

    /// Empty outside the current list's chapters.
    std::span<UnderCityChapterItemData> shownEntries() const;
    vl::UIScrollView* entryList() const;
    /// Null unless the entry is in view.
    engine::Node* entryNode(int index) const;
    /// Lays out the rows of the list, each holding a line of entries.
    void setUpLines();
    engine::Node* makeLine(int line);
    void fillLine(engine::Node& line, int index);
    void createListUI();
    /// The difficulty asked for went unanswered: its tab goes back to the one whose dungeons are listed.
    void backToShownQuality();
    void setListItemData(engine::Node* entry, const UnderCityChapterItemData& item) const;
    static void updateMopUpTxt(engine::Node* entry, const UnderCityChapterItemData& item);
    void updateMopUpTxtInList() const;
    void sectionDetail(int index);
    void updateButton() const;
    void updatePageTxt() const;

    void turnChapter(bool forward);
    ui::SimpleAnimat* addBookEffect(int zOrder) const;
    bool doBookEffect(bool forward);
    void bookPageEffectFinish(engine::Node* effect);
    void countListsDown(float seconds);

    void onDetailTouched(const std::string& name, const vl::UICompoment& touched);
    bool hasTickets() const;
    void openEntry(engine::Point from);
    void openMopUp(engine::Point from);
    void openTopUp();
    void showChild(engine::Node* window);
    void reushStength(engine::Object*) { netGetPower(); }
    void onDetail(UnderCityDetailNetMsg& detail);
    void onMopUpFinished(const UnderCityFinishMopUpNetMsg& reply);
    void toDetailPage();
    void toListPage();
    void slideTo(float x);
    void moveCameraFinish();
    void createDetailUI() const;
    void updateMopUpButton() const;
    void updateMopUpTxtInDetail() const;
    void updateTicketInfo() const;
    void updatePowerTxt() const;
    void updateRecoverPowerTxt() const;
    void countDetailDown(float seconds);

    std::map<uint8_t, engine::Ref<UnderCityListNetMsg>> lists_;
    engine::Ref<UnderCityDetailNetMsg> detail_;
    engine::Ref<UnderCityPowerNetMsg> power_ = engine::makeRef<UnderCityPowerNetMsg>();
    std::optional<Bookmark> bookmark_;
    std::unique_ptr<ui::RecycledRows> lines_;
    /// The nodes of each entry of a line that carry its index, renumbered as the line is shown for other entries.
    ui::RowTags entryTags_;
    /// What an entry's unlock text shows where it has none, as the template has it.
    std::string noUnlockText_;
    engine::Weak<ui::SimpleAnimat> restingBook_;
    engine::Weak<engine::Sprite> flash_;
    int chapter_ = 0;
    /// The page turns under way: negative forward, positive backward.
    int turns_ = 0;
    /// The last one that was accepted.
    uint8_t quality_ = 0;
    /// That of the dungeons listed.
    uint8_t shownQuality_ = 0;
    AskedChoice<uint8_t> askedQuality_{[this] { backToShownQuality(); }};
    bool showsDetail_ = false;
    bool sliding_ = false;
};

}  // namespace velora
