#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The time that is left of a battle, which turns red near the end. It follows the wall clock and takes no touches.
class BattleTimeShowBase : public MenuController {
public:
    /// Not autoreleased, because such panels outlive their scene: the caller releases it.
    static BattleTimeShowBase* createUI(float time, int lowLimit);

    explicit BattleTimeShowBase(float time = 0, int lowLimit = 0);
    bool init() override;
    void update(float) override;

    /// Starts again.
    virtual void refreshShow(float time, int lowLimit);
    /// The fight is decided: the time stands where it is until `refreshShow` starts it again.
    void stopClock() { unscheduleUpdate(); }
    /// Shows or hides the time.
    virtual void setShowTime(bool visible) { setShown(getUITimeCanvasXmlName(), visible); }
    virtual float getShowTime() const { return showTime_; }
    virtual void setShowTime(float seconds) { showTime_ = seconds; }
    virtual unsigned getLowLimitTime() const { return lowLimitTime_; }
    virtual void setLowLimitTime(unsigned seconds) { lowLimitTime_ = seconds; }
    virtual void updateTime();

    // For subclasses: their layout, and the building and refreshing of what else it holds.
    virtual std::string getUIXmlName() const { return "jingjichang/ui_daojishi1.gui.xml"; }
    virtual std::string getUITimeLabelXmlName() const { return "tx2"; }
    virtual std::string getUITimeCanvasXmlName() const { return "xk"; }
    virtual void otherUI() {}
    virtual void otherUIupdate() {}

private:
    float showTime_ = 0;
    unsigned lowLimitTime_ = 0;
    int64_t lastClock_ = 0;
};

}  // namespace velora
