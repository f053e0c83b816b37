/*
 * Runs the book of dungeons, whose lists are fetched one difficulty at a time and kept in lists_.
 * A reply goes from onReceived to onList, which stores it, and on to createUI, which builds the
 * book on the first list and then fills its recycled lines. A change of difficulty or chapter
 * starts a page turn, and the list is drawn anew when the last turn under way ends. Meanwhile
 * quality_, the accepted difficulty, can run ahead of shownQuality_, the listed one. The frame
 * update counts the mop-up times of the stored lists down.
 */
#include "Classes/dungeons/UnderCityMainUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/items/ItemArt.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kLayout = "fuben/ui_fb_kuang.gui.xml";
constexpr const char* kEntry = "1";
constexpr const char* kEntryButton = "fnk";
constexpr const char* kListBackground = "left_bg";
constexpr float kRowGap = 25;
constexpr int kEntriesALine = 2;
/// Of the picture on an entry's button; no entry has it.
constexpr int kPictureTag = -1;
/// Of a place in the last line that no entry fills.
constexpr int kNoEntry = -2;
constexpr float kBookMemoryLevel = 90;

struct Difficulty {
    const char* tab;
    const char* mark;
    int leastLevel;
    TextId refusal;
};
// The place in the table is the quality itself, so the order must stay and kHardest must name the
// last place. At level 30 the first two are open and the third, from level 90, is refused.
constexpr Difficulty kDifficulties[] = {
    {"hnd1", "hw1", 0, {}}, {"hnd2", "hw2", 25, dungeon::text(642)}, {"hnd3", "hw3", 90, dungeon::text(643)}};
constexpr uint8_t kHardest = 2;

constexpr TextId kOpensAfter = dungeon::text(607);
/// Plus a quality above 0.
constexpr TextId kEasierDifficulty = dungeon::text(618);
constexpr TextId kLevelInList = dungeon::text(624);
constexpr MarkupTextId kLevelWarning{TextTable::UnderCity, 639};

int playerLevel() {
    return hud::hero() ? hud::hero()->getLevel() : hud::record().getLevel();
}

// Goes back from the last chapter to one with an unlocked entry. With five chapters of which the
// first three hold unlocked entries, the result is 2; with none unlocked, or no chapters at all,
// it is 0.
int lastOpenChapter(const UnderCityListNetMsg& list) {
    const auto& chapters = list.getChapterList();
    int index = static_cast<int>(chapters.size()) - 1;
    while (index > 0 &&
           std::ranges::none_of(chapters[index].getChapterItemList(), &UnderCityChapterItemData::getUnLock)) {
        --index;
    }
    return std::max(index, 0);
}

void setWorldVisible(bool visible) {
    if (GameWorld* world = GameWorld::current()) {
        world->setVisible(visible);
    }
}

}  // namespace

UnderCityMainUI* UnderCityMainUI::createUnderCityMainUI() {
    return createAt(std::nullopt);
}

UnderCityMainUI* UnderCityMainUI::openUnderCity(uint8_t quality, int chapter, int entry) {
    return createAt(Bookmark{quality, chapter, entry});
}

UnderCityMainUI* UnderCityMainUI::createAt(std::optional<Bookmark> bookmark) {
    auto* window = engine::make<UnderCityMainUI>();
    window->setTag(dungeon::kFunctionIndex);
    window->bookmark_ = bookmark;
    window->getNetData();
    return window;
}

UnderCityMainUI::~UnderCityMainUI() {
    if (getSurface() && MainController::userData) {
        MainController::userData->setUnderCityQuality(static_cast<int8_t>(getCurrentQuality()));
        // The black backing shows that the world was hidden, which must be undone even when the
        // window goes without close.
        if (getSurface()->getIsBackBlack()) {
            setWorldVisible(true);
        }
    }
}

