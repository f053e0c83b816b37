/*
 * Turns chat messages from the server into stored lines, hands each new line to the listeners, and
 * sends the player's own lines out. A pushed message, a successful whisper reply or a client-made
 * legion text becomes a ChatData whose content is rewritten as display markup; it goes to the
 * listeners and then into a deque, oldest first. Requests name the manager as their listener, so
 * refusals reach onReceived and can end as warnings. The voice values are shared members that each
 * parse overwrites, so they are copied into the line right after parsing. Static helpers turn a
 * line into names, colours, links and markup.
 */
#include "Classes/social/records/ChatManager.h"

#include <algorithm>
#include <optional>

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/social/records/ChatMarkup.h"
#include "Classes/social/records/ChatMessages.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr size_t kNone = std::string::npos;
constexpr int kLinesPerChannel = 10;
// Channel flags of a line that carries its own colour: getLineColor then takes the line's send
// colour, not a channel's.
constexpr uint32_t kOwnColorFlags = 0xFFFFFFFF;
constexpr int kScrollingNotice = 1;

constexpr TextId kFaceFiller{TextTable::Menu, 76};
constexpr TextId kNoTarget{TextTable::Chat, 2};
constexpr TextId kToPlayer{TextTable::Chat, 123};
constexpr TextId kFromPlayer{TextTable::Chat, 124};
constexpr TextId kSystemName{TextTable::Chat, 9};
// Entry 9 is the system's name. The refusals of a line said in a channel follow it, one for each result from 1 to 7
// (entries 10 to 16), and those of a whisper follow them, for the results 1 to 6 (entries 17 to 22).
constexpr TextId kFirstChannelRefusal{TextTable::Chat, 10};
constexpr TextId kFirstPrivateRefusal{TextTable::Chat, 17};
constexpr int kLastPrivateRefusal = 6;

/// The picture of a voice line, after its speaker.
GameMarkup voiceIcon() {
    return GameMarkup(R"(<a img="face/mu330.png">1</a>)");
}

constexpr std::string_view kVoiceFileKey = "<voice FileName=*_v";
constexpr std::string_view kVoiceSecondsKey = "TimeSeconds=*_1";
constexpr std::string_view kVoiceEnd = "*/>";

// Gives 0 while there is no hero, so isOwnRole then holds for a sender id of 0.
int32_t ownRoleId() {
    const User* hero = User::getInstance();
    return hero ? static_cast<int32_t>(hero->getRoleId()) : 0;
}

// Result 8 brings its own text in the reply. Lower results are looked up by offset, so 3 gives
// entry 10 + 2 = 12, and higher ones show the bare number. Only failed replies belong here, since
// a result of 0 would land on entry 9, the system's name.
std::string refusalText(const NormalNetMsg& reply) {
    const int result = reply.getResult();
    if (result == ChatBroadcastNetMsg::kRefusedWithReason) {
        return reply.getWarningText();
    }
    return result < ChatBroadcastNetMsg::kRefusedWithReason ? (kFirstChannelRefusal + (result - 1)).text()
                                                            : vl::stringFormat("chat error code:{0%d}", result);
}

// Empty text stays empty, so no empty element gets into the markup.
std::string segment(char name, const std::string& text) {
    return text.empty() ? text : std::string("<") + name + ">" + text + "</" + name + ">";
}

/// Where a link element lies in a run.
struct LinkSpan {
    size_t start;
    size_t closeStart;
    size_t closeLength;

    size_t end() const { return closeStart + closeLength; }
};

// The two searches are independent and each takes the first match in the whole run, so the closer
// can lie before the opener. parseContent_wp checks the order before it cuts the run.
std::optional<LinkSpan> findLink(const std::string& run, std::string_view opener, std::string_view closer) {
    const LinkSpan link{run.find(opener), run.find(closer), closer.size()};
    return link.start != kNone && link.closeStart != kNone ? std::optional(link) : std::nullopt;
}

/// What lies between `key`, found at or after `at`, and `terminator`, to which `at` moves.
std::string takeValue(const std::string& text, size_t& at, std::string_view key, std::string_view terminator) {
    // A missing key or terminator gives an empty value and leaves `at` as kNone. A search from
    // kNone finds nothing, so a following call with the same `at` fails too.
    const size_t found = text.find(key, at);
    at = found == kNone ? kNone : text.find(terminator, found + key.size());
    return at == kNone ? "" : text.substr(found + key.size(), at - found - key.size());
}

}  // namespace

