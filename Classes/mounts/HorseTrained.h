#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/graphics/values/Color.h"

namespace velora {

class NotificationCornerInfoUpdated;
struct _HORSE_DATA;
struct _HORSE_TRA_ATT;

/// Training as a window of its own: the rows, counts and buttons of the main screen's panel, and bars that count up to
/// a training's result. Nothing in the game opens it.
class HorseTrained : public MenuController {
public:
    static HorseTrained* create();

    HorseTrained();
    ~HorseTrained() override;
    bool init() override;
    /// Once scheduled after a result: starts the bars counting.
    void update(float seconds) override;
    void onExit() override;

    void initUiData();
    /// Shows a training's result: the bars jump, then count up.
    void runActionExpBar();
    void updateAttExpBar(float seconds);
    void drawRoleMoney();
    void drawUseMoney(const _HORSE_DATA& data);
    void drawUeLabel(const std::string& name, int64_t value, int64_t second, const vl::Color& colour);
    void updatePropBar(_HORSE_TRA_ATT att);
    void drawPropValue();
    void drawUpdateAtt(bool show);
    void drawAttExpBar(const std::string& row, const std::string& canvas, int64_t value, int64_t max);
    void setUpdateVal(const _HORSE_DATA& data);
    /// Whether the bars have arrived.
    static bool isDrawValVoer(const _HORSE_TRA_ATT& att);
    void playSoundOk();
    void updateCornerInfo(int counter, int value);

    const std::vector<uint32_t>& getGains() const { return gains_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    void onNotificated(NotificationCornerInfoUpdated& notification);
    void send(uint8_t kind, bool wait);

    int fullWidth_ = 0;
    std::vector<uint32_t> gains_;
    std::vector<uint32_t> lastNew_;
    uint32_t diamondCost_ = 0;
    bool changed_ = false;
};

}  // namespace velora
