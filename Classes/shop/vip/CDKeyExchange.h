#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

/// The page on which the player redeems a gift code. After five wrong codes it takes no more.
class CDKeyExchange : public MenuController, public vl::IMEListener {
public:
    static constexpr int kMostWrongAttempts = 5;

    static CDKeyExchange* create() { return engine::create<CDKeyExchange>(); }

    CDKeyExchange();
    bool init() override;

    std::string getTitle() const;
    std::string getDescription() const;
    std::string getButtonName() const;
    std::string getPlaceHolder() const;
    void attachWithIME(vl::UICompoment*) override {}
    void detachWithIME(vl::UICompoment*) override {}

    void updateTipsInfo() const;
    int getWrongAttempts() const { return wrongAttempts_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    int32_t wrongAttempts_ = 0;
};

}  // namespace velora
