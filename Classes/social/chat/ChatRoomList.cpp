/*
 * Fills the chat's list with rows, the oldest at the top, and answers taps on their links.
 * fliterMessage copies the tab's lines and builds rows from the newest back until the view is
 * full; visit builds the rest one by one as the player nears the top, and newMessage appends at
 * the bottom. Heights grow downward: the rows lie between top_ and height_, and the first unbuilt_
 * entries of lines_ have no row yet. Code that changes one of these must keep the others, and the
 * view, in step.
 */
#include <algorithm>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/social/records/ChatMarkup.h"
#include "Classes/social/voice/VoiceRoomShow.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr float kRowGap = 10;
constexpr float kDragThreshold = 5;
/// In heights of the view: how much is built at first, and how near the top more is built.
constexpr float kFirstFill = 1.1f;
// The first fill reaches past 1.1 heights, so with the view at the bottom more than this tenth
// lies above it, and visit builds nothing until the player scrolls up.
constexpr float kNearTop = 0.1f;
constexpr float kNearBottom = 70;

constexpr int kTextMargin = 30;
constexpr float kNarrowestBubble = 75;
constexpr uint16_t kBubbleCorner = 25;
constexpr const char* kWorldBubblePicture = "ui_edit/res/big_picture/lt/lt_2.png";
constexpr float kWorldBubblePadding = 40;
constexpr float kPlainPadding = 2;
constexpr int kLongestVoice = 20;
constexpr int kVoiceWidthPerSecond = 15;
constexpr int kShortestVoiceWidth = 60;
constexpr float kVoiceIndent = 17;
constexpr int kSystemContentColor = 0xF9DB06;
constexpr int kDungeonScreen = 1100;

constexpr MarkupTextId kWorldHeader{TextTable::Chat, 129};
constexpr MarkupTextId kLocalHeader{TextTable::Chat, 130};
constexpr MarkupTextId kPrivateHeader{TextTable::Chat, 131};
constexpr MarkupTextId kLegionHeader{TextTable::Chat, 132};
constexpr MarkupTextId kWorldHeaderWithArea{TextTable::Chat, 133};
constexpr MarkupTextId kSystemHeader{TextTable::Chat, 134};

ChatChannel channelOf(const ChatData& line) {
    return ChatManager::getChannelIndex(line.getChannelId());
}

/// The speaker's header of a line, in the game's markup: the speaker's name and the area's, which the server sent, are
/// laid in as their letters.
std::string headerOf(const ChatData& line, int size) {
    const int color = ChatManager::getLineColor(line);
    const OutsideText name{line.getSendName()};
    switch (const ChatChannel channel = channelOf(line)) {
        case kChannelPrivate:
            return formatMarkup(kPrivateHeader, color, size, OutsideText{ChatManager::getPrivateHeader(line)});
        case kChannelSystem:
            return kSystemHeader.format(size).text();
        case kChannelWorld:
            return line.getAreaName().empty() ? formatMarkup(kWorldHeader, color, size, line.getVipLev(), name)
                                              : formatMarkup(kWorldHeaderWithArea, color, size,
                                                             OutsideText{line.getAreaName()}, line.getVipLev(), name);
        default:
            return formatMarkup(channel == kChannelLegion ? kLegionHeader : kLocalHeader, color, size, line.getVipLev(),
                                name.text.empty() ? OutsideText{" "} : name);
    }
}

std::unique_ptr<vl::UILayerRect> bubbleFrame(const std::string& picture) {
    return UtilExt::getUILayerRect(vl::UILAYER_STYLE_IMAGE_ALL_9, picture, kBubbleCorner, true);
}

/// The number that a piece of a screen or dungeon link starts with: in a player's line the speaker's role link follows
/// the last piece.
bool readNumber(std::string_view piece, int& value) {
    // In "1100|r=5" the digits end at index 4, so 1100 is read; for digits alone the search gives
    // npos, which min turns into the length. The search starts at the second character, leaving
    // stringToInt to judge the first.
    const size_t end = std::min(piece.find_first_not_of("-0123456789", 1), piece.size());
    return !piece.empty() && vl::stringToInt(piece.substr(0, end), value);
}

/// "goto@main@sub"
void openScreenLink(const std::vector<std::string>& pieces) {
    // A missing or unreadable number counts as -1: "goto@12" gives the main index 12 and the sub
    // index -1, and a main index below 1 opens nothing.
    const auto number = [&](size_t index) {
        int value = -1;
        return index < pieces.size() && readNumber(pieces[index], value) ? value : -1;
    };
    if (number(1) > 0) {
        GotoUI::withMainAndSubIndex(number(1), number(2));
    }
}

