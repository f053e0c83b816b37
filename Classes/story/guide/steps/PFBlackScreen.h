#pragma once

#include <memory>

#include "Classes/story/guide/records/PlayerHelpRect.h"
#include "Classes/story/guide/steps/PlayerHelpFactory.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace engine {
class Image;
}

namespace velora {

/// Darkens the whole screen but for a clear hole round the item that the player is to touch. The hole follows an item
/// of a window that moves, such as a row of a list whose entries are sorted anew; a unit's hole stays where it was. On
/// a screen of a new size the shade covers the new screen, with the hole where the item now stands.
class PFBlackScreen : public PlayerHelpFactory, public vl::VLTexture2DListener {
public:
    static PFBlackScreen* createPFBlackScreen() { return engine::make<PFBlackScreen>(); }
    PFBlackScreen();
    ~PFBlackScreen() override;

    void draw() override;
    void initFactory() override;
    void update(float seconds) override;
    void followScreen(const engine::Rect& before, const engine::Rect& after) override;
    /// Fills the texture again after the GL context was lost.
    bool onContentReload(vl::VLTexture2D* texture) override;

    /// Null where nothing is drawn.
    const engine::Image* getImage() const { return image_.get(); }

private:
    /// Shades the screen with the hole where the item is now.
    void shade(engine::Node& item);

    engine::Weak<engine::Node> item_;
    /// Where the hole was cut, in the world.
    engine::Point cutAt_;
    std::unique_ptr<vl::VLTexture2D> texture_;
    std::unique_ptr<engine::Image> image_;
    PlayerHelpRect offsetRect_;
};

}  // namespace velora
