#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace vl {
class NetMemNode;
class NetWork;
}  // namespace vl

namespace velora {

class PackagePool;

/// One frame of the game protocol: its head fields and a cursor over its body. See docs/protocol.md.
///
/// Reading cannot leave the frame: past the end, numbers read as 0 and strings as empty, and the mismatch is reported
/// once per package. Message code therefore needs no checks of its own.
///
/// A received package may come from its connection's pool: deleting it then gives it back, and its watchers see null,
/// as they would if it were gone.
class NetPackage : public engine::Watchable {
public:
    static constexpr uint32_t kRequestHeadSize = 12;
    static constexpr uint32_t kResponseHeadSize = 5;

    /// Where the cursors of a copy stand. A copy shares the bytes of its source.
    enum class CopyMode {
        SamePlace = 0,
        EmptyBody = 1,
        WholeBody = 2,  ///< reads a received body from its first byte, wherever the source stands
        BareView = 3,
    };

    /// An outgoing package with room for the head; the body grows as it is written.
    static std::unique_ptr<NetPackage> packWithAutoSize();
    static std::unique_ptr<NetPackage> packWithAssignSize(uint32_t size);
    /// A received frame.
    static std::unique_ptr<NetPackage> packWithMemNode(vl::NetMemNode* node);
    static std::unique_ptr<NetPackage> packWithPackage(const NetPackage* source, CopyMode mode = CopyMode::WholeBody);
    /// The total length of the frame that starts with `bytes`.
    static uint16_t getPackHeadLength(const uint8_t* bytes);

    /// Called, on the reading thread, with each package that is read past its end. Pass null to remove it.
    static void setOverrunHandler(std::function<void(const NetPackage&)> handler);

    /// What a reader takes from a body: a number of `width` bytes, a count of that width, a string, or `width` bytes.
    enum class Field : uint8_t { Integer, Count, String, Bytes };
    /// Called, on the reading thread, with each field that a reader takes from a package, the string's own length
    /// aside; the tests build bodies from what each type's reader takes. Pass null to remove it.
    static void setFieldObserver(std::function<void(const NetPackage&, Field, uint32_t width)> observer);

    NetPackage() = default;
    NetPackage(const NetPackage&) = delete;
    NetPackage& operator=(const NetPackage&) = delete;
    /// Gives a pooled package back, and destroys any other.
    static void operator delete(NetPackage* package, std::destroying_delete_t);

    void initWithSize(uint32_t size);
    void initWithMemNode(vl::NetMemNode* node);
    /// Copies the head fields only.
    void initWithPackage(const NetPackage* source);

    uint8_t popAnByte();
    uint16_t popU16();
    uint32_t popU32();
    uint64_t popU64();
    int8_t popI8() { return static_cast<int8_t>(popAnByte()); }
    int16_t popI16() { return static_cast<int16_t>(popU16()); }
    int32_t popI32() { return static_cast<int32_t>(popU32()); }
    uint64_t popUnitId() { return popU64(); }
    /// A byte that is true only when it is exactly 1, as most flags are.
    bool popFlag() { return popAnByte() == 1; }
    /// A 64-bit value as decimal text, for scripts, whose numbers cannot hold one.
    std::string popU64Str();
    std::string popString();
    void popBytes(uint8_t* destination, uint32_t count);
    void skip(uint32_t count);

    /// Reads the length of a list, cut to the entries of at least `entrySize` bytes that the rest of the body can
    /// hold. A negative count is 0. Every loop or allocation that the server sizes starts here.
    template <std::integral Count>
    Count popCount(uint32_t entrySize = 1) {
        countNext_ = true;
        const auto count = pop<Count>();
        return count > 0 ? static_cast<Count>(cutCount(static_cast<uint64_t>(count), entrySize)) : 0;
    }

    /// Replaces `list` by a count and that many entries, read as by `popEach`. Entries that would begin past the end of
    /// the body are not kept: each would be read from nothing, and a hostile count would cost a read for every one.
    template <std::integral Count, typename Entry>
    void popList(std::vector<Entry>& list) {
        list.clear();
        appendList<Count>(list);
    }

