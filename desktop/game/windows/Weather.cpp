/*
 * Registers the weather window, created with 0 when its name is opened.
 */
#include "Classes/world/weather/WeatherDetailUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kWeather("WeatherDetailUI", [] { return velora::WeatherDetailUI::createWeatherDetailUI(0); });

}  // namespace
}  // namespace desktop
