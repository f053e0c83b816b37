/*
 * Finds a text by table number and id, reading the table's file on the first request for it.
 * `TextId::text` comes in through `getString`, which asks `findText` and makes up a text for a
 * miss. Tables and misses live in one `Store` held by the run's session, and callers get
 * references into it. `readFile` builds a table by going from one "=" to the next, taking the id
 * from before the sign and the text from after it.
 */
#include "Classes/app/config/TextParse.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "Classes/app/Session.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/DataLoader.h"

namespace velora {
namespace {

/// In the order of `TextTable`.
constexpr std::array kFiles{
    "txt/menu.txt",
    "txt/utilext.txt",
    "txt/npcmenu.txt",
    "newtxt/attribute.txt",
    "newtxt/shop.txt",
    "newtxt/tasklist.txt",
    "txt/warning.txt",
    "txt/social.txt",
    "txt/roleintro.txt",
    "res://download.txt",
    "txt/single.txt",
    "txt/vip.txt",
    "txt/manor.txt",
    "txt/face.txt",
    "txt/cdkey-exchange.txt",
    "res://txt/loadingres.txt",
    "txt/contact.txt",
    "txt/test.txt",
    "newtxt/storydialog.txt",
    "newtxt/storyconfig.txt",
    "newtxt/undercity.txt",
    "newtxt/skillui.txt",
    "newtxt/trade.txt",
    "newtxt/territory.txt",
    "newtxt/recharge.txt",
    "newtxt/mercenary.txt",
    "newtxt/chat.txt",
    "newtxt/horse.txt",
    "newtxt/mail.txt",
    "newtxt/friend.txt",
    "newtxt/function.txt",
    "newtxt/login.txt",
    "newtxt/braveHalls.txt",
    "newtxt/legion.txt",
    "newtxt/arena.txt",
    "newtxt/territory_explore.txt",
    "newtxt/npctrade.txt",
    "newtxt/battlefield.txt",
    "newtxt/mercenarytrade.txt",
    "newtxt/alchemist.txt",
    "newtxt/common.txt",
    "newtxt/funds.txt",
    "newtxt/limitalert.txt",
    "newtxt/award.txt",
    "newtxt/legionDefenders.txt",
    "newtxt/useragreement.txt",
    "newtxt/notification.txt",
    "newtxt/mercenarysmelt.txt",
    "newtxt/changenickname.txt",
    "newtxt/limitname.txt",
};
// The enum's value is the index into `kFiles`, so a new table needs its file at the same position
// in the list. This catches a missing line, but not two that are swapped.
static_assert(kFiles.size() == static_cast<size_t>(TextTable::LimitName) + 1);

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// A table without a value has not been asked for yet, which differs from one that was read and is
// empty. Both kinds of text sit in a `std::map`, where later insertions do not move them, so
// references already given out stay valid.
struct Store {
    std::array<std::optional<TextParse::Table>, kFiles.size()> tables;
    /// One text for each miss, so that two misses in one expression do not overwrite each other: a caller keeps the
    /// reference it was given, and it must not change under it.
    std::map<std::pair<int, int>, std::string> misses;
};

Store& store() {
    return *RunSession::hold<Store>(RunStore::texts, [] { return new Store; });
}

const std::string* findText(int table, int id) {
    // The number may come from a script or the server, so it is checked before it is used as an
    // index.
    if (table < 0 || table >= std::ssize(kFiles)) {
        return nullptr;
    }
    std::optional<TextParse::Table>& entries = store().tables[table];
    if (!entries) {
        // `emplace` gives the table its value before the file is read. A file that yields nothing
        // therefore still counts as read and is not opened again at each lookup.
        TextParse::readFile(kFiles[table], &entries.emplace());
    }
    const auto entry = entries->find(id);
    return entry != entries->end() ? &entry->second : nullptr;
}

}  // namespace

const std::string& TextId::text() const {
    return TextParse::getString(table, id);
}

const std::string& TextParse::getString(int table, int id) {
    if (const std::string* text = findText(table, id)) {
        return *text;
    }
    const auto [miss, isNew] = store().misses.try_emplace({table, id});
    // Only the first miss of a pair writes its text and a log line; repeated ones return the
    // stored text.
    if (isNew) {
        miss->second = vl::stringFormat("not found string index={0%d} , pos={1%d}", table, id);
        engine::log("%s", miss->second.c_str());
    }
    return miss->second;
}

void TextParse::release() {
    RunSession::drop(RunStore::texts);
}

void TextParse::readFile(const std::string& path, Table* table) {
    const std::string text(vl::loadData(path).text());
    // The signature would stand before the first line's number and stop `strtol` from reading it,
    // so that line starts at 3 instead of 0.
    const int start = text.starts_with(kUtf8Signature) ? kUtf8Signature.size() : 0;
    for (size_t sign = text.find('='); sign != std::string::npos; sign = text.find('=', sign + 1)) {
        // An "=" inside a text comes by here too. In "5=a=b" the first sign stores "a=b" under 5;
        // the second finds the same id by looking back to the line's start, and the filled entry
        // keeps its text.
        std::string& entry = (*table)[getId(text, start, static_cast<int>(sign) - 1)];
        if (entry.empty()) {
            entry = getString(text, static_cast<int>(sign) + 1, static_cast<int>(text.size()));
        }
    }
}

int TextParse::getId(const std::string& text, int lineStart, int end) {
    int idStart = lineStart;
    // The test of the high bit works for signed and unsigned `char` alike.
    for (int position = end; position >= lineStart && (text[position] & 0x80) == 0; --position) {
        if (text[position] == '\n') {
            idStart = position + 1;
            break;
        }
    }
    // `strtol` stops at the "=", so "12=abc" gives 12. A line that does not begin with a number
    // gives 0.
    return static_cast<int>(std::strtol(text.c_str() + idStart, nullptr, 10));
}

std::string TextParse::getString(const std::string& text, int start, int end) {
    // Both "\r" and "\n" end a line, so files with Windows line ends leave no stray character.
    // When the "=" is the last character, `start` equals the text's size, which `substr` accepts
    // and answers with an empty string.
    const size_t lineEnd = std::string_view(text).substr(0, end).find_first_of("\r\n", start);
    return text.substr(start, lineEnd == std::string::npos ? lineEnd : lineEnd - start);
}

// Null gives an empty string whatever the length. The length decides the end, so zero bytes within
// the data are kept.
std::string TextParse::convertBytesToString(const unsigned char* bytes, unsigned int length) {
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string();
}

}  // namespace velora
