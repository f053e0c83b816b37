/*
 * Reads the guild's log and puts each event into words. An event is a type, a date and then
 * figures whose number and widths depend on the type, so describe both parses the figures and
 * picks the text. The texts come from the Legion table, often by adding a kind from the wire to a
 * base id.
 */
#include "Classes/guild/records/LegionLogMessages.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {
namespace {

constexpr TextId text(int id) {
    return {TextTable::Legion, id};
}

/// A member's or a guild's name, which the log's line shows as markup: as its players typed it.
std::string nameFrom(NetPackage* package) {
    return markupLetters(OutsideText{package->popString()});
}

/// Ranks and such are counted from 0 on the wire and from 1 in words.
int ordinal(uint8_t number) {
    // The sum is an int, so 255 gives 256 and does not wrap to 0.
    return number + 1;
}

std::string describe(uint8_t type, NetPackage* package) {
    switch (type) {
        case 1:
            return text(201).format(int{package->popAnByte()});
        case 2: {
            // Values are popped into locals first, because C++ leaves the order in which arguments
            // are evaluated open. A first byte of 3 puts text 103 into the line.
            const int what = package->popAnByte();
            const int value = package->popAnByte();
            return text(202).format(text(100 + what).text(), value);
        }
        case 3:
        case 4:
        case 9: {
            // The name comes first on the wire, but the text takes the number first.
            const std::string name = nameFrom(package);
            const int number = ordinal(package->popAnByte());
            return text(type == 3 ? 203 : type == 4 ? 204 : 220).format(number, name);
        }
        case 5: {
            const int kind = package->popAnByte();
            const std::string name = nameFrom(package);
            const int number = ordinal(package->popAnByte());
            const uint32_t value = package->popU32();
            // The ids run downwards: kind 0 takes text 206 and kind 1 takes text 205.
            return text(206 - kind).format(number, name, Money{value});
        }
        case 6: {
            const int kind = package->popAnByte();
            const std::string first = nameFrom(package);
            const std::string second = nameFrom(package);
            const int number = ordinal(package->popAnByte());
            // Kind 2 takes text 209 with all three values, the others just the first name. The
            // second name and the number are popped for every kind, so that the next event starts
            // at the right byte.
            return kind == 2 ? text(207 + kind).format(first, number, second) : text(207 + kind).format(first);
        }
        case 7:
            return text(211).format(nameFrom(package));
        case 8: {
            const int kind = package->popAnByte();
            const std::string first = nameFrom(package);
            const std::string second = nameFrom(package);
            return text(212 + kind).format(first, second);
        }
        default:
            // An unknown type pops no figures and leaves an empty line beside its date.
            return "";
    }
}

}  // namespace

void LegionLogNetMsg::read(NetPackage* package) {
    legionLogData_.resize(package->popCount<uint8_t>());
    for (LegionLogItemData& entry : legionLogData_) {
        // The date stands between the type and the figures, so the type is held until the date is
        // read.
        const uint8_t type = package->popAnByte();
        entry.logDateStr = package->popString();
        entry.logContentStr = describe(type, package);
    }
}

}  // namespace velora