ChatManager* ChatManager::getInstance() {
    return LoginSession::hold<ChatManager>(LoginStore::chat, [] { return new ChatManager; });
}

void ChatManager::destroyInstance() {
    LoginSession::drop(LoginStore::chat);
}

ChatManager::ChatManager() {
    // Until this has run the capacity is 0, and each stored line would be dropped at once.
    initMessageSize();
    NewSendHandler::listenTo<ChatNetMsg>(this);
}

void ChatManager::initMessageSize() {
    quotas_.fill(kLinesPerChannel);
    // The capacity is the sum of the quotas, so in a list longer than this at least one channel is
    // over its own quota. addMessageData relies on that to find a line to drop.
    capacity_ = quotas_.size() * kLinesPerChannel;
}

// A broadcast that succeeds adds nothing here, while a whisper is stored from its reply. A failed
// whisper warns by offset, result 4 giving entry 17 + 3 = 20; results above 6 pass without a
// warning.
void ChatManager::onReceived(NormalNetMsg* message) {
    if (const auto* push = message->as<ChatNetMsg>()) {
        addMessage(push);
    } else if (message->as<ChatBroadcastNetMsg>() && !message->succeeded()) {
        warn(refusalText(*message));
    } else if (const auto* whisper = message->as<SecreteChatNetMsg>()) {
        if (whisper->succeeded()) {
            addSendSecreteMessage(whisper);
        } else if (whisper->getResult() <= kLastPrivateRefusal) {
            warn(kFirstPrivateRefusal + (whisper->getResult() - 1));
        }
    }
}

void ChatManager::addMessage(const ChatNetMsg* push) {
    ChatData line;
    line.setChannelId(push->getChannelId());
    line.setSendId(static_cast<int32_t>(push->getSendId()));
    line.setSendName(push->getSendName());
    line.setAreaName(push->getAreaName());
    line.setSameServer(push->getSameServer());
    line.setVipLev(push->getVipLev());
    readContent(line, push->getContent());
    // Flags that match no other channel land here too. The notice reads the content now because
    // announce moves the line away.
    if (getChannelIndex(line.getChannelId()) == kChannelSystem) {
        line.setShowSendName(false);
        if (GameScene* scene = GameScene::getInstance()) {
            scene->postChatLine(line.getContent(), kScrollingNotice);
        }
    }
    announce(std::move(line));
}

// The sender is the player's own role, which makes getPrivateHeader choose the receiver's name. No
// sender name is set, so getRoleLink falls through to the receiver.
void ChatManager::addSendSecreteMessage(const SecreteChatNetMsg* reply) {
    ChatData line;
    line.setChannelId(kChatChannels[kChannelPrivate].flags);
    line.setSendId(ownRoleId());
    line.setReceiveId(static_cast<int32_t>(reply->getRoleId()));
    line.setReceiveName(reply->getName());
    line.setPositive(true);
    readContent(line, reply->getContent());
    announce(std::move(line));
}

// The text gets the same markup as a received line but is not searched for a voice tag, so the two
// voice members keep their last values.
void ChatManager::clientAddMsgToLegionChannel(const std::string& text) {
    ChatData line;
    line.setChannelId(kChatChannels[kChannelLegion].flags);
    line.setSendId(0);
    line.setContent(parseContent(text));
    line.setShowSendName(false);
    announce(std::move(line));
}

// A content without a complete voice tag clears both members, so a plain line does not take over
// the values of the voice line before it.
void ChatManager::readContent(ChatData& line, const std::string& content) {
    line.setContent(parseContent(content));
    parseVoiceChatContent(content);
    line.setVoiceFileName(voiceFileName_);
    line.setVoiceTimeSec(voiceTimeSec_);
}

// Listeners come first, while the line is still whole, because storing moves it. During newMessage
// the list does not hold the line yet, and a change made through the pointer is stored with it.
void ChatManager::announce(ChatData line) {
    listeners_.notify(&ChatListener::newMessage, &line);
    addMessageData(std::move(line));
}

void ChatManager::addMessageData(ChatData line) {
    int payer = getChannelIndex(line.getChannelId());
    lines_.push_back(std::move(line));
    if (lines_.size() <= capacity_) {
        return;
    }
    // Ends at once when the new line's channel is over its quota; otherwise channels are tried
    // from 0 upward. With 4 lines in the new line's channel and 11 in channel 0, 11 > 10 stops the
    // loop at 0, which loses its oldest line. One call drops one line at most, so a longer list
    // given to setMessage is not cut down to the capacity here.
    for (int next = 0; next <= kChannelSystem && !isOverQuota(payer); ++next) {
        payer = next;
    }
    removeMessage(payer);
}