void UnderCityMainUI::getNetData() {
    // Set before setQualityUI, which then sees no change and goes straight to the request; there
    // is no book yet to turn a page of.
    quality_ = bookmark_ ? bookmark_->quality : static_cast<uint8_t>(hud::record().getUnderCityQuality());
    setQualityUI(quality_);
    netGetPower();
}

uint8_t UnderCityMainUI::getCurrentQuality() const {
    const auto* selected =
        std::ranges::find_if(kDifficulties, [this](const Difficulty& one) { return isChecked(one.tab); });
    return selected != std::end(kDifficulties) ? static_cast<uint8_t>(selected - kDifficulties) : 0;
}

UnderCityListNetMsg* UnderCityMainUI::getCurrentList() const {
    const auto found = lists_.find(getCurrentQuality());
    return found != lists_.end() ? found->second.get() : nullptr;
}

void UnderCityMainUI::setQualityUI(uint8_t quality) {
    // A new difficulty needs its page turn. If that is refused, because turns the other way are
    // still under way, the touched tab goes back to the accepted one and nothing is requested.
    if (quality != quality_ && !doBookEffect(quality > quality_)) {
        updateLabelButton(quality_);
        return;
    }
    quality_ = quality;
    if (const auto cached = lists_.find(quality); cached != lists_.end()) {
        // An earlier request may still be out; it no longer decides what is shown, so its silence
        // must not move the tab back.
        askedQuality_.answered();
        createUI(*cached->second);
    } else {
        auto* asked = new UnderCityListNetMsg(quality);
        request(asked);
        askedQuality_.ask(quality, asked);
    }
}

void UnderCityMainUI::backToShownQuality() {
    if (!getSurface() || !lists_.contains(shownQuality_)) {
        return;  // nothing listed yet, and the window closes for want of its list
    }
    // quality_ took the new value when the request went out, so it has to be put back too, or the
    // next touch on that tab would count as no change. The tab is set before createListUI, which
    // reads the quality from it.
    quality_ = shownQuality_;
    updateLabelButton(quality_);
    createListUI();
}

void UnderCityMainUI::onReceived(NormalNetMsg* message) {
    if (auto* list = message->as<UnderCityListNetMsg>()) {
        list->succeeded() ? onList(*list) : close();
    } else if (auto* detail = message->as<UnderCityDetailNetMsg>(); detail && detail->succeeded()) {
        // Only a detail that came is shown: a refused one holds nothing but the dungeon asked for, whose page would
        // offer it with no mission, tickets or costs. The list stays, and the next touch asks again.
        onDetail(*detail);
    } else if (const auto* finished = message->as<UnderCityFinishMopUpNetMsg>()) {
        onMopUpFinished(*finished);
    } else if (message->as<UnderCityPowerNetMsg>()) {
        updatePowerTxt();
        updateRecoverPowerTxt();
    }
}

void UnderCityMainUI::onList(UnderCityListNetMsg& list) {
    // A late answer for another difficulty must not end the wait for the one asked last.
    if (askedQuality_.asked() == list.getQuality()) {
        askedQuality_.answered();
    }
    // The chapter is picked on the first list alone: the bookmark's, or the furthest one that is
    // open. Later lists find chapter_ as the player's choice left it.
    if (lists_.empty()) {
        chapter_ = bookmark_ && list.getMaxNum() > 0 ? bookmark_->chapter : lastOpenChapter(list);
    }
    lists_[list.getQuality()] = &list;
    createUI(list);
}

void UnderCityMainUI::createUI(UnderCityListNetMsg& list) {
    if (!getSurface() && !buildBook(list.getQuality())) {
        setClosed();
        return;
    }
    // The player may have chosen another tab while this list was on its way; it then stays in
    // lists_ undrawn.
    if (getCurrentQuality() == list.getQuality()) {
        createListUI();
    }
    // Taken out as it is used, so later lists do not open the bookmarked entry again.
    if (const auto bookmark = std::exchange(bookmark_, std::nullopt)) {
        sectionDetail(bookmark->entry);
    }
}