/// "fb@a@b@c"
void openDungeonLink(const std::vector<std::string>& pieces) {
    std::array<int, 3> numbers{0, 0, -1};
    // Three numbers need four pieces, counting the "fb" in front, so "fb@5@1" opens nothing. The
    // check also keeps index + 1 below within the pieces.
    if (pieces.size() <= numbers.size()) {
        return;
    }
    // Reading stops at the first piece that gives no number, so "fb@5@x@7" leaves the third at its
    // -1 although a 7 follows.
    for (size_t index = 0; index < numbers.size() && readNumber(pieces[index + 1], numbers[index]);) {
        ++index;
    }
    const auto at = [&](size_t index) { return static_cast<int16_t>(numbers[index]); };
    GotoUI::withMainAndSubIndex(kDungeonScreen, 0, {.dungeon = DungeonTarget{at(0), at(1), at(2)}});
}

}  // namespace

// The world tab shows the lines of every channel, and the local tab takes in the system's, which
// have no tab of their own.
bool ChatRoom::tabShows(const ChatData& line) const {
    return tab_ == kChannelWorld || line.getChannelId() == kChatChannels[tab_].flags ||
           (tab_ == kChannelLocal && channelOf(line) == kChannelSystem);
}

// unbuilt_ counts into lines_ and so is zeroed with it, or visit could build a row from an index
// past the end. The rows themselves stay in the list until showMessage empties it.
void ChatRoom::releaseCurrentMessage() {
    lines_.clear();
    unbuilt_ = 0;
    builtRows_.clear();
}

void ChatRoom::fliterMessage() {
    releaseCurrentMessage();
    std::ranges::copy_if(ChatManager::getInstance()->getMessage(), std::back_inserter(lines_),
                         [this](const ChatData& line) { return tabShows(line); });
    // Cut from the front, so the newest stay, and before showMessage takes unbuilt_ from the
    // number of lines.
    if (lines_.size() > kMostLines) {
        lines_.erase(lines_.begin(), lines_.end() - kMostLines);
    }
    showMessage();
    roomToBottom(true);
}

void ChatRoom::showMessage() {
    list_->removeAllComponent();
    list_->setMoveThreshold(kDragThreshold);
    list_->resetBounds();
    lastBottom_ = list_->getLocalBounds().height;

    builtRows_.clear();
    rows_ = ui::UIComponent::create(list_->getWidth(), list_->getHeigh());
    list_->addComponent(rows_);
    height_ = rows_->getContentSize().height;
    // The rows are stacked upward from the foot of a container as high as the view, so a short
    // chat sits at the bottom with the room above it.
    top_ = height_ - kRowGap;
    // In a view 500 high, with rows of 60, the used height starts at 10 and grows by 70 a row: at
    // 500 another is built, and at 570, past 550, the loop ends. The older lines are left to
    // visit.
    for (unbuilt_ = lines_.size(); unbuilt_ > 0 && height_ - top_ <= kFirstFill * list_->getHeigh();) {
        addMessToScrollView(--unbuilt_);
    }
}

// With top_ at 50, a row 60 high goes to -10 and top_ falls to -20. The rows then move down by 20,
// which puts this one at 10, top_ at 0 and height_ 20 further down. The row must be a child by
// then, or it would not move with the others.
float ChatRoom::addMessToScrollView(size_t index) {
    ui::UIComponent* row = createMessageNode(&lines_[index], kFontSize);
    const float taken = row->getHeigh() + kRowGap;
    row->setPosition(0, top_ - row->getHeigh());
    rows_->addChild(row);
    builtRows_.push_front(row);
    top_ -= taken;
    if (top_ < 0) {
        moveRows(-top_);
    }
    growContainer();
    return taken;
}

// A negative value moves the rows up. Both bounds go with them, while the container's own size is
// left to growContainer and dropOldestLines.
void ChatRoom::moveRows(float down) {
    rows_->forEachChild([down](Node* row) { row->setPositionY(row->getPositionY() + down); });
    top_ += down;
    height_ += down;
}

// This makes the container taller but not shorter; dropOldestLines does the shrinking. The list
// learns of the new height through resetBounds.
void ChatRoom::growContainer() {
    if (height_ > rows_->getContentSize().height) {
        rows_->setContentSize({rows_->getContentSize().width, height_});
        list_->resetBounds();
    }
}

void ChatRoom::visit() {
    // While lines are unbuilt the rows have outgrown the view and top_ is 0, so a new row pushes
    // the others down by all that it takes. Moving the view by as much keeps what is being read in
    // place, and its old top must be read before the row is added.
    if (unbuilt_ > 0 && list_->getEdgeOfTop() < kNearTop * list_->getHeigh()) {
        const float shownTop = list_->getViewPortRect().y;
        list_->lookAt(0, shownTop + addMessToScrollView(--unbuilt_), false);
    }
    MenuController::visit();
}

