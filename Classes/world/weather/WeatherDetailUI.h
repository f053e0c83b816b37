#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class WeatherInfoGetNetMsg;

/// Tells of the map's weather: its picture and name, its element and what that does to attributes.
class WeatherDetailUI : public MenuController {
public:
    static WeatherDetailUI* createWeatherDetailUI(int /*id*/) { return engine::create<WeatherDetailUI>(); }

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void refreshUI(WeatherInfoGetNetMsg& weather);

private:
    void showElement(const WeatherInfoGetNetMsg& weather);
    void showLine(const char* name, const std::string& text, const vl::Color& colour);
};

}  // namespace velora
