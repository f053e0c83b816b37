/*
 * Pops a move's id and two coordinates in wire order, and builds an empty message object from a
 * type number.
 */
#include "Classes/net/standalone/AbstractMessage.h"

namespace velora {

void MoveRequest::read(NetPackage* package) {
    id = package->popU32();
    x = package->popU16();
    y = package->popU16();
}

engine::Ref<AbstractMessage> AbstractMessage::createMessage(uint16_t type) {
    constexpr uint16_t kMove = 0x2006;
    if (type != kMove) {
        return nullptr;
    }
    return engine::makeRef<MoveRequest>();
}

}  // namespace velora
