/*
 * Fetches images of the shared atlas through the layout decoder, either as a bare layer or wrapped
 * in a component that takes the image's size.
 */
#include "Classes/gameui/util/GameAtlas.h"

#include "ui/controls/UIComponent.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora::atlas {

std::unique_ptr<vl::UILayerRect> frame(const std::string& imageSet, int index, engine::Size* size) {
    // The index is narrowed to 16 bits, so it has to lie between 0 and 65535.
    return ui::UEEditDecode::getInstance()->createUILayoutRectFromAtlas(kPath, imageSet, static_cast<uint16_t>(index),
                                                                        vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER,
                                                                        vl::UILayerRect::kDefaultClip, size);
}

ui::UIComponent* picture(const std::string& imageSet, int index) {
    ui::UIComponent* component = ui::UIComponent::create();
    engine::Size size;
    component->setLayerRect(frame(imageSet, index, &size));
    component->setContentSize(size);
    return component;
}

}  // namespace velora::atlas
