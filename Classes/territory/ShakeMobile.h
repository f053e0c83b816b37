#pragma once

#include "Classes/app/NotificationMsg.h"
#include "platform/engine/input/Accelerometer.h"

namespace velora {

/// The player has shaken the device.
class NotificationShakeOk : public TypedNotification<NotificationShakeOk, 15> {
public:
    float shakeLevel = 0;  ///< the movement that had added up
    float shakeTime = 0;   ///< the detector's time limit
};

/// Turns the accelerometer's samples into `NotificationShakeOk`. The sensor is on for as long as one exists.
class ShakeMobile : public engine::AccelerometerListener {
public:
    ShakeMobile();
    ~ShakeMobile() override;
    ShakeMobile(const ShakeMobile&) = delete;
    ShakeMobile& operator=(const ShakeMobile&) = delete;

    /// A shake is that many jolts within that many seconds.
    void setProperty(float time, int times);
    bool getActived() const { return actived_; }
    void setActived(bool actived) { actived_ = actived; }

    void didAccelerate(const engine::Acceleration& sample) override;
    void onShaked(float time, float level);

private:
    float timeLimit_ = 0;
    int threshold_ = 0;
    bool actived_ = true;
    double startTime_ = 0;
    engine::Acceleration lastSample_;
    float shakeSum_ = 0;
};

}  // namespace velora