void ChatRoom::newMessage(ChatData* line) {
    // A private line also joins the local tab as it arrives. A rebuild through fliterMessage goes
    // by tabShows alone and leaves it out.
    if (!tabShows(*line) && !(tab_ == kChannelLocal && channelOf(*line) == kChannelPrivate)) {
        return;
    }
    lines_.push_back(line->copyData());
    // The first line of an empty list goes through showMessage, which sets up the container and
    // its bounds afresh.
    if (lines_.size() == 1) {
        showMessage();
    } else {
        // The new row takes its height and the gap below it: the rows rise into the room above them by as much, so
        // that a list that still holds all it shows grows no taller than its view, and shows no bar.
        ui::UIComponent* row = createMessageNode(line, kFontSize);
        const float taken = row->getHeigh() + kRowGap;
        // In a view 500 high with top_ at 30, a row taking 70 lifts the others by 30: it is placed
        // at 470, and height_ becomes 540. With top_ at 70 or more, height_ would end at 500
        // again.
        moveRows(-std::min<float>(top_, taken));
        row->setPosition(0, height_);
        rows_->addChild(row);
        builtRows_.push_back(row);
        height_ += taken;
        growContainer();
    }
    // Comes before roomToBottom, which compares the view with lastBottom_, a value that dropping
    // rows shifts.
    dropOldestLines();
    roomToBottom(false);
}

void ChatRoom::dropOldestLines() {
    if (lines_.size() <= kMostLines) {
        return;
    }
    const size_t dropped = lines_.size() - kMostLines;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<ptrdiff_t>(dropped));
    // The oldest lines are those that have no row yet; after them come the rows from the top down.
    const size_t unbuiltDropped = std::min(unbuilt_, dropped);
    // Taking lines off the front shifts the indices of the rest, so unbuilt_ falls by as many.
    // With 101 lines, 30 of them unbuilt, it becomes 29 and no row is touched.
    unbuilt_ -= unbuiltDropped;
    for (size_t index = unbuiltDropped; index < dropped && !builtRows_.empty(); ++index) {
        if (ui::UIComponent* row = builtRows_.front()) {
            // With every line built, the 101st costs the topmost row: one 60 high leaves top_ at
            // 70, the room that is closed below. A row that is already gone adds none.
            top_ += row->getHeigh() + kRowGap;
            rows_->removeChild(row, true);
        }
        builtRows_.pop_front();
    }
    if (top_ <= 0) {
        return;
    }
    // The rows rise into the room, and the view with them, so that what the player reads stays in place.
    const float rise = top_;
    const float shownTop = list_->getViewPortRect().y;
    moveRows(-rise);
    // Not less than the view's height, as in showMessage. The size is set before resetBounds, and
    // the bounds before the view is moved, so that the list works with the new height.
    rows_->setContentSize({rows_->getContentSize().width, std::max(height_, static_cast<float>(list_->getHeigh()))});
    list_->resetBounds();
    list_->lookAt(0, shownTop - rise, false);
    // lastBottom_ was measured before the rows rose, so it has to rise with them for roomToBottom.
    lastBottom_ -= rise;
}

// Follows new lines if the player is near the bottom, and leaves the view alone if they have
// scrolled up. Suppose the view ended at 570, the old bottom, and a tall row takes 110: the new
// bottom is then more than 70 away, but 570 is beyond 560, so the list is told to look at 570,
// where that row begins.
void ChatRoom::roomToBottom(bool force) {
    const vl::Rectangle2D shown = list_->getViewPortRect();
    if (force || list_->getEdgeOfBottom() <= kNearBottom) {
        list_->resetBounds();
        list_->lookAt(0, list_->getLocalBounds().height, false);
    } else if (shown.y + shown.height > lastBottom_ - kRowGap) {
        list_->lookAt(0, lastBottom_, false);
    }
    lastBottom_ = list_->getLocalBounds().height;
}

