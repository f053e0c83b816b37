#pragma once

namespace velora {

/// Names the UI pictures that are drawn scaled, and so need linear filtering.
class AntiAliasTextureSetter {
public:
    /// Once at start-up, before the first screen is decoded.
    static void setAllAntiAliasTexture();
};

}  // namespace velora
