/*
 * Makes bodies that strain the game's message readers, and records what those readers take so that
 * a test can build a body to fit. A FieldRecorder observes NetPackage while a message is read,
 * `take` hands over the fields, and `bodyOf` writes a new body from them through a function such
 * as `plainValue`. `everyHeardType` lists the types to sweep, and `liveHeap` gives a figure to
 * compare before and after.
 */
#include "tests/support/game/HostileFrames.h"

#include <malloc.h>

#include <map>
#include <mutex>
#include <set>

#include "Classes/net/PushedMessages.h"
#include "Classes/world/GameWorld.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORA_ASAN_HEAP 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace rig {
namespace {

// Writes whole words only, so the size is rounded down: the largest body of 65,530 bytes becomes
// 16,382 words, or 65,528 bytes.
Wire repeated(uint64_t word, size_t bytes) {
    Wire wire;
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        wire.u32(word);
    }
    return wire;
}

// Pads up to `bytes` in all, the head included; a head that is already as long comes back
// unchanged.
Wire filled(Wire head, uint8_t byte, size_t bytes) {
    while (head.size() < bytes) {
        head.u8(byte);
    }
    return head;
}

}  // namespace

std::vector<HostileBody> hostileBodies() {
    Wire conversions;
    while (conversions.size() < 4096) {
        conversions.str("%s%n%s%n%99999999d%p%x%%%ls");
    }
    return {
        {"an empty body", {}},
        {"64 bytes of 0xFF", filled({}, 0xFF, 64)},
        {"strings of printf conversions", conversions},
        {"0x80000000 repeated", repeated(0x8000'0000, kLargestBody)},
        {"0xFFFFFFFF repeated", repeated(0xFFFF'FFFF, kLargestBody)},
        {"a count of 255 and nothing behind it", Wire().u8(0xFF)},
        {"a count of 65,535 and nothing behind it", Wire().u16(0xFFFF)},
        {"a count of 2^32-1 and nothing behind it", Wire().u32(0xFFFF'FFFF)},
        {"a count of 65,535 and empty entries to the largest frame", filled(Wire().u16(0xFFFF), 0, kLargestBody)},
        {"a count of 255 and entries of ones to the largest frame", filled(Wire().u8(0xFF), 1, kLargestBody)},
        {"a count of 65,535 and entries of ones to the largest frame", filled(Wire().u16(0xFFFF), 1, kLargestBody)},
    };
}

std::vector<uint16_t> everyHeardType() {
    // The set drops types that several tables name and keeps the rest in rising order.
    std::set<uint16_t> types(velora::GameWorld::heardTypes().begin(), velora::GameWorld::heardTypes().end());
    for (const uint16_t type : velora::GameWorld::rawCommandTypes()) {
        types.insert(type);
    }
    for (const uint16_t type : velora::PushedMessage::registeredTypes()) {
        types.insert(type);
    }
    // Erased after all three tables are merged, so a type stays out whichever of them named it.
    for (const uint16_t type : kLeavesTheScene) {
        types.erase(type);
    }
    return {types.begin(), types.end()};
}

size_t liveHeap() {
#ifdef VELORA_ASAN_HEAP
    // AddressSanitizer puts its own allocator in place of the C library's, so mallinfo2 would not
    // count the program's blocks.
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Shared by the recorder and the observer it installs. A package's address serves only as a key to
// tell packages apart and is never followed.
struct FieldRecorder::Record {
    uint16_t type;
    std::mutex mutex;
    std::map<const velora::NetPackage*, std::vector<ReadField>> fields;
};

FieldRecorder::FieldRecorder(uint16_t type) : record_(std::make_shared<Record>()) {
    record_->type = type;
    // The observer holds its own share of the record, so a call still under way when the recorder
    // goes does not touch freed memory.
    velora::NetPackage::setFieldObserver(
        [record = record_](const velora::NetPackage& package, velora::NetPackage::Field kind, uint32_t width) {
            const std::scoped_lock lock(record->mutex);
            if (package.getType() != record->type) {
                return;
            }
            record->fields[&package].push_back({kind, width});
        });
}

FieldRecorder::~FieldRecorder() {
    velora::NetPackage::setFieldObserver(nullptr);
}

std::vector<ReadField> FieldRecorder::take() {
    const std::scoped_lock lock(record_->mutex);
    std::vector<ReadField> longest;
    // The exchange leaves an empty map for the next `take`. If a handler read 2 fields of the
    // received package and the message read 9 of its copy, the 9 are returned; with equal lengths
    // the first one met stays.
    for (auto& [package, fields] : std::exchange(record_->fields, {})) {
        if (fields.size() > longest.size()) {
            longest = std::move(fields);
        }
    }
    return longest;
}

Wire bodyOf(const std::vector<ReadField>& fields, const FieldValue& value) {
    Wire body;
    for (size_t index = 0; index < fields.size(); ++index) {
        // The index lets `value` single out one field, say to spoil the third, and write the
        // others plainly.
        value(body, index, fields[index]);
    }
    return body;
}

void number(Wire& body, uint32_t width, uint64_t value) {
    switch (width) {
        case 1:
            body.u8(value);
            break;
        case 2:
            body.u16(value);
            break;
        case 4:
            body.u32(value);
            break;
        case 8:
            body.u64(value);
            break;
        default:
            // Any other width keeps its place in the body but loses the value: a width of 3 gives
            // three zero bytes even for 7.
            body.zeros(width);
    }
}

void plainValue(Wire& body, size_t, const ReadField& field) {
    using Field = velora::NetPackage::Field;
    switch (field.kind) {
        case Field::Integer:
        case Field::Count:
            number(body, field.width, 1);
            break;
        case Field::String:
            // The recorded width plays no part for a string.
            body.str("Ab");
            break;
        case Field::Bytes:
            body.zeros(field.width);
            break;
    }
}

// A depth of 2 gives "<a><a>x", and 0 gives "x". The depth must not be negative, as the cast would
// turn it into a huge size to reserve.
std::string nestedText(int depth) {
    std::string text;
    text.reserve(static_cast<size_t>(depth) * 3 + 1);
    for (int level = 0; level < depth; ++level) {
        text += "<a>";
    }
    return text + "x";
}

}  // namespace rig
