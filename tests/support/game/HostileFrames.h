#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/net/NetPackage.h"
#include "tests/support/game/Wire.h"

namespace rig {

/// The largest body that a server's frame can carry: its length is 16 bits and counts the 5-byte head.
inline constexpr size_t kLargestBody = 0xFFFF - 5;

/// A body that a hostile server would send whatever the type: one that names no type's fields yet reaches the limits of
/// every reading of them.
struct HostileBody {
    std::string name;
    Wire wire;
};

/// Empty, all 0xFF, strings of printf conversions, 0x80000000 and 0xFFFFFFFF repeated to the largest frame, and counts
/// at their limits, with and without entries behind them.
std::vector<HostileBody> hostileBodies();

/// The types that leave the game scene for the login's or the roles' (tested with those): a sweep of the world does
/// without them.
inline constexpr uint16_t kLeavesTheScene[] = {0x1105, 0x2009, 0x200D};

/// Every type that a world in its scene hears: the world's table of typed messages, its raw commands and every pushed
/// type, in rising order, less those that leave the scene.
std::vector<uint16_t> everyHeardType();

/// The bytes that the program holds allocated now.
size_t liveHeap();

/// One field that a type's reader took from a body.
struct ReadField {
    velora::NetPackage::Field kind;
    uint32_t width;

    bool operator==(const ReadField&) const = default;
};

/// Records, while it lives, the fields that the readers take from the bodies of one type. The package that a message
/// reads may be a copy of the one received, and a handler may glance at the received one first: of the packages read
/// since the last `take`, the one read furthest counts.
class FieldRecorder {
public:
    explicit FieldRecorder(uint16_t type);
    ~FieldRecorder();
    FieldRecorder(const FieldRecorder&) = delete;
    FieldRecorder& operator=(const FieldRecorder&) = delete;

    /// The fields in the order in which they were taken, and forgets them.
    std::vector<ReadField> take();

private:
    struct Record;
    std::shared_ptr<Record> record_;
};

/// Writes the value of the field at `index` of a body.
using FieldValue = std::function<void(Wire& body, size_t index, const ReadField& field)>;

/// A body of those fields, in their order, each written by `value`.
Wire bodyOf(const std::vector<ReadField>& fields, const FieldValue& value);

/// A number of that width, in the protocol's order.
void number(Wire& body, uint32_t width, uint64_t value);

/// Values that most checks let through: 1 for numbers and counts, "Ab" for strings, zeros for bytes.
void plainValue(Wire& body, size_t index, const ReadField& field);

/// A text that opens `depth` links, each inside the one before, and one letter; none is closed.
std::string nestedText(int depth);

}  // namespace rig
