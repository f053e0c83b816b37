#pragma once

#include <memory>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "velorasoft/ui/UILayerRect.h"

namespace ui {
class UIComponent;
}

/// The pictures of the game's shared atlas, which every window draws from.
namespace velora::atlas {

inline constexpr const char* kPath = "atlas_game/output/game1.xml";

/// An image of an image set of the atlas, centred at its own size, which goes to `size` when it is given; empty when
/// the atlas has no such image.
std::unique_ptr<vl::UILayerRect> frame(const std::string& imageSet, int index, engine::Size* size = nullptr);
/// A component as large as that image, which shows it; of no size when there is none.
ui::UIComponent* picture(const std::string& imageSet, int index);

}  // namespace velora::atlas
