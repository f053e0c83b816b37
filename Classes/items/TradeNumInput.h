#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class TextInputUI;

/// Hears how a `TradeNumInput` has ended.
class TradeNumInputListener {
public:
    virtual ~TradeNumInputListener() = default;

    /// `mode` is the one that the window was made with.
    virtual void getInputNum(int /*number*/, int /*mode*/) {}
    virtual void inputUIClosed() {}
};

/// Asks how many of a stack to sell, and shows what they bring.
class TradeNumInput : public MenuController, public vl::IMEListener {
public:
    /// A maximum below 1 is none. The listener is only watched.
    static TradeNumInput* create(TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode);
    /// The same, except that for a single item it only shows the price.
    static TradeNumInput* createWithFullUI(TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode);

    explicit TradeNumInput(bool fullLayout) : fullLayout_(fullLayout) {}
    using MenuController::init;
    bool init(TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode);

    /// Only once the window has appeared.
    void initNum(unsigned number);
    void initPrice(unsigned unitPrice);
    /// Tells the listener of the number.
    void checkNum();
    /// Brings the typed number within its limits, and shows the total.
    void updataPrice();

    void appearDone(UIAppear*) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void attachWithIME(vl::UICompoment*) override { updataPrice(); }
    void detachWithIME(vl::UICompoment*) override { updataPrice(); }

private:
    bool isSingleItem() const { return fullLayout_ && maximum_ == 1; }

    engine::Weak<TradeNumInputListener> listener_;
    TextInputUI* field_ = nullptr;
    int maximum_ = 1;
    int number_ = 1;
    uint32_t unitPrice_ = 0;
    uint8_t mode_ = 0;
    bool fullLayout_;
};

}  // namespace velora
