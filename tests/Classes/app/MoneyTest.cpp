/*
 * Checks how amounts of money appear in texts. Money groups its own digits, withMoneyAsText()
 * turns the integer placeholders of marked arguments into text ones, and a text of the tables
 * shows a Money argument grouped but a plain number as it is.
 */
#include <array>

#include "Classes/app/config/Money.h"
#include "Classes/app/config/TextId.h"
#include "Classes/guild/GuildKit.h"
#include "tests/support/game/GameTest.h"

namespace {

using namespace velora;
using MoneyTest = rig::GameTest;

TEST(Money, GroupsItsDigitsByThreesWithTheSignOutside) {
    // Edge cases are -999, where a sign counted as a digit would give "-,999", and INT64_MIN,
    // whose magnitude is one more than an int64_t holds, so it cannot simply be negated.
    for (const auto& [amount, shown] :
         std::initializer_list<std::pair<int64_t, const char*>>{{0, "0"},
                                                                {999, "999"},
                                                                {1'000, "1,000"},
                                                                {2'000'200, "2,000,200"},
                                                                {-45'000, "-45,000"},
                                                                {-999, "-999"},
                                                                {INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(Money{amount}.text(), shown);
    }
}

TEST(Money, MakesTheNumbersPlaceholdersThatItMarksTexts) {
    constexpr std::array<bool, 3> kSecond{false, true, false};
    // Only index 1 is marked. Width, flags and length go with the conversion, and words after it
    // stay. Left alone are other conversions, index 7, which lies past the array's three entries,
    // and a placeholder without its closing brace.
    for (const auto& [format, made] : std::initializer_list<std::pair<const char*, const char*>>{
             {"{0%s} for {1%d}?", "{0%s} for {1%s}?"},
             {"{1%5u} left, {1%-3lld} more", "{1%s} left, {1%s} more"},
             {"{1%d gold}", "{1%s gold}"},
             {"{0%d} of {2%d}", "{0%d} of {2%d}"},  // not marked
             {"{1%.1f} {1%x} {1%s}", "{1%.1f} {1%x} {1%s}"},
             {"{1} {x%d} {7%d} {1%d", "{1} {x%d} {7%d} {1%d"},
             {"no placeholder", "no placeholder"},
         }) {
        EXPECT_EQ(withMoneyAsText(format, kSecond), made) << format;
    }
}

TEST_F(MoneyTest, ATextOfTheTablesShowsAnAmountGroupedWhereItWritesANumber) {
    const TextId question = guild::text(9);
    ASSERT_EQ(question.text(), "Found the guild for {0%d} diamonds?");
    EXPECT_EQ(question.format(Money{3'000'000}), "Found the guild for 3,000,000 diamonds?");
    EXPECT_EQ(question.format(3'000'000), "Found the guild for 3000000 diamonds?");
    const TextId progress{TextTable::Common, 205};
    // Grouping goes by each argument's type, so both forms can stand in one text.
    EXPECT_EQ(progress.format("Ann", Money{12'000}, 20'000), "Ann  12,000/20000");
}

}  // namespace
