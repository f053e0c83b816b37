#pragma once

#include <cstdint>

#include "Classes/net/NetPackage.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// The base of the messages that bypass the dispatcher: one type, and no result, listeners or time-out. Requests go out
/// through `SendHandler::sendMessage`; whoever holds a package makes the response and lets it read.
class AbstractMessage : public engine::Object {
public:
    /// A `MoveRequest` for type 0x2006, and null for every other.
    static engine::Ref<AbstractMessage> createMessage(uint16_t type);

    explicit AbstractMessage(uint16_t type) : type_(type) {}

    virtual void read(NetPackage*) {}
    virtual void write(NetPackage*) {}

    uint16_t getType() const { return type_; }
    uint16_t gettype() const { return type_; }
    void settype(uint16_t type) { type_ = type; }

private:
    uint16_t type_;
};

/// A message that is written and sent. By itself it has an empty body.
class Request : public AbstractMessage {
public:
    explicit Request(uint16_t type = 0) : AbstractMessage(type) {}
};

/// A message that is read from a received package.
class Response : public AbstractMessage {
public:
    explicit Response(uint16_t type = 0) : AbstractMessage(type) {}
};

/// A move, which can be read but is written without a body.
struct MoveRequest : Request {
    uint32_t id = 0;
    uint16_t x = 0;
    uint16_t y = 0;

    static constexpr uint16_t kType = 1;

    MoveRequest() : Request(kType) {}
    void read(NetPackage* package) override;
};

}  // namespace velora
