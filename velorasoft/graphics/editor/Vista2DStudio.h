#pragma once

#include "velorasoft/graphics/editor/CellResource.h"
#include "velorasoft/graphics/editor/ResourceManager.h"

namespace vl_vista2d {
class ParticleAppearance;
class ParticleAppearanceImage;
class ParticleAppearanceSprite;
class TAvatar;
class TEffect;
}  // namespace vl_vista2d

namespace vl {

class AvatarDisplayNode;
class AvatarEffectNode;
class ParticleSystem;

/// The resources and templates of one exported project of the scene editor. Everything gives null when its file
/// cannot be read, and nodes come autoreleased. GL thread only.
class Vista2DStudio : public ResourceManager, public ResourceListener {
public:
    explicit Vista2DStudio(std::string root);
    /// Frees no template, as nodes may still play it. Call `destoryAll` to free them.
    ~Vista2DStudio() override;

    const std::string& getRoot() const { return root_; }
    const std::string& getOutputType() const { return outputType_; }

    virtual CellResource* getEffectResource(const std::string& name);
    virtual CellResource* getAvatarResource(const std::string& name);
    virtual CellResource* getActorResource(const std::string& name);
    virtual CellResource* getSceneResource(const std::string& name);

    virtual ParticleSystem* createEffect(int id);
    virtual vl_vista2d::TEffect* createEffectMeta(int id);
    /// Reads a template once, but finds its pictures on every call; each that is missing is told through
    /// `engine::tellFailure`, since a map or a server may ask for the same effect over and over.
    virtual vl_vista2d::TEffect* loadParticleMetaData(const std::string& path);
    virtual bool getParticleImage(vl_vista2d::ParticleAppearanceImage* appearance);
    virtual bool getParticleSprite(vl_vista2d::ParticleAppearanceSprite* appearance);

    virtual AvatarDisplayNode* createAvatarNode(int id);
    virtual AvatarEffectNode* createAvatarEffectNode(int id);
    virtual vl_vista2d::TAvatar* createAvatarMeta(int id);
    virtual vl_vista2d::TAvatar* loadAvatarData(const std::string& path);

    /// Frees the templates too; effect and avatar nodes that are still alive then show nothing.
    void destoryAll() override;
    void onRenderResource(CellResource* /*resource*/) override {}

protected:
    /// "<root>/<folder>/<name>/output/<file>.<output type>"
    std::string outputPath(const char* folder, const std::string& name, const char* file) const;

    /// The extension of the output files; one that ends in "bin" selects the binary form.
    std::string outputType_ = "xml";

private:
    std::string templatePath(const char* folder, int id) const;
    CellResource* resourceOf(const vl_vista2d::ParticleAppearance& appearance);
    void resolvePictures(vl_vista2d::ParticleAppearance* appearance, const std::string& path);

    std::string root_;
    NamedTable<vl_vista2d::TEffect> effects_;
    NamedTable<vl_vista2d::TAvatar> avatars_;
};

}  // namespace vl
