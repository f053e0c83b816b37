/*
 * Implements a packet buffer whose nodes each keep their own offsets into a block that may be
 * shared. Pushes reserve room through pushUsedInfo and then fill it; pops go through popBytes,
 * which copies and then advances the read point. The used size is counted apart from both offsets.
 * Growing the block may move it, so addresses are worked out from the head and the offsets after
 * each reservation.
 */
#include "velorasoft/core/net/NetMemNode.h"

#include <algorithm>
#include <bit>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/io/ByteConvert.h"

namespace vl {
namespace {

/// What a block grows by beyond what was asked for.
constexpr uint32_t kSpareBytes = 128;

// Subtracts but stops at 0, where unsigned arithmetic would wrap round: lowered(3, 5) is 0.
uint32_t lowered(uint32_t value, uint32_t by) {
    return value - std::min(value, by);
}

}  // namespace

engine::Ref<NetMemNodeBytes> NetMemNodeBytes::memNodeBytesWithSize(uint32_t size) {
    auto bytes = engine::makeRef<NetMemNodeBytes>();
    bytes->initWithSize(size);
    return bytes;
}

engine::Ref<NetMemNode> NetMemNode::memNodeWithSize(uint32_t size) {
    return memNodeWithNodeBytes(NetMemNodeBytes::memNodeBytesWithSize(size));
}

engine::Ref<NetMemNode> NetMemNode::memNodeWithNodeBytes(NetMemNodeBytes* bytes) {
    if (!bytes) {
        return nullptr;
    }
    auto node = engine::Ref<NetMemNode>::adopt(new NetMemNode);
    node->bytes_ = bytes;
    return node;
}

void NetMemNode::init(uint32_t size) {
    if (!bytes_) {
        bytes_ = NetMemNodeBytes::memNodeBytesWithSize(size);
    }
    writeOffset_ = 0;
    readOffset_ = 0;
}

void NetMemNode::reuse(uint32_t size) {
    // Zeroes the content, which reSet does not do.
    bytes_->initWithSize(size);
    reSet();
    userPoint_ = nullptr;
    fullNode_ = true;
    lastNode_ = true;
    id_ = 0;
    headLength_ = 0;
}

void NetMemNode::reSet() {
    usedSize_ = 0;
    writeOffset_ = 0;
    readOffset_ = 0;
}

uint8_t* NetMemNode::getOffetPointbyHead(uint32_t offset) const {
    return getHead() + std::min(offset, getTotalSize());
}

void NetMemNode::setCurWritePointOffet(uint32_t offset) {
    if (offset > getTotalSize()) {
        bytes_->reAlloc(2 * getTotalSize());
    }
    writeOffset_ = offset;
}

uint8_t* NetMemNode::pushUsedInfo(uint32_t count) {
    if (usedSize_ + count > getTotalSize()) {
        bytes_->reAlloc(getTotalSize() + count + kSpareBytes);
    }
    // After pops, or a moved write point, the used size no longer tells where the write ends.
    if (writeOffset_ + count > getTotalSize()) {
        // Example: in a block of 10, push 8 and pop 6. The used size is 2 and the write offset 8,
        // so a push of 4 passes the first check (6) but would end at 12; the block grows to 8 + 4
        // + 128 = 140.
        bytes_->reAlloc(writeOffset_ + count + kSpareBytes);
    }
    // Taken after any growth, which may have moved the block.
    uint8_t* start = getHead() + writeOffset_;
    usedSize_ += count;
    writeOffset_ += count;
    return start;
}

void NetMemNode::popUsedInfo(uint32_t count) {
    usedSize_ = lowered(usedSize_, count);
    // Stops at the block's end, not at the write point: with 8 bytes in all and the read offset at
    // 6, skipping 4 leaves it at 8.
    readOffset_ += std::min(count, lowered(getTotalSize(), readOffset_));
}

void NetMemNode::restoreUsedInfo(uint32_t count) {
    usedSize_ = lowered(usedSize_, count);
    writeOffset_ = lowered(writeOffset_, count);
}

void NetMemNode::pushNodeData(const void* data, uint32_t count) {
    // The data must not lie in this node's own block, because the reservation may move that block
    // before the copy.
    std::copy_n(static_cast<const uint8_t*>(data), count, pushUsedInfo(count));
}

// "%2d%1s" with 0x1234 and an array of 3 pushes 5 bytes: 34 12, then the three elements. Other
// characters are skipped, an unknown type is logged without using up an item, and the method
// returns when the items run out.
void NetMemNode::pushNodeData(std::string_view format, std::initializer_list<FormatItem> items) {
    const FormatItem* item = items.begin();
    for (size_t i = 0; i + 2 < format.size(); ++i) {
        if (format[i] != '%' || format[i + 1] < '1' || format[i + 1] > '8') {
            continue;
        }
        const uint32_t width = format[i + 1] - '0';
        // Moves on to the type letter, so the loop's own step continues after the whole specifier.
        const char type = format[i += 2];
        if (type != 'd' && type != 's') {
            engine::log("Unknown data type");
            continue;
        }
        if (item == items.end()) {
            return;
        }
        if (type == 'd') {
            pushNodeData(item->number, width);
        } else {
            ConvertArrayToBytes(item->elements, width, item->count, pushUsedInfo(width * item->count));
        }
        ++item;
    }
}

void NetMemNode::replaceMemData(uint8_t* at, uint64_t value, uint32_t width) {
    uint8_t bytes[sizeof(value)];
    ConvertU64ToBytes(value, bytes);
    // Lets through 1, 2, 4 and 8 only. For any other width the target keeps its bytes, so a "%3d"
    // push leaves its 3 reserved bytes as they were.
    if (width <= sizeof(bytes) && std::has_single_bit(width)) {
        std::copy_n(bytes, width, at);
    }
}

uint8_t NetMemNode::popAnByte() {
    uint8_t byte = 0;
    return *popBytes(&byte, 1);
}

uint16_t NetMemNode::popU16() {
    uint8_t bytes[sizeof(uint16_t)];
    return ConvertBytesToU16(popBytes(bytes, sizeof(bytes)));
}

uint32_t NetMemNode::popU32() {
    uint8_t bytes[sizeof(uint32_t)];
    return ConvertBytesToU32(popBytes(bytes, sizeof(bytes)));
}

uint64_t NetMemNode::popU64() {
    uint8_t bytes[sizeof(uint64_t)];
    return ConvertBytesToU64(popBytes(bytes, sizeof(bytes)));
}

uint8_t* NetMemNode::popBytes(uint8_t* out, uint32_t count) {
    const uint32_t present = std::min(count, lowered(getTotalSize(), readOffset_));
    // Zeros follow where the copy ended: popU32 with 2 bytes left in the block gets those two and
    // two zeros. The copy must come before popUsedInfo, which moves the read point.
    std::fill_n(std::copy_n(getCurReadPoint(), present, out), count - present, 0);
    popUsedInfo(count);
    return out;
}

}  // namespace vl
