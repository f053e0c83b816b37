#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace velora {

/// The bar of a cast or a gathering, with its name. It belongs under a y-down parent.
class ChargeUI : public engine::Node {
public:
    enum Type : unsigned { kFilling = 0, kSecondFilling = 1, kEmptying = 2, kGaugeOverHero = 3 };

    /// The gauge ignores the position.
    static ChargeUI* getChargeUI(unsigned x, unsigned y, unsigned type, const std::string& name);

    bool init(unsigned type);
    void setType(unsigned kind);
    void setNameShow(const std::string& name);
    void setPercentage(unsigned percent);
    /// Without redrawing.
    void setPercentTage(int percent) { percent_ = percent; }
    int getPercentage() const { return percent_; }
    /// Fades away, after a flash unless the bar is at 100.
    void doFinish();
    bool isFinishing() const { return finishing_; }
    void finishCharge() { removeFromParent(); }

private:
    /// Cuts a picture to the bar's present length, and puts another on its end.
    void cutToLength(engine::Sprite* fill, engine::Sprite* tip) const;
    void flashInterruption();

    unsigned type_ = kFilling;
    int percent_ = 0;
    bool finishing_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* fill_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::ProgressTimer* gauge_ = nullptr;
};

}  // namespace velora