    /// Reads a count and that many entries, as by `popList`, onto the end of `list`: what it held stays in front.
    template <std::integral Count, typename Entry>
    void appendList(std::vector<Entry>& list) {
        const auto count = static_cast<size_t>(popCount<Count>(std::integral<Entry> ? sizeof(Entry) : 1));
        list.reserve(list.size() + (count < getRemaining() ? count : getRemaining()));
        for (size_t read = 0; read < count && getRemaining() > 0; ++read) {
            list.emplace_back();
            popEntry(list.back());
        }
    }

    /// Fills an array of integers, of flags, of strings, or of records that have `read(NetPackage*)`.
    template <typename Array>
    void popEach(Array& entries) {
        for (auto& entry : entries) {
            popEntry(entry);
        }
    }

    template <typename Entry>
    void popEntry(Entry& entry) {
        if constexpr (std::same_as<Entry, bool>) {
            entry = popFlag();
        } else if constexpr (std::integral<Entry>) {
            entry = pop<Entry>();
        } else if constexpr (std::same_as<Entry, std::string>) {
            entry = popString();
        } else {
            entry.read(this);
        }
    }

    /// The bytes of a received body that have not been read.
    uint32_t getRemaining() const;
    /// Whether a read has gone past the end.
    bool isOverrun() const { return overrun_; }

    void pushAnByte(uint8_t value) { pushDataToBody(value); }
    void pushU16(uint16_t value) { pushDataToBody(value); }
    void pushU32(uint32_t value) { pushDataToBody(value); }
    void pushU64(uint64_t value) { pushDataToBody(value); }
    /// Writes 0 for a text that is not an unsigned decimal number.
    void pushU64str(std::string_view text);
    void pushString(std::string_view text);

    /// Appends the low `width` bytes of `value`; 0 means the size of its type.
    template <std::integral T>
    void pushDataToBody(T value, uint32_t width = 0) {
        pushInteger(static_cast<uint64_t>(value), width == 0 ? sizeof(T) : width);
    }

    /// Appends the number of integers in `list`, then each in the width of its type.
    template <std::integral Count, typename List>
    void pushList(const List& list) {
        pushDataToBody(static_cast<Count>(list.size()));
        for (const auto value : list) {
            pushDataToBody(value);
        }
    }

    /// Writes the request head into the bytes that were reserved for it.
    void fillPackHead();
    /// Completes the head and queues the bytes on `connection`. A frame too long for its length field is dropped.
    void addToNetWork(vl::NetWork* connection);
    /// Has no effect; scripts call it.
    void reset() {}
    /// The head, for logs.
    std::string toString() const;

    vl::NetMemNode* getMemNode() const { return node_; }
    void setMemNode(vl::NetMemNode* node);
    uint16_t getPackLength() const { return packLength_; }
    void setPackLength(uint16_t length) { packLength_ = length; }
    uint8_t getVersion() const { return version_; }
    void setVersion(uint8_t version) { version_ = version; }
    uint8_t getPriority() const { return priority_; }
    void setPriority(uint8_t priority) { priority_ = priority; }
    uint16_t getType() const { return type_; }
    void setType(uint16_t type) { type_ = type; }
    /// The role id of the sender.
    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    uint8_t getFlag() const { return flag_; }
    void setFlag(uint8_t flag) { flag_ = flag; }
    uint8_t getResult() const { return result_; }
    void setResult(uint8_t result) { result_ = result; }

private:
    friend class PackagePool;

    /// Makes the package as a new one.
    void clear();

    template <std::integral T>
    T pop() {
        return static_cast<T>(popInteger(sizeof(T)));
    }
    uint64_t popInteger(uint32_t width);
    void pushInteger(uint64_t value, uint32_t width);
    /// The least of `count` and the entries that are left to read; reports a count that does not fit.
    uint32_t cutCount(uint64_t count, uint32_t entrySize);
    void reportOverrun();
    void noteField(Field field, uint32_t width) const;

    engine::Ref<vl::NetMemNode> node_;
    uint32_t id_ = 0;
    uint16_t packLength_ = 0;
    uint16_t type_ = 0;
    uint8_t version_ = 0;
    uint8_t priority_ = 0;
    uint8_t flag_ = 0;
    uint8_t result_ = 0;
    bool overrun_ = false;
    /// The next integer is a count.
    bool countNext_ = false;
    /// Inside a read that reports its own field.
    uint8_t quiet_ = 0;
    PackagePool* pool_ = nullptr;
    NetPackage* nextSpare_ = nullptr;
};

}  // namespace velora