bool UnderCityMainUI::buildBook(uint8_t quality) {
    if (!loadLayout(kLayout)) {
        return false;
    }
    ui::UEPToggleButton::mutexCheckedState(getUEToggleButton("hnd1"), getUEToggleButton("hnd2"),
                                           getUEToggleButton("hnd3"));
    updateLabelButton(quality);
    setShown("right_kuang", false);
    setUpLines();

    // Waits hidden over the book until bookPageEffectFinish plays it, and hides itself when it has
    // run.
    if ((restingBook_ = addBookEffect(1))) {
        restingBook_->setAnimateWithIndex(1);
        restingBook_->mBlendMode = vl::BLEND_ADDITIVE;
        restingBook_->setVisible(false);
        restingBook_->setEndFrameCallback([](ui::SimpleAnimat* book) { book->setVisible(false); });
    }
    if ((flash_ = hud::showPicture(getUENode("ef"), "ui_edit/res/big_picture/fb1.png", 1))) {
        flash_->setOpacity(0);
    }
    scheduleUpdate();
    appearWith(
        UIAppear::createRightLeftAnimation(getSurface(), this, UIAppear::kUsualSeconds, UIAppear::kUsualSeconds));
    moveCameraFinish();
    return true;
}

void UnderCityMainUI::appearDone(UIAppear*) {
    // The world is hidden at the design size with no view offset, or where isDirectinalViewPt says
    // so. The black backing doubles as the record of this, by which close and the destructor know
    // to show the world again.
    const bool isDesignSize = engine::Director::instance().getViewPosition() == engine::Point() &&
                              ui::UEEditDecode::getRealUsedScreenSize() == engine::Size(960, 640);
    if (isDesignSize || ui::UEEditDecode::isDirectinalViewPt()) {
        getSurface()->setBackBlack(true);
        setWorldVisible(false);
    }
}

void UnderCityMainUI::close() {
    if (getSurface() && getSurface()->getIsBackBlack()) {
        setWorldVisible(true);
    }
    setClosed();
    engine::NotificationCenter::instance().removeObserver(this, dungeon::kStaminaBought);
}

void UnderCityMainUI::updateLabelButton(uint8_t quality) const {
    for (uint8_t index = 0; index <= kHardest; ++index) {
        setChecked(kDifficulties[index].tab, index == quality);
    }
}

void UnderCityMainUI::chooseTab(uint8_t quality) {
    if (playerLevel() < kDifficulties[quality].leastLevel) {
        updateLabelButton(quality_);
        warnAbout(*this, kDifficulties[quality].refusal);
        return;
    }
    // The hardest difficulty keeps the open chapter, the others begin at the first. If it has
    // fewer chapters than that, shownEntries is empty and the title blank.
    if (quality != kHardest) {
        chapter_ = 0;
    }
    setQualityUI(quality);
}

void UnderCityMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    const auto* tab = std::ranges::find(kDifficulties, name, &Difficulty::tab);
    // Tested before the slide, so that the cross works even while a page slides; other touches are
    // dropped until it ends. On the detail page the cross leads back to the list, not out of the
    // book.
    if (name == "close") {
        showsDetail_ ? toListPage() : close();
    } else if (sliding_) {
        return;
    } else if (name == "left" || name == "right") {
        turnChapter(name == "right");
    } else if (name == kEntryButton) {
        sectionDetail(touched->getTag());
    } else if (tab != std::end(kDifficulties)) {
        chooseTab(static_cast<uint8_t>(tab - kDifficulties));
    } else {
        onDetailTouched(name, *touched);
    }
}

std::span<UnderCityChapterItemData> UnderCityMainUI::shownEntries() const {
    UnderCityListNetMsg* list = getCurrentList();
    if (!list || chapter_ < 0 || chapter_ >= list->getMaxNum()) {
        return {};
    }
    return list->getChapterList()[chapter_].getChapterItemList();
}

