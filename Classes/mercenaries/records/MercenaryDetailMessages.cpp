/*
 * Reads the details reply into the attribute object that the message holds, and sends and reads a
 * mercenary's fighting mode.
 */
#include "Classes/mercenaries/records/MercenaryDetailMessages.h"

#include "Classes/app/config/ConfigParameter.h"

namespace velora {

void MercenaryDetailNetMsg::read(NetPackage* package) {
    package->popU64();
    attribute_->read(package);
}

void MercenaryActioModeNetMsg::write(NetPackage* package) {
    MercenaryRequest::write(package);
    package->pushAnByte(mode_);
}

void MercenaryActioModeNetMsg::read(NetPackage* package) {
    MercenaryRequest::read(package);
    mode_ = package->popAnByte();
    // Saves the mode of the reply, not the requested one.
    ConfigParameter::getInstance()->setMercenaryAI(mode_);
}

}  // namespace velora
