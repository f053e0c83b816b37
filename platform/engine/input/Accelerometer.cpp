/*
 * Passes sensor samples to a single listener and has the host switch the sensor as that listener
 * comes and goes.
 */
#include "platform/engine/input/Accelerometer.h"

#include "platform/engine/services/Device.h"
#include "platform/java/Java.h"

namespace engine::accelerometer {
namespace {

AccelerometerListener* currentListener = nullptr;

}  // namespace

void setListener(AccelerometerListener* listener) {
    const bool wasOn = currentListener != nullptr;
    currentListener = listener;
    // The host is called only when the state flips: replacing one listener by another leaves the
    // sensor running without a call.
    if (wasOn != (listener != nullptr)) {
        java::call(kDeviceClass, "setAccelerometerEnabled", !wasOn);
    }
}

AccelerometerListener* getListener() {
    return currentListener;
}

void dispatch(const Acceleration& sample) {
    if (currentListener) {
        currentListener->didAccelerate(sample);
    }
}

}  // namespace engine::accelerometer