vl::UIScrollView* UnderCityMainUI::entryList() const {
    const ui::UEPScrollPan* pane = getUEScrollPan("xnk");
    return pane ? pane->getUIScrollView() : nullptr;
}

engine::Node* UnderCityMainUI::entryNode(int index) const {
    engine::Node* line = lines_ && index >= 0 ? lines_->rowAt(index / kEntriesALine) : nullptr;
    return line ? line->getChildByTag(index) : nullptr;
}

void UnderCityMainUI::setUpLines() {
    vl::UIScrollView* view = entryList();
    if (!view) {
        return;
    }
    // Read before the list is emptied, as the template may go with it. Unlocked entries get this
    // text back in setListItemData.
    noUnlockText_ = ui::Descendants(getUENode(kEntry)).getText("tswz");
    // The template may lie in the list, which holds only the lines.
    view->removeAllComponent();
    lines_ = std::make_unique<ui::RecycledRows>(
        view, engine::Point(), [this](int line) { return makeLine(line); },
        [this](engine::Node& line, int index) { fillLine(line, index); });
}

engine::Node* UnderCityMainUI::makeLine(int line) {
    const vl::UIScrollView* view = entryList();
    engine::Node* row = view ? engine::Node::create() : nullptr;
    for (int column = 0; row && column < kEntriesALine; ++column) {
        engine::Node* entry = copyTemplate(kEntry, line * kEntriesALine + column);
        if (!entry) {
            return nullptr;
        }
        entryTags_.keep(*entry);
        const engine::Size size = entry->getContentSize();
        // Spreads the spare width evenly: a list 600 wide with entries 250 wide leaves a gap of
        // 50, so the columns stand at 25 and 325 with 25 free at either side.
        const float gap = (view->getContentSize().width - kEntriesALine * size.width) / kEntriesALine;
        entry->setPosition(gap / 2 + static_cast<float>(column) * (size.width + gap), 0);
        entry->setVisible(true);
        row->addChild(entry);
        row->setContentSize({view->getContentSize().width, size.height + kRowGap});
    }
    if (row) {
        row->setTag(line);
    }
    return row;
}

void UnderCityMainUI::fillLine(engine::Node& line, int index) {
    const std::span entries = shownEntries();
    const auto& places = line.getChildren();
    for (int column = 0; column < std::ssize(places); ++column) {
        engine::Node& place = *places[static_cast<size_t>(column)];
        const int entry = index * kEntriesALine + column;
        const bool filled = entry < std::ssize(entries);
        // A line shown before for other entries carries their tags, but what the last fill added keeps its own.
        entryTags_.retag(place, filled ? entry : kNoEntry);
        place.setVisible(filled);
        if (filled) {
            setListItemData(&place, entries[static_cast<size_t>(entry)]);
            updateMopUpTxt(&place, entries[static_cast<size_t>(entry)]);
        }
    }
}

engine::Node* UnderCityMainUI::getPlayerHelpNode(const std::string& name) {
    int index = 0;
    return vl::stringToInt(name, index) ? ui::Descendants(entryNode(index)).getUENode(kEntryButton) : nullptr;
}

void UnderCityMainUI::createListUI() {
    updateButton();
    updatePageTxt();
    vl::UIScrollView* view = entryList();
    if (!view || !lines_ || !getCurrentList()) {
        return;
    }
    shownQuality_ = getCurrentQuality();
    for (uint8_t index = 0; index <= kHardest; ++index) {
        setShown(kDifficulties[index].mark, index == getCurrentQuality());
    }
    setShown(kEntry, false);
    if (chapter_ < getCurrentList()->getMaxNum()) {
        setPicture("title", vl::stringFormat("big_picture/fb_map/fbzs_{0%d}.png", chapter_ + 1));
    } else {
        setText("title", "");
    }
    // Emptied first, so that the rows are filled once, at the top of the list.
    lines_->setCount(0);
    view->lookAt(0, 0, false);
    const auto count = static_cast<int>(shownEntries().size());
    // Rounded up: five entries take three lines, none take none.
    lines_->setCount((count + kEntriesALine - 1) / kEntriesALine);
}

