#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velora {

/// An amount of money as the player reads it, its digits grouped by threes: "2,000,200". Gold, diamonds, bound
/// diamonds, contribution, honour and every price in them are shown through it, in a label (`setText(name, Money{n})`)
/// or in a text of the tables (`kPriceQuestion.format(Money{n})`), so that no window shows a long figure ungrouped.
/// The other large figures that stand beside money pass it too: an amount held or gained, as a task's reward, and the
/// figure in a hero's record at login. A fighter's power on the duel's opening screen reads as its plain digits.
struct Money {
    int64_t amount;

    std::string text() const;
};

/// The format with each placeholder of a number that `money` marks by its index ("{1%d}", "{1%5u}") made one of a text
/// ("{1%s}"), for the grouped figure: the tables write an amount as a number.
std::string withMoneyAsText(std::string_view format, std::span<const bool> money);

}  // namespace velora
