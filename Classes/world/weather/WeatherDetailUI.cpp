/*
 * Shows the weather's picture and name, and what its element gains and loses. `init` loads the
 * layout, listens for the reply and sends the request; the window is filled only when the reply
 * reaches `refreshUI` through `onReceived`.
 */
#include "Classes/world/weather/WeatherDetailUI.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/world/MapMessages.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_tianqi.gui.xml";
constexpr const char* kPicture = "tqt";
constexpr const char* kName = "qh2";
constexpr const char* kElementFrame = "sxkk";
constexpr const char* kElementPicture = "sxkk1";
constexpr const char* kGainLine = "yskm";
constexpr const char* kLossLine = "yskm1";

constexpr TextId kNoGain{TextTable::Attribute, 113};
constexpr TextId kNoLoss{TextTable::Attribute, 114};
constexpr TextId kGain{TextTable::Attribute, 115};
constexpr TextId kLoss{TextTable::Attribute, 116};
/// Plus the element, 1 to 5.
constexpr TextId kElementNames{TextTable::Attribute, 116};
constexpr int kElementCount = 5;

}  // namespace

bool WeatherDetailUI::init() {
    // Without its layout the window gives up before it listens or asks for anything.
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Listening comes before the request, so that the reply finds its receiver registered.
    NewSendHandler::listenTo<WeatherInfoGetNetMsg>(this);
    request(new WeatherInfoGetNetMsg);
    growFromTouch();
    return true;
}

void WeatherDetailUI::onReceived(NormalNetMsg* message) {
    // A failed reply changes nothing, and the window keeps what the layout shows.
    if (message->succeeded()) {
        message->dispatchTo(this, &WeatherDetailUI::refreshUI);
    }
}

void WeatherDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

void WeatherDetailUI::refreshUI(WeatherInfoGetNetMsg& weather) {
    setPicture(kPicture, UtilExt::getWeatherImgForPicPath(weather.getWImageId()));
    setText(kName, weather.getWName());
    setShown(kElementFrame, weather.getWEleType() > 0);
    // The range must hold before `showElement` runs, because the element is added to a text number
    // there.
    if (weather.getWEleType() >= 1 && weather.getWEleType() <= kElementCount) {
        showElement(weather);
    } else {
        showLine(kGainLine, kNoGain.text(), vl::COLOR_WHITE);
        showLine(kLossLine, kNoLoss.text(), vl::COLOR_WHITE);
    }
}

void WeatherDetailUI::showElement(const WeatherInfoGetNetMsg& weather) {
    if (ui::UEPImageBox* box = getUEImageBox(kElementPicture)) {
        // Each reply adds a picture as a child, so the one before must go or they would pile up.
        box->removeAllChildren();
        if (auto* picture = ui::UIResourcesManage::create(UtilExt::getElementAttributeForPic(weather.getWEleType()))) {
            picture->setScaleY(-1);
            picture->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
            box->addChild(picture);
        }
    }
    // Element 1 gives text 117 and element 5 gives 121. An element of 0 would give 116, which is
    // the pattern of the loss line.
    const std::string& element = (kElementNames + weather.getWEleType()).text();
    showLine(kGainLine, kGain.format(element, weather.getWProp1()), vl::COLOR_GREEN);
    showLine(kLossLine, kLoss.format(element, weather.getWProp2()), UtilExt::kTextRed);
    // A value of 0 hides its line: with 10 and 0, only the gain is seen.
    setShown(kGainLine, weather.getWProp1() != 0);
    setShown(kLossLine, weather.getWProp2() != 0);
}

void WeatherDetailUI::showLine(const char* name, const std::string& text, const vl::Color& colour) {
    setText(name, text);
    setTextColor(name, colour);
}

}  // namespace velora
