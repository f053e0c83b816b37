/*
 * Builds, reads and sends binary frames through cursors in a memory node. Reads ask cutCount how
 * much is left before they touch the node, so a short frame yields zero bytes and a single overrun
 * report. Writes go through pushInteger, which creates a node on demand, and land behind the space
 * reserved for the request head. That head is filled in last, by fillPackHead, which addToNetWork
 * calls before it queues the node. The overrun handler and the field observer are shared by all
 * packages.
 */
#include "Classes/net/NetPackage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <utility>

#include "Classes/net/PackagePool.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/io/ByteConvert.h"
#include "velorasoft/core/net/NetMemNode.h"
#include "velorasoft/core/net/NetWork.h"

namespace velora {
namespace {

constexpr uint32_t kInitialSize = 256;
constexpr uint32_t kMaxLength = std::numeric_limits<uint16_t>::max();
// Closes a pushed string; popString steps over this byte without comparing it.
constexpr uint8_t kStringEnd = 0x45;

std::function<void(const NetPackage&)>& overrunHandler() {
    static std::function<void(const NetPackage&)> handler;
    return handler;
}

std::function<void(const NetPackage&, NetPackage::Field, uint32_t)>& fieldObserver() {
    static std::function<void(const NetPackage&, NetPackage::Field, uint32_t)> observer;
    return observer;
}

// BareView falls to the default case, which leaves the cursors as memNodeWithNodeBytes set them.
void placeCursors(vl::NetMemNode& copy, vl::NetMemNode& source, NetPackage::CopyMode mode) {
    const auto headLength = static_cast<uint32_t>(source.getHeadLength());
    switch (mode) {
        case NetPackage::CopyMode::SamePlace:
            copy.setCurReadPoint(source.getCurReadPoint());
            copy.setCurWritePointOffet(source.getCurWritePointOffet());
            copy.setUsedSize(source.getUsedSize());
            break;
        case NetPackage::CopyMode::EmptyBody:
            copy.setCurWritePointOffet(headLength);
            copy.setUsedSize(headLength);
            break;
        case NetPackage::CopyMode::WholeBody:
            copy.setCurReadPoint(copy.getOffetPointbyHead(headLength));
            // With 25 bytes in total and a head of 5, 20 are left to read, however far the source
            // has been read.
            copy.setUsedSize(copy.getTotalSize() - headLength);
            break;
        default:
            break;
    }
}

/// "Recv Type 0x%x", the line of every received frame, written without the formatter.
void logReceived(uint16_t type) {
    constexpr std::string_view kStart = "Recv Type 0x";
    // Two hex digits per byte make 4 for a uint16_t, so even 0xffff fits and the error from
    // to_chars needs no check.
    std::array<char, kStart.size() + 2 * sizeof type> line{};
    std::ranges::copy(kStart, line.begin());
    const auto [end, error] = std::to_chars(line.data() + kStart.size(), line.data() + line.size(), type, 16);
    engine::logText(std::string_view(line.data(), end));
}

}  // namespace

// A destroying delete runs before the destructor, so a pooled package reaches giveBack as a live
// object. Any other must be destroyed by hand here before its memory is freed.
void NetPackage::operator delete(NetPackage* package, std::destroying_delete_t) {
    if (PackagePool* pool = package->pool_) {
        pool->giveBack(package);
        return;
    }
    package->~NetPackage();
    ::operator delete(package);
}

// Leaves pool_ and nextSpare_ alone: a later delete still needs pool_ to find the way back.
void NetPackage::clear() {
    expireWeakLink();
    node_ = nullptr;
    id_ = 0;
    packLength_ = 0;
    type_ = 0;
    version_ = 0;
    priority_ = 0;
    flag_ = 0;
    result_ = 0;
    overrun_ = false;
    countNext_ = false;
    quiet_ = 0;
}

std::unique_ptr<NetPackage> NetPackage::packWithAutoSize() {
    return packWithAssignSize(kInitialSize);
}

std::unique_ptr<NetPackage> NetPackage::packWithAssignSize(uint32_t size) {
    auto package = std::make_unique<NetPackage>();
    package->initWithSize(size);
    return package;
}

std::unique_ptr<NetPackage> NetPackage::packWithMemNode(vl::NetMemNode* node) {
    auto package = std::make_unique<NetPackage>();
    package->initWithMemNode(node);
    return package;
}

std::unique_ptr<NetPackage> NetPackage::packWithPackage(const NetPackage* source, CopyMode mode) {
    auto package = std::make_unique<NetPackage>();
    package->initWithPackage(source);
    // A source without a node gives a copy that has the head fields only.
    if (vl::NetMemNode* original = source->getMemNode()) {
        const auto node = vl::NetMemNode::memNodeWithNodeBytes(original->getMemNodeBytes());
        node->setId(original->getId());
        node->setFullNode(original->getIsFullNode());
        node->setIsLastNode(original->getIsLastNode());
        node->setHeadLength(original->getHeadLength());
        placeCursors(*node, *original, mode);
        package->setMemNode(node);
    }
    return package;
}

uint16_t NetPackage::getPackHeadLength(const uint8_t* bytes) {
    return vl::ConvertBytesToU16(bytes);
}

void NetPackage::setOverrunHandler(std::function<void(const NetPackage&)> handler) {
    overrunHandler() = std::move(handler);
}

void NetPackage::setFieldObserver(std::function<void(const NetPackage&, Field, uint32_t)> observer) {
    fieldObserver() = std::move(observer);
}

// A read built from smaller reads raises quiet_ around them, so the observer hears of the outer
// field alone. It is a counter because such reads nest: popString calls popInteger, which calls
// popBytes.
void NetPackage::noteField(Field field, uint32_t width) const {
    if (quiet_ == 0 && fieldObserver()) {
        fieldObserver()(*this, field, width);
    }
}

void NetPackage::setMemNode(vl::NetMemNode* node) {
    node_ = node;
}

void NetPackage::initWithSize(uint32_t size) {
    setMemNode(vl::NetMemNode::memNodeWithSize(size));
    node_->pushUsedInfo(kRequestHeadSize);
}

void NetPackage::initWithMemNode(vl::NetMemNode* node) {
    // The head is read in wire order, 2 + 2 + 1 bytes, which is kResponseHeadSize; the cursor then
    // stands at the body.
    setMemNode(node);
    packLength_ = popU16();
    type_ = popU16();
    result_ = popAnByte();
    logReceived(type_);
}

void NetPackage::initWithPackage(const NetPackage* source) {
    packLength_ = source->getPackLength();
    type_ = source->getType();
    result_ = source->getResult();
    id_ = source->getId();
    flag_ = source->getFlag();
    priority_ = source->getPriority();
    version_ = source->getVersion();
}

uint32_t NetPackage::getRemaining() const {
    return node_ != nullptr ? node_->getUsedSize() : 0;
}

// The count stays 64 bits wide until it is known to fit, so a huge one cannot wrap to a small one.
// With 10 bytes left and entries of 4, room is 2: a count of 3 is cut to 2 and reported. An entry
// size of 0 is treated as 1 to avoid dividing by zero.
uint32_t NetPackage::cutCount(uint64_t count, uint32_t entrySize) {
    const uint32_t room = getRemaining() / std::max(entrySize, 1u);
    if (count <= room) {
        return static_cast<uint32_t>(count);
    }
    reportOverrun();
    return room;
}

void NetPackage::reportOverrun() {
    // The flag is set before the handler runs, so the handler already sees isOverrun as true and
    // later overruns return here.
    if (std::exchange(overrun_, true)) {
        return;
    }
    engine::log("Package 0x%x of %u bytes is read past its end", type_, packLength_);
    if (overrunHandler()) {
        overrunHandler()(*this);
    }
}

void NetPackage::popBytes(uint8_t* destination, uint32_t count) {
    noteField(Field::Bytes, count);
    // Without a node nothing remains, so present is 0 and node_ is not dereferenced.
    const uint32_t present = cutCount(count, 1);
    if (present > 0) {
        node_->popBytes(destination, present);
    }
    std::fill(destination + present, destination + count, 0);
}

void NetPackage::skip(uint32_t count) {
    if (const uint32_t present = cutCount(count, 1); present > 0) {
        node_->popUsedInfo(present);
    }
}

uint64_t NetPackage::popInteger(uint32_t width) {
    // countNext_ is consumed even while quiet_ silences the report; otherwise the length inside a
    // string would mark the next integer as a count.
    noteField(std::exchange(countNext_, false) ? Field::Count : Field::Integer, width);
    std::array<uint8_t, sizeof(uint64_t)> bytes{};
    ++quiet_;
    popBytes(bytes.data(), width);
    --quiet_;
    return vl::ConvertBytesToU64(bytes.data());
}

uint8_t NetPackage::popAnByte() {
    return pop<uint8_t>();
}

uint16_t NetPackage::popU16() {
    return pop<uint16_t>();
}

uint32_t NetPackage::popU32() {
    return pop<uint32_t>();
}

uint64_t NetPackage::popU64() {
    return pop<uint64_t>();
}

std::string NetPackage::popU64Str() {
    return std::to_string(popU64());
}

std::string NetPackage::popString() {
    noteField(Field::String, 0);
    ++quiet_;
    // The length is cut before the text is allocated: a claimed 60000 with 4 bytes left allocates
    // 4.
    const uint16_t length = popCount<uint16_t>();
    std::string text(length, '\0');
    popBytes(reinterpret_cast<uint8_t*>(text.data()), length);
    skip(sizeof kStringEnd);
    --quiet_;
    return text;
}

// Writes the lowest byte first: 0x1234 in 2 bytes becomes 34 12. A negative number arrives
// sign-extended, so its low bytes are right at any width up to 8.
void NetPackage::pushInteger(uint64_t value, uint32_t width) {
    if (node_ == nullptr) {
        initWithSize(kInitialSize);
    }
    uint8_t* bytes = node_->pushUsedInfo(width);
    for (uint32_t i = 0; i < width; ++i, value >>= 8) {
        bytes[i] = static_cast<uint8_t>(value);
    }
}

void NetPackage::pushU64str(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // Trailing characters, as in "12a", stop the parse before the end and give 0. A number too
    // large for 64 bits is consumed whole but leaves value at its initial 0.
    pushU64(std::from_chars(text.data(), end, value).ptr == end ? value : 0);
}

void NetPackage::pushString(std::string_view text) {
    const auto length = static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxLength));
    // Must come before node_ is used below, since this push creates the node if there is none. A
    // text over 65535 bytes is cut to that length.
    pushU16(length);
    std::copy_n(text.data(), length, node_->pushUsedInfo(length));
    pushAnByte(kStringEnd);
}

