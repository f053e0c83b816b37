#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/builder/AnimationManager.h"

namespace engine {

/// Something about a node that a scene-builder file can set, in an attribute or by a track.
struct NodeProperty {
    std::string_view name;
    /// Nothing for a text of the wrong form.
    std::optional<Track::Value> (*parse)(std::string_view text, const Size& parentSize);
    void (*apply)(Node& node, const Track::Value& value);
};

std::span<const NodeProperty> nodeProperties();

/// Null for an unknown name.
const NodeProperty* findNodeProperty(std::string_view name);
Easing findEasing(std::string_view name);

Color3B colorOf(const Track::Value& value);

}  // namespace engine