bool ChatManager::isOverQuota(int channel) const {
    return std::ranges::count(lines_, channel, [](const ChatData& line) {
               return getChannelIndex(line.getChannelId());
           }) > quotas_[channel];
}

bool ChatManager::removeMessage(int channel) {
    const auto oldest =
        std::ranges::find(lines_, channel, [](const ChatData& line) { return getChannelIndex(line.getChannelId()); });
    if (oldest == lines_.end()) {
        return false;
    }
    lines_.erase(oldest);
    return true;
}

bool ChatManager::checkTarget(int channel) const {
    if (channel == kChannelPrivate && savePrivateName_.empty()) {
        warn(kNoTarget);
        return false;
    }
    return true;
}

// Leaves checkTarget to the caller, whereas sendVoice asks it itself.
void ChatManager::sendText(int channel, std::string content, std::vector<std::string> links, int8_t itemUiType) {
    send(channel, std::move(content), std::move(links), itemUiType, false);
}

void ChatManager::sendVoice(int channel, const std::string& file, const std::string& seconds) {
    std::string content = formatVoiceContent(file, seconds);
    engine::log("ChatRoomUI::doSendVoiceChat content:%s", content.c_str());
    if (checkTarget(channel)) {
        send(channel, std::move(content), {}, 0, true);
    }
}

// The channel is used as an index into kChatChannels without a check, so it must be a valid one.
void ChatManager::send(int channel, std::string content, std::vector<std::string> links, int8_t itemUiType,
                       bool spoken) {
    // A generic lambda, because the two request types each declare their own setIsVoiceChat. The
    // flag is set before sending since it is part of what write puts in the package, and passing
    // `this` brings the reply to onReceived.
    const auto dispatch = [&](auto* request) {
        request->setIsVoiceChat(spoken);
        NewSendHandler::sendNetMsg(request, this);
    };
    if (channel == kChannelPrivate) {
        dispatch(new SecreteChatNetMsg(0, savePrivateName_, std::move(content), std::move(links), itemUiType));
    } else {
        dispatch(
            new ChatBroadcastNetMsg(kChatChannels[channel].flags, std::move(content), std::move(links), itemUiType));
    }
}

// The first match in this order wins, so a line flagged for both world and legion counts as world.
// Flags that match none of the four, 0 among them, count as system.
ChatChannel ChatManager::getChannelIndex(uint32_t flags) {
    for (const ChatChannel channel : {kChannelLocal, kChannelWorld, kChannelPrivate, kChannelLegion}) {
        if (flags & kChatChannels[channel].flags) {
            return channel;
        }
    }
    return kChannelSystem;
}

int ChatManager::getLineColor(const ChatData& line) {
    const uint32_t flags = line.getChannelId();
    return flags == kOwnColorFlags ? line.getSendColor() : kChatChannels[getChannelIndex(flags)].color;
}

bool ChatManager::isOwnRole(int32_t roleId) {
    return roleId == ownRoleId();
}

std::string ChatManager::getPrivateHeader(const ChatData& line) {
    return isOwnRole(line.getSendId()) ? kToPlayer.format(line.getReceiveName())
                                       : kFromPlayer.format(line.getSendName());
}

std::string ChatManager::getSpeaker(const ChatData& line) {
    const ChatChannel channel = getChannelIndex(line.getChannelId());
    if (channel == kChannelPrivate) {
        return getPrivateHeader(line);
    }
    return channel == kChannelSystem ? kSystemName.text() : line.getSendName();
}

std::unique_ptr<vl::AttributedString> ChatManager::buildStripLine(const ChatData& line, int size) {
    const std::string speaker = getSpeaker(line);
    std::string body;
    if (line.isVoice()) {
        body = formatMarkup("{0%s}:{1%s}", OutsideText{speaker}, voiceIcon());
    } else if (speaker.empty()) {
        body = line.getContent();
    } else {
        // The content is already markup and is joined as it is; only the name needs wrapping as
        // OutsideText.
        body = formatMarkup("{0%s}:", OutsideText{speaker}) + line.getContent();
    }
    return buildUntrustedMarkup(getContentString(body, getLineColor(line), size));
}

