/*
 * Opens a small picker on a real layout and checks how a list of entries becomes rows: how many,
 * where they stand, and where the return button goes. The picker supplies the list and notes each
 * call that fills a row, so the tests see both the calls and the nodes that result. Positions are
 * compared with those of the row template, measured from a picker without a list, so the tests do
 * not depend on the numbers in the layout.
 */
#include "Classes/items/SelectItemBaseUI.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "fuben/ui_fb_kuang_fujian1.gui.xml";

/// A picker that notes which row was filled with which entry.
class Picker : public SelectItemBaseUI {
public:
    Picker(SelectItemList* list, bool returnButtonInList) : SelectItemBaseUI(returnButtonInList), list_(list) {}

    static Picker* create(SelectItemList* list, bool returnButtonInList = true) {
        // The layout is loaded after the constructor has finished, so that virtual calls made from
        // it reach the overrides of this class.
        return engine::initialised(new Picker(list, returnButtonInList),
                                   [](Picker* picker) { return picker->createUI(kLayout, "xzwk", "xznk", "1"); });
    }

    SelectItemList* getSelectItemList() override { return list_; }
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override {
        // The tag of a row is its index in the list, which is how the tests tell the rows apart.
        filled.emplace_back(row->getTag(), entry);
    }

    // The base class offers these to its subclasses; they are passed on here for the tests to
    // read.
    ui::UEPFileNode* row(int index) const { return getRow(index); }
    const ui::UEPFileNode* pattern() const { return getRowTemplate(); }
    engine::Point back() const { return getUEButton("fha")->getPosition(); }
    bool backShown() const { return getUEButton("fha")->isVisible(); }

    std::vector<std::pair<int, SelectItemData*>> filled;

private:
    // Not owned, and may be null, which stands for a picker without a list.
    SelectItemList* list_;
};

/// A list whose own notion of the entries that count leaves out the last one.
class ListWithoutItsLast : public SelectItemList {
public:
    std::vector<SelectItemData*> getEffectiveItemList() const override {
        std::vector<SelectItemData*> entries = SelectItemList::getEffectiveItemList();
        // Needs at least one entry, since pop_back on an empty vector is undefined; the test that
        // uses this adds three first.
        entries.pop_back();
        return entries;
    }
};

class SelectItemBaseUITest : public rig::GameTest {
protected:
    SelectItemData* add(SelectItemList& list) {
        // The fixture keeps a reference of its own, so the pointers handed out stay valid whatever
        // the list does with the entry.
        entries_.push_back(engine::makeRef<SelectItemData>());
        list.addSelectItemData(entries_.back().get());
        return entries_.back().get();
    }

    /// Where the layout puts the row template and how tall it is.
    std::pair<engine::Point, float> templateRow() {
        // Without a list no row moves the template from where the layout put it.
        Picker* empty = open(Picker::create(nullptr));
        const ui::UEPFileNode* row = empty->pattern();
        // Copied out before the picker closes, because the row goes with it. Settling lets the
        // close finish, so that the test's own picker stands alone.
        const std::pair place(row->getPosition(), row->getContentSize().height);
        empty->setClosed();
        settle();
        return place;
    }

    std::vector<engine::Ref<SelectItemData>> entries_;
};

TEST_F(SelectItemBaseUITest, RowsFollowTheTemplateOneHeightApartWithTheReturnButtonAfterTheLast) {
    const auto [origin, height] = templateRow();
    SelectItemList list;
    std::vector<SelectItemData*> entries;
    for (int i = 0; i < 3; ++i) {
        entries.push_back(add(list));
    }
    Picker* picker = open(Picker::create(&list));

    EXPECT_EQ(picker->filled,
              (std::vector<std::pair<int, SelectItemData*>>{{0, entries[0]}, {1, entries[1]}, {2, entries[2]}}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(picker->row(i), nullptr) << i;
        EXPECT_TRUE(picker->row(i)->isVisible()) << i;
        // Row 0 takes the place of the template, row 1 stands one height below, and so on; with
        // three rows the return button comes at three heights.
        EXPECT_EQ(picker->row(i)->getPosition(), origin + engine::Point(0, height * static_cast<float>(i))) << i;
    }
    EXPECT_TRUE(picker->backShown());
    EXPECT_EQ(picker->back(), origin + engine::Point(0, height * 3));

    // The name is read as a row index and leads to a button in that row. Text that is no number
    // and an index past the last row both give null.
    EXPECT_EQ(picker->getPlayerHelpNode("2"), picker->row(2)->getUEButton("nk"));
    EXPECT_EQ(picker->getPlayerHelpNode("x"), nullptr);
    EXPECT_EQ(picker->getPlayerHelpNode("3"), nullptr);

    picker->setFixBtnPosition(0, 10);
    EXPECT_EQ(picker->back(), origin + engine::Point(0, height * 3 + 10));

    // The list is read again: the new entry gets a row, and the return button moves below it.
    entries.push_back(add(list));
    // Cleared so that only the calls of the refresh are counted: it fills all four rows again, not
    // just the new one.
    picker->filled.clear();
    picker->refreshALL();
    EXPECT_EQ(picker->filled, (std::vector<std::pair<int, SelectItemData*>>{
                                  {0, entries[0]}, {1, entries[1]}, {2, entries[2]}, {3, entries[3]}}));
    // The extra 10 set above is gone, since a refresh places the button anew from the number of
    // rows.
    EXPECT_EQ(picker->back(), origin + engine::Point(0, height * 4));
}

TEST_F(SelectItemBaseUITest, WithoutEntriesTheTemplateHidesAndTheReturnButtonTakesItsPlace) {
    const engine::Point origin = templateRow().first;
    SelectItemList list;
    // An empty list and no list at all must look the same.
    for (SelectItemList* shown : {&list, static_cast<SelectItemList*>(nullptr)}) {
        Picker* picker = open(Picker::create(shown));
        EXPECT_TRUE(picker->filled.empty());
        EXPECT_EQ(picker->row(0), nullptr);
        EXPECT_FALSE(picker->pattern()->isVisible());
        EXPECT_EQ(picker->back(), origin);
        EXPECT_EQ(picker->getPlayerHelpNode("0"), nullptr);  // a guide points at no hidden row
        picker->setClosed();
        settle();
    }
}

TEST_F(SelectItemBaseUITest, AReturnButtonOutsideTheListIsHiddenAndStaysPut) {
    SelectItemList list;
    add(list);
    Picker* picker = open(Picker::create(&list, false));
    EXPECT_FALSE(picker->backShown());
    const engine::Point before = picker->back();
    // With the button outside the list, a call that would otherwise shift it has no effect.
    picker->setFixBtnPosition(0, 10);
    EXPECT_EQ(picker->back(), before);
}

TEST_F(SelectItemBaseUITest, EveryEntryOfTheListGetsARowWhateverTheListCountsAsEffective) {
    ListWithoutItsLast list;
    for (int i = 0; i < 3; ++i) {
        add(list);
    }
    Picker* picker = open(Picker::create(&list));
    // The list itself reports only two of its three entries as effective, so a third row shows
    // that the picker does not go by that count.
    EXPECT_EQ(picker->getVItemList().size(), 3u);
    EXPECT_EQ(picker->filled.size(), 3u);
    EXPECT_NE(picker->row(2), nullptr);
}

}  // namespace
}  // namespace velora
