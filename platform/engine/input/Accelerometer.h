#pragma once

namespace engine {

/// One reading, in units of gravity.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    /// In seconds.
    double timestamp = 0;
};

/// Hears the accelerometer.
class AccelerometerListener {
public:
    virtual ~AccelerometerListener() = default;

    virtual void didAccelerate(const Acceleration& sample) = 0;
};

/// GL thread only.
namespace accelerometer {

/// The sensor is on exactly while a listener is set. The listener is not owned, and clears itself before it goes.
void setListener(AccelerometerListener* listener);
AccelerometerListener* getListener();
void dispatch(const Acceleration& sample);

}  // namespace accelerometer

}  // namespace engine
