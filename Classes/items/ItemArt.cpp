#include "Classes/items/ItemArt.h"

#include "Classes/gameui/util/UtilExt.h"
#include "ui/controls/UIComponent.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora::itemart {

std::unique_ptr<vl::UILayerRect> frame(const char* imageSet, int index, engine::Size* size) {
    return ui::UEEditDecode::getInstance()->createUILayoutRectFromAtlas(kAtlas, imageSet, static_cast<uint16_t>(index),
                                                                        vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER,
                                                                        vl::UILayerRect::kDefaultClip, size);
}

ui::UIComponent* picture(const char* imageSet, int index) {
    ui::UIComponent* component = ui::UIComponent::create();
    engine::Size size;
    component->setLayerRect(frame(imageSet, index, &size));
    component->setContentSize(size);
    return component;
}

std::string qualityColor(int quality) {
    return vl::stringFormat("{0%X}", UtilExt::getTABLE_ITEMCOLOR(quality));
}

}  // namespace velora::itemart