std::string ChatManager::getRoleLink(const ChatData& line) {
    if (!line.getSendName().empty()) {
        return chat_markup::roleLink(line.getSendName(), line.getSendId(), line.getSameServer());
    }
    if (!line.getReceiveName().empty()) {
        return chat_markup::roleLink(line.getReceiveName(), line.getReceiveId(), line.getSameServer());
    }
    return {};
}

vl::TextAttribute ChatManager::createMessageInfo(const ChatData* line, int size) {
    vl::TextAttribute style;
    style.size = static_cast<float>(size);
    style.link = getRoleLink(*line);
    return style;
}

// Colour 0xFF8800 at size 20 gives the attributes FFFF8800 and 20.
std::string ChatManager::getContentString(const std::string& content, int color, int size) {
    return vl::stringFormat("<font color=\"{0%s}\" size=\"{1%d}\">", chat_markup::colorText(color), size) + content +
           "<br/></font>";
}

std::string ChatManager::parseContent(const std::string& content) {
    // Face codes start with a slash and closing tags hold one, so a text without any has nothing
    // to convert and is returned without a wrapping element.
    if (content.find('/') == kNone) {
        return content;
    }
    // Faces from 32 on, the item and pet placeholders among them, give nothing, which makes
    // replaceFaces leave their codes in the text run.
    const auto picture = [](int face) {
        return face < chat_markup::kPictureFaces ? chat_markup::faceImage(face, kFaceFiller.text()) : "";
    };
    return chat_markup::replaceFaces(content, picture, parseContent_wp);
}

std::string ChatManager::parseContent_wp(const std::string& run) {
    std::optional<LinkSpan> first = findLink(run, "<l", "</l>");
    std::optional<LinkSpan> second = findLink(run, "<pet", "</pet>");
    // Puts the earlier link in `first`. A lone pet link moves there too and leaves `second` empty.
    if (!first || (second && second->start < first->start)) {
        std::swap(first, second);
    }
    // Each link must open before it closes and the two must not overlap, or the cuts below would
    // take wrong lengths. A run without a link fails here as well and is wrapped whole.
    const bool wellFormed = first && first->start < first->closeStart &&
                            (!second || (first->end() <= second->start && second->start < second->closeStart));
    if (!wellFormed) {
        return "<c>" + run + "</c>";
    }
    if (!second) {
        return parseContent_text(run, first->start, first->closeStart, first->closeLength);
    }
    // For "hi ", an l link, " and ", a pet link and "!", the first call gives "hi " an e element
    // and copies the link, the middle becomes a d element, and the last call copies the pet link
    // and gives "!" a b element. The last call's offsets are shifted by the second link's start,
    // because its run begins there.
    return parseContent_text(run.substr(0, first->end()), first->start, first->closeStart, first->closeLength) +
           segment('d', run.substr(first->end(), second->start - first->end())) +
           parseContent_text(run.substr(second->start), 0, second->closeStart - second->start, second->closeLength);
}

// Offsets count from the start of `run`, and `start` must not lie behind the closer. The link
// itself is copied unchanged.
std::string ChatManager::parseContent_text(const std::string& run, size_t start, size_t closeStart,
                                           size_t closeLength) {
    const size_t end = closeStart + closeLength;
    return segment('e', run.substr(0, start)) + run.substr(start, end - start) + segment('b', run.substr(end));
}

std::string ChatManager::formatVoiceContent(const std::string& file, const std::string& seconds) {
    return vl::stringFormat("{0%s}{1%s}* {2%s}{3%s}{4%s}", kVoiceFileKey, file, kVoiceSecondsKey, seconds, kVoiceEnd);
}

bool ChatManager::parseVoiceChatContent(const std::string& content) {
    size_t at = 0;
    voiceFileName_ = takeValue(content, at, kVoiceFileKey, "*");
    // Steps over the "*" that ended the file name and the space after it. With the file "abc" the
    // key takes 19 characters, the "*" is at 22, and the search for the seconds starts at 24.
    at = at == kNone ? at : at + 2;
    voiceTimeSec_ = takeValue(content, at, kVoiceSecondsKey, kVoiceEnd);
    // A tag counts only with both values; half a tag is treated as none.
    if (voiceFileName_.empty() || voiceTimeSec_.empty()) {
        voiceFileName_.clear();
        voiceTimeSec_.clear();
        return false;
    }
    engine::log("parseVoiceChatContent filename:%s,time:%s", voiceFileName_.c_str(), voiceTimeSec_.c_str());
    return true;
}

}  // namespace velora