void UnderCityMainUI::setListItemData(engine::Node* entry, const UnderCityChapterItemData& item) const {
    const ui::Descendants names(entry);
    // The entry may have been shown for another, whose picture, unlock text and grade it still holds.
    if (engine::Node* button = names.getUENode(kEntryButton)) {
        button->removeChildByTag(kPictureTag);
        hud::showPicture(button, vl::stringFormat("dungeon/{0%d}.png", item.getIcon()), kPictureTag);
    }
    names.setText("fbmz", item.getName());
    names.setText("tswz", item.getUnLock() ? noUnlockText_ : getUnlockInfo(item, getCurrentQuality(), true));
    // Grade 1 has its own picture, 2, while higher grades count on from 41: grade 2 gives 43 and
    // grade 3 gives 44.
    if (const int grade = item.getScoreStage(); grade > 0) {
        dungeon::setFrame(names, "nd", itemart::kCaptionSet, grade == 1 ? 2 : 41 + grade);
    } else if (vl::UICompoment* box = names.getUENode("nd")) {
        box->setLayerRect(nullptr);
    }
}

std::string UnderCityMainUI::getUnlockInfo(const UnderCityChapterItemData& item, uint8_t quality, bool forList) {
    // A stated condition comes before the level. At quality 0 the entry's own text is used; above
    // it, that of an easier difficulty, so quality 2 takes the text two after kEasierDifficulty.
    if (!item.getUnlockInfo().empty() && quality <= kHardest) {
        return kOpensAfter.format(quality == 0 ? item.getUnlockInfo() : (kEasierDifficulty + quality).text());
    }
    if (item.getUnlockLv() <= playerLevel()) {
        return "";
    }
    return forList ? kLevelInList.format(item.getUnlockLv()) : kLevelWarning.format(item.getUnlockLv()).text();
}

void UnderCityMainUI::updateMopUpTxt(engine::Node* entry, const UnderCityChapterItemData& item) {
    const ui::Descendants names(entry);
    const bool running = item.getUnLock() && item.getMopUpTime() > 0;
    for (const char* label : {"sdz", "sy", "sysj"}) {
        names.setShown(label, running);
    }
    if (running) {
        names.setText("sysj", dungeon::clockText(item.getMopUpTime()));
    }
}

void UnderCityMainUI::updateMopUpTxtInList() const {
    const std::span entries = shownEntries();
    for (int index = 0; index < std::ssize(entries); ++index) {
        // Entries out of view have no node; fillLine writes their time when they scroll in.
        if (engine::Node* entry = entryNode(index)) {
            updateMopUpTxt(entry, entries[index]);
        }
    }
}

void UnderCityMainUI::sectionDetail(int index) {
    const std::span entries = shownEntries();
    if (index < 0 || index >= std::ssize(entries)) {
        return;
    }
    if (entries[index].getUnLock()) {
        getDetail(entries[index].getId(), getCurrentQuality());
    } else if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setXMLWarning(getUnlockInfo(entries[index], getCurrentQuality(), false));
    }
}

void UnderCityMainUI::updateButton() const {
    const UnderCityListNetMsg* list = getCurrentList();
    setShown("left", !showsDetail_ && chapter_ != 0);
    setShown("right", !showsDetail_ && list && chapter_ < list->getMaxNum() - 1);
}

void UnderCityMainUI::updatePageTxt() const {
    if (const UnderCityListNetMsg* list = getCurrentList()) {
        setText("ys", vl::stringFormat("{0%d}/{1%d}", chapter_ + 1, list->getMaxNum()));
    }
}

