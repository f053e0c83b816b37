#pragma once

#include <array>
#include <concepts>
#include <string>

#include "Classes/app/config/Money.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {

/// The text tables, named after their files. Scripts and the server refer to them by number.
enum class TextTable {
    Menu = 0,
    UtilExt = 1,
    NpcMenu = 2,
    Attribute = 3,
    Shop = 4,
    TaskList = 5,
    Warning = 6,
    Social = 7,
    RoleIntro = 8,
    Download = 9,
    Single = 10,
    Vip = 11,
    Manor = 12,
    Face = 13,
    CdKeyExchange = 14,
    LoadingRes = 15,
    Contact = 16,
    Test = 17,
    StoryDialog = 18,
    StoryConfig = 19,
    UnderCity = 20,
    SkillUi = 21,
    Trade = 22,
    Territory = 23,
    Recharge = 24,
    Mercenary = 25,
    Chat = 26,
    Horse = 27,
    Mail = 28,
    Friend = 29,
    Function = 30,
    Login = 31,
    BraveHalls = 32,
    Legion = 33,
    Arena = 34,
    TerritoryExplore = 35,
    NpcTrade = 36,
    Battlefield = 37,
    MercenaryTrade = 38,
    Alchemist = 39,
    Common = 40,
    Funds = 41,
    LimitAlert = 42,
    Award = 43,
    LegionDefenders = 44,
    UserAgreement = 45,
    Notification = 46,
    MercenarySmelt = 47,
    ChangeNickname = 48,
    LimitName = 49,
};

/// A text shown to the player. Give each a name beside its use:
///
///     constexpr TextId kOilLeft{TextTable::Legion, 71};
///     label->setText(kOilLeft.format(oil));
struct TextId {
    TextTable table;
    int id;

    /// A missing entry gives a text that names the table and the id. GL thread only.
    const std::string& text() const;

    /// The text with its placeholders ("{0%s}", "{1%d}") filled in. An amount of `Money` fills a number's placeholder
    /// with its grouped digits.
    template <typename... Arguments>
    std::string format(const Arguments&... arguments) const {
        if constexpr ((std::same_as<Arguments, Money> || ...)) {
            const std::array<bool, sizeof...(Arguments)> money{std::same_as<Arguments, Money>...};
            return vl::stringFormat(withMoneyAsText(text(), money), shown(arguments)...);
        } else {
            return vl::stringFormat(text(), arguments...);
        }
    }

    /// For a run of entries: `(kFirstRankName + rank).text()`.
    constexpr TextId operator+(int offset) const { return {table, id + offset}; }
    bool operator==(const TextId&) const = default;

private:
    template <typename Argument>
    static decltype(auto) shown(const Argument& argument) {
        if constexpr (std::same_as<Argument, Money>) {
            return argument.text();
        } else {
            return (argument);
        }
    }
};

}  // namespace velora