void NetPackage::fillPackHead() {
    // A package that was never written to still gets a node, and goes out as a bare head.
    if (getRemaining() < kRequestHeadSize) {
        initWithSize(kRequestHeadSize);
    }
    const uint32_t writeOffset = node_->getCurWritePointOffet();
    const uint32_t bodyLength = node_->getUsedSize() - kRequestHeadSize;
    node_->setCurWritePointOffet(0);
    // The used size is lowered by the head's 12 bytes because the pushes below add them again: a
    // body of 20 goes from 32 to 20 and back to 32. The write cursor is then restored, so the body
    // can still be extended.
    node_->setUsedSize(bodyLength);
    pushU16(static_cast<uint16_t>(bodyLength));
    pushAnByte(version_);
    pushAnByte(priority_);
    pushU16(type_);
    pushU32(id_);
    pushAnByte(flag_);
    pushAnByte(result_);
    node_->setCurWritePointOffet(writeOffset);
}

void NetPackage::addToNetWork(vl::NetWork* connection) {
    fillPackHead();
    // Counts the head too, unlike the length that fillPackHead wrote: a body of 20 gives 32 here.
    const uint32_t length = node_->getUsedSize();
    if (length > kMaxLength) {
        // A wrapped length field would make the server misread everything that follows.
        engine::log("Request 0x%x of %u bytes is too long to send", type_, length);
        return;
    }
    node_->replaceMemData(node_->getHead(), length, sizeof(uint16_t));
    connection->addSendNode(node_);
}

// The id is printed as signed, so 4294967295 shows as -1. The length is the stored field, which
// fillPackHead does not update.
std::string NetPackage::toString() const {
    return engine::format(
        "     len = %d\n"
        " version = %d\n"
        "priority = %d\n"
        "    type = 0x%x\n"
        "      id = %d\n"
        "    flag = %d\n"
        "  result = %d\n",
        packLength_, version_, priority_, type_, static_cast<int32_t>(id_), flag_, result_);
}

}  // namespace velora