void UnderCityMainUI::turnChapter(bool forward) {
    const bool hasPage = forward ? getCurrentList() && chapter_ < getCurrentList()->getMaxNum() - 1 : chapter_ > 0;
    // doBookEffect stands last because it starts the turn, which must not happen without a page to
    // go to. The page number changes at once, the entries when the turning ends.
    if (!showsDetail_ && hasPage && doBookEffect(forward)) {
        chapter_ += forward ? 1 : -1;
        updatePageTxt();
    }
}

ui::SimpleAnimat* UnderCityMainUI::addBookEffect(int zOrder) const {
    engine::Node* book = getUENode("book");
    ui::SimpleAnimat* effect =
        book ? hud::createAnimation("vista2d/effect/book/output/effect.xml.bin", "effect") : nullptr;
    if (effect) {
        MyResourceManager::getInstance()->setResourceInfo(effect->getCellResource(), true, kBookMemoryLevel, 0, false);
        effect->setPosition(book->getContentSize().center());
        book->addChild(effect, zOrder);
    }
    return effect;
}

bool UnderCityMainUI::doBookEffect(bool forward) {
    // Turns one way may overlap, but one the other way is refused until they end.
    if (forward ? turns_ > 0 : turns_ < 0) {
        return false;
    }
    turns_ += forward ? -1 : 1;
    setShown(kListBackground, false);
    hud::setShown(restingBook_, false);
    // The count sets the layer: a second forward page gets 2 and lies above the first, a second
    // backward one gets -2 and lies below.
    if (ui::SimpleAnimat* page = addBookEffect(-turns_)) {
        page->setScale(2);
        page->setReversePlay(!forward);
        page->setEndFrameCallback(this, &UnderCityMainUI::bookPageEffectFinish);
        page->play(false);
    } else {
        // Even without a picture the turn ends by an action, not by a direct call: turnChapter
        // moves chapter_ after this method returns, and the list drawn at the end must see the new
        // one.
        runAction(engine::act::call([this] { bookPageEffectFinish(nullptr); }));
    }
    return true;
}

void UnderCityMainUI::bookPageEffectFinish(engine::Node* effect) {
    // Goes back towards 0, so of two forward turns the first to end leaves -1 and the second
    // redraws the list. Needs a turn under way: from 0 the count would go astray.
    turns_ += turns_ < 0 ? 1 : -1;
    if (turns_ == 0) {
        if (restingBook_) {
            restingBook_->setVisible(true);
            restingBook_->stop();
            restingBook_->play();
        }
        createListUI();
        setShown(kListBackground, true);
        if (flash_) {
            flash_->setOpacity(255);
            flash_->runAction(engine::act::fadeOut(0.3f));
        }
    }
    if (effect) {
        effect->removeFromParent(true);
    }
}

void UnderCityMainUI::update(float seconds) {
    countListsDown(seconds);
    countDetailDown(seconds);
}

// Counts in the stored lists of the other difficulties too, so their times are right when the
// player returns to them.
void UnderCityMainUI::countListsDown(float seconds) {
    bool textChanged = false;
    for (const auto& [quality, list] : lists_) {
        for (UnderCityChapterData& chapter : list->getChapterList()) {
            for (UnderCityChapterItemData& item : chapter.getChapterItemList()) {
                if (const float before = item.getMopUpTime(); before > 0) {
                    item.setMopUpTime(std::max(0.0f, before - seconds));
                    // The clock is redrawn when a whole second passes: 61.2 to 61.1 changes
                    // nothing, 61.0 to 60.9 does. Reaching 0 is tested apart, since 0.4 and 0 have
                    // the same whole part and the labels must still be hidden.
                    textChanged |= std::trunc(before) != std::trunc(item.getMopUpTime()) || item.getMopUpTime() == 0;
                }
            }
        }
    }
    // During a turn the redraw waits, as createListUI writes the current times at its end.
    if (textChanged && !showsDetail_ && turns_ == 0) {
        updateMopUpTxtInList();
    }
}

}  // namespace velora
