#pragma once

#include <string>

#include "platform/engine/base/Ref.h"
#include "velorasoft/graphics/values/Blend.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {
class CellResource;
class CSpriteMeta;
class Graphics2D;
class ITiles;
class XMLNode;
}  // namespace vl

namespace vl_vista2d {

class TemplateElement;

/// The folder of the project in which an appearance's pictures lie.
enum class ResourceType { Actor, Avatar, Effect };

/// Both take the optional element itself, or null.
vl::Blend findChildAsBlend(const vl::XMLNode* element);
ResourceType findChildAsResourceType(const vl::XMLNode* element);

/// What one particle shows. It names its picture, and draws nothing until the studio has found it.
class ParticleAppearance {
public:
    virtual ~ParticleAppearance() = default;

    virtual void init(const TemplateElement& element);

    /// To be called once before a layer's particles are drawn; false without a picture. It leaves its blend set.
    virtual bool renderBegin(vl::Graphics2D* g) = 0;
    virtual void render(vl::Graphics2D* g) = 0;
    virtual void reloadImage();

    ResourceType resourceType = ResourceType::Effect;
    std::string projectName;
    std::string spriteName;
    vl::Blend blend;

protected:
    /// Reports the use of the resource, and sets the blend if there is a picture.
    bool prepare(vl::Graphics2D* g, bool hasPicture);

    engine::Weak<vl::CellResource> resource_;
};

/// A frame of a sprite.
class ParticleAppearanceSprite : public ParticleAppearance {
public:
    void init(const TemplateElement& element) override;
    bool renderBegin(vl::Graphics2D* g) override;
    void render(vl::Graphics2D* g) override;

    virtual void set(vl::CSpriteMeta* sprite, vl::CellResource* resource);
    vl::CSpriteMeta* getSprite() const { return sprite_; }

    // Shared by all particles of the layer: each sets them just before it is drawn.
    int animation = 0;
    int frame = 0;
    bool autoPlay = false;

private:
    engine::Weak<vl::CSpriteMeta> sprite_;
};

/// One tile of a sprite's image set, centred on the particle.
class ParticleAppearanceImage : public ParticleAppearance {
public:
    void init(const TemplateElement& element) override;
    bool renderBegin(vl::Graphics2D* g) override;
    void render(vl::Graphics2D* g) override;

    virtual void set(vl::ITiles* tiles, vl::CellResource* resource);

    int imageIndex = 0;

private:
    engine::Weak<vl::ITiles> tiles_;
    vl::Point2D offset_;
};

}  // namespace vl_vista2d