TextShow* ChatRoom::createLineText(const ChatData& line, int size) {
    const bool system = channelOf(line) == kChannelSystem;
    const vl::TextAttribute speaker = ChatManager::createMessageInfo(&line, size);
    // The text is narrower than the list by the margin that createMessageNode adds to the bubble,
    // so a full line still fits the row.
    TextShow* text = TextShow::node(list_->getWidth() - kTextMargin, system ? 1 : 0);
    text->addText(buildUntrustedMarkup(headerOf(line, size)), vl::TextAnchor::Left, &speaker, false);
    if (system) {
        const std::string content = vl::stringReplace(line.getContent(), "%roleid%", speaker.link, 1);
        text->addAttributedString(
            buildUntrustedMarkup(ChatManager::getContentString(content, kSystemContentColor, size)).get(),
            vl::TextAnchor::Left);
    } else if (!line.isVoice()) {
        const std::string content =
            ChatManager::getContentString(line.getContent(), ChatManager::getLineColor(line), size);
        text->addText(buildUntrustedMarkup(content), vl::TextAnchor::Left, &speaker, false);
    }
    // Taps on the links in the text come back to textLink.
    text->setTouch(this);
    text->setLineContent();
    return text;
}

ui::UIComponent* ChatRoom::createMessageNode(const ChatData* line, int size) {
    TextShow* text = createLineText(*line, size);
    const engine::Size words = text->getContentSize();
    ui::UIComponent* bubble = ui::UIComponent::create();
    if (line->isVoice()) {
        // The bubble's width shows the length of the speech: 10 seconds give 210, and from 20 on
        // it stays at 360.
        const int seconds = std::clamp(vl::stringToInt(line->getVoiceTimeSec()), -1, kLongestVoice);
        const engine::Size extent(seconds * kVoiceWidthPerSecond + kShortestVoiceWidth, kRowHeight);
        bubble->setContentSize(extent);
        bubble->setLayerRect(bubbleFrame(kVoiceBubblePicture));
        bubble->setPosition(words.width + kVoiceIndent, 0);
        bubble->addChild(VoiceRoomShow::node(line->getVoiceFileName(), line->getVoiceTimeSec(), extent, true));
        // The header hangs on the left edge of the bubble, right end first. As the bubble stands
        // at the header's width plus the indent, the header starts at the indent.
        text->setAnchorPoint({1, 0.5});
        text->setPosition(0, extent.height / 2);
    } else {
        // Framed by the line's own channel, not by the tab, so a world line is told from the
        // others when they are listed together.
        const bool framed = channelOf(*line) == kChannelWorld;
        // Words 100 wide get a bubble of 130, while words 40 wide would get 70 and are given 75.
        const engine::Size extent(std::max(words.width + kTextMargin, kNarrowestBubble),
                                  words.height + (framed ? kWorldBubblePadding : kPlainPadding));
        bubble->setContentSize(extent);
        if (framed) {
            bubble->setLayerRect(bubbleFrame(kWorldBubblePicture));
        }
        text->setAnchorPoint({0.5, 0.5});
        text->setPosition(extent.width / 2, extent.height / 2);
    }
    bubble->addChild(text);
    // The row is as high as its bubble, and the list counts that height when it stacks the rows.
    ui::UIComponent* row = ui::UIComponent::create(list_->getWidth(), bubble->getHeigh());
    row->addChild(bubble);
    return row;
}

void ChatRoom::textLink(const std::string& link, engine::Point) {
    if (link.starts_with("goto")) {
        openScreenLink(vl::stringSplit(link, "@"));
    } else if (link.starts_with("fb")) {
        openDungeonLink(vl::stringSplit(link, "@"));
    } else {
        openRoleLink(link);
    }
}

// A link needs a role id other than 0. With an item in it, the item's details open, and that comes
// before the speaker's menu. A link with a trd= or prd= value opens nothing here, nor does the
// player's own name or a link without a name.
void ChatRoom::openRoleLink(const std::string& link) {
    const auto value = [&](std::string_view key) { return chat_markup::linkValue(link, key); };
    const int32_t roleId = vl::stringToLong(value("r="));
    if (roleId == 0) {
        return;
    }
    const std::string name = value("name=");
    if (const std::string item = value("ird="); !item.empty()) {
        addComponent(ItemDetail::create(new ItemDetailChatShow(roleId, vl::stringToU64(item)), this));
    } else if (value("trd=").empty() && value("prd=").empty() && !ChatManager::isOwnRole(roleId) && !name.empty()) {
        FunctionMenu* menu = FunctionMenu::createFunctionMenu();
        menu->addItemAutoRelease(DropDownListItem::newItemCustom(kFunctionTitle, name, 0, kFunctionCloseNone));
        menu->addFunction(kFunctionPlayerDetail, kFunctionCloseWithAnime);
        menu->addFunction(kFunctionPrivateChat, kFunctionCloseWithAnime);
        menu->addFunction(kFunctionFriendInvite);
        menu->addFunction(kFunctionBlackListAdd);
        // The menu gets the id and the name of the speaker before it is shown, since its functions
        // concern that player.
        menu->setId(roleId);
        menu->setName(name);
        menu->showAtTouch();
        addComponent(menu);
    }
}

}  // namespace velora
