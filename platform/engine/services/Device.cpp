/*
 * Passes both calls on to the host's Java device class, keeping no state here.
 */
#include "platform/engine/services/Device.h"

#include "platform/java/Java.h"

namespace engine {

std::string getDeviceModel() {
    return java::call<std::string>(kDeviceClass, "getDeviceModel");
}

void exitProcess() {
    java::call(kDeviceClass, "exit");
}

}  // namespace engine
