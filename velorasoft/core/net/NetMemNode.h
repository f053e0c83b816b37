#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "velorasoft/core/thread/Reference.h"

namespace vl {

/// A growable, zero-filled block of bytes that several nodes may share.
class NetMemNodeBytes : public RefeCountObject {
public:
    static engine::Ref<NetMemNodeBytes> memNodeBytesWithSize(uint32_t size);

    void initWithSize(uint32_t size) { data_.assign(size, 0); }
    /// Keeps the content but may move it.
    void reAlloc(uint32_t size) { data_.resize(size); }

    uint8_t* data() { return data_.data(); }
    uint32_t capacity() const { return static_cast<uint32_t>(data_.size()); }

private:
    std::vector<uint8_t> data_;
};

/// A packet buffer: a write point and a read point on a block, with little-endian pushes and pops. Neither can leave
/// the block: a push grows it, and what a pop finds past its end is zeros. One thread at a time uses a node.
/// Pointers into the block last until the next push.
class NetMemNode : public RefeCountObject {
public:
    /// An argument of the formatted pushNodeData.
    struct FormatItem {
        FormatItem(int64_t number) : number(number) {}
        FormatItem(const void* elements, uint32_t count) : elements(elements), count(count) {}

        int64_t number = 0;
        const void* elements = nullptr;
        uint32_t count = 0;
    };

    static engine::Ref<NetMemNode> memNodeWithSize(uint32_t size);
    /// A second node on the same block, at its start and with a used size of 0; null for null.
    static engine::Ref<NetMemNode> memNodeWithNodeBytes(NetMemNodeBytes* bytes);

    /// Makes the block unless there is one, and goes to its start.
    void init(uint32_t size);
    /// Makes the node as `memNodeWithSize(size)` would make it, on the block it has, whose memory is kept. Only for a
    /// node that nobody else holds, nor its block.
    void reuse(uint32_t size);
    /// Empties the node without clearing the block.
    void reSet();

    NetMemNodeBytes* getMemNodeBytes() const { return bytes_; }
    uint8_t* getHead() const { return bytes_->data(); }
    /// At most the block's end.
    uint8_t* getOffetPointbyHead(uint32_t offset) const;
    uint32_t getTotalSize() const { return bytes_->capacity(); }

    /// Bytes pushed and not yet popped.
    uint32_t getUsedSize() const { return usedSize_; }
    void setUsedSize(uint32_t size) { usedSize_ = size; }
    uint32_t getCurWritePointOffet() const { return writeOffset_; }
    void setCurWritePointOffet(uint32_t offset);
    uint8_t* getCurReadPoint() const { return getOffetPointbyHead(readOffset_); }
    void setCurReadPoint(const uint8_t* point) { readOffset_ = static_cast<uint32_t>(point - getHead()); }
    /// The owner's own; never read here.
    uint8_t* getUserPoint() const { return userPoint_; }
    void setUserPoint(uint8_t* point) { userPoint_ = point; }

    /// Reserves bytes at the write point and returns where they start.
    uint8_t* pushUsedInfo(uint32_t count);
    /// Skips bytes at the read point.
    void popUsedInfo(uint32_t count);
    /// Takes back the bytes pushed last.
    void restoreUsedInfo(uint32_t count);

    /// Pushes the low `width` bytes of a value (1, 2, 4 or 8; 0 for all of it). Another width is only reserved.
    template <std::integral T>
    void pushNodeData(T value, uint32_t width = 0) {
        width = width == 0 ? sizeof(T) : width;
        replaceMemData(pushUsedInfo(width), static_cast<uint64_t>(value), width);
    }
    void pushNodeData(const void* data, uint32_t count);
    /// Each "%<width 1-8>d" pushes a number and each "%<width>s" an array of elements of that width:
    /// pushNodeData("%2d%1s", {0x1234, {name, 3}}).
    void pushNodeData(std::string_view format, std::initializer_list<FormatItem> items);
    /// Overwrites 1, 2, 4 or 8 bytes in place.
    static void replaceMemData(uint8_t* at, uint64_t value, uint32_t width);

    uint8_t popAnByte();
    uint16_t popU16();
    uint32_t popU32();
    uint64_t popU64();
    /// Returns `out`.
    uint8_t* popBytes(uint8_t* out, uint32_t count);

    // Where the node stands in a message that was received in several nodes.

    bool getIsFullNode() const { return fullNode_; }
    void setFullNode(bool full) { fullNode_ = full; }
    bool getIsLastNode() const { return lastNode_; }
    void setIsLastNode(bool last) { lastNode_ = last; }
    int16_t getId() const { return id_; }
    void setId(int16_t id) { id_ = id; }
    /// The bytes of message head at the start of this node.
    int16_t getHeadLength() const { return headLength_; }
    void setHeadLength(int16_t length) { headLength_ = length; }

private:
    NetMemNode() = default;

    engine::Ref<NetMemNodeBytes> bytes_;
    uint32_t writeOffset_ = 0;
    uint32_t readOffset_ = 0;
    uint32_t usedSize_ = 0;
    uint8_t* userPoint_ = nullptr;
    bool fullNode_ = true;
    bool lastNode_ = true;
    int16_t id_ = 0;
    int16_t headLength_ = 0;
};

}  // namespace vl
