#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/graphics/values/Font.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/ui/UILayerStyle.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace vl {
class CellResource;
class CSpriteMeta;
class IImage;
class UICompoment;
class UILayerImage;
class UILayerRect;
class Vista2DStudio;
class XMLNode;
}  // namespace vl

namespace vl_uiedit {

class UEButton;
class UECanvas;
class UECheckBox;
class UEComponent;
class UEFileNode;
class UEGauge;
class UEImageBox;
class UELabel;
class UERoot;
class UEScrollPan;
class UETextBox;
class UETextInput;
class UEToggleButton;

/// Reads the UI editor's layouts (docs/formats/layouts.md) into trees of components, and caches the pictures that they
/// name. Nodes come autoreleased. Frames borrow from the caches, so the reader should outlive them. GL thread only.
class UIEdit : public engine::Watchable {
public:
    /// Marks a layout as being read for a scope, so that one which embeds itself is not read for ever.
    class OpenFile {
    public:
        OpenFile(UIEdit& reader, const std::string& path);
        ~OpenFile();
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;

        /// Whether the file is already being read further out, which has been logged.
        bool isRecursive() const { return recursive_; }

    private:
        UIEdit& reader_;
        bool recursive_;
    };

    /// Layouts lie under `root`, and their pictures under its "res". The studio, which may be null, makes effects.
    explicit UIEdit(std::string root = {}, vl::Vista2DStudio* studio = nullptr);
    ~UIEdit() override;
    UIEdit(const UIEdit&) = delete;
    UIEdit& operator=(const UIEdit&) = delete;

    /// The caches are keyed by name alone, so they hold across a change of root.
    void setRoot(const std::string& root) { root_ = root; }
    std::string getRoot() const { return root_; }
    /// The root given at construction.
    const std::string& getOrigenRoot() const { return originRoot_; }
    /// The font that text inputs and text boxes start from.
    void setDefaultFont(const vl::Font& font) { defaultFont_ = font; }
    const vl::Font& getDefaultFont() const { return defaultFont_; }

    // Reading. The result is null when the file is missing, or its root element is empty or of an unknown class.

    virtual engine::Node* createFromFile(const std::string& fileName);
    virtual engine::Node* createFromXML(const vl::XMLNode* element);
    /// Builds one element with everything below it.
    virtual engine::Node* readInternal(const vl::XMLNode* element);
    /// A component of the element's class, still unread.
    virtual UEComponent* createComponent(const vl::XMLNode* element);
    /// The layout `fileName` under the root, built by `readInternal` whatever a subclass makes of `createFromFile`.
    engine::Node* readFile(const std::string& fileName);

    // Pictures. Each look-up gives null for what is missing.

    /// A file that could not be loaded is not tried again.
    virtual vl::IImage* getUIResImage(const std::string& name);
    virtual vl::CellResource* getCellResource(const std::string& name);
    /// One clip of an image set: an image that borrows the set's texture, and the clip's place in it.
    virtual bool getUIResCPJ(const std::string& resource, const std::string& imageSet, int index,
                             std::unique_ptr<vl::IImage>& image, vl::Rectangle2D& rect);
    /// By "@resource|sprite set|sprite|frame".
    virtual vl::CSpriteMeta* getUIResSprite(const std::string& reference, uint16_t& frame);
    /// By file name, or by "#resource|image set|index".
    virtual std::unique_ptr<vl::UILayerImage> getUILayerImage(const std::string& reference);
    virtual std::unique_ptr<vl::UILayerImage> createUILayerImageFromAtlas(const std::string& resource,
                                                                          const std::string& imageSet, uint16_t index);
    static std::string atlasReference(const std::string& resource, const std::string& imageSet, int index);

    // Frames. One whose image is missing is made all the same, and draws nothing.

    /// Null for a null element.
    virtual std::unique_ptr<vl::UILayerRect> getLayout(const vl::XMLNode* frameElement, UEComponent* owner);
    virtual vl::UILayerStyle getUILayerStyle(const std::string& name);
    /// `size`, when given, receives that of the clip.
    virtual std::unique_ptr<vl::UILayerRect> createUILayoutRectFromAtlas(const std::string& resource,
                                                                         const std::string& imageSet, uint16_t index,
                                                                         vl::UILayerStyle style, uint16_t clip,
                                                                         engine::Size* size = nullptr);
    virtual std::unique_ptr<vl::UILayerRect> createUILayoutRectFormImage(const std::string& name,
                                                                         vl::UILayerStyle style, uint16_t clip);
    /// Null when the sprite is missing.
    virtual std::unique_ptr<vl::UILayerRect> createUILayoutRectFormSprite(const std::string& resource,
                                                                          const std::string& spriteSet,
                                                                          const std::string& sprite, uint16_t frame);

    // Other values.

    virtual vl::Color toColor(const std::string& text);
    virtual vl::Font toFont(const std::string& text);
    virtual void toTextAntialias(engine::Texture* texture, bool antialias);
    /// The effect whose id begins `text`, spread over the component.
    virtual engine::Node* getEffectNode(UEComponent* component, const std::string& text);
    /// Sets the anchor point and position that put a node, flipped or not, at an `ImageAnchor` of a component.
    static void setAnchorFormImageAnchor(int anchor, engine::Node* node, const vl::UICompoment* component);

    // Memory.

    /// Frames of atlas clips must not be drawn afterwards.
    virtual void releaseAllImages();
    /// Bytes of texture memory, the studio's included.
    virtual uint64_t getMemSize() const;
    void dumpResourceInfo() const;

protected:
    /// Called between the reading of an element and that of its children; gives the node that stands for it.
    virtual engine::Node* convertToOtherStyle(engine::Node* node, const vl::XMLNode* childs, bool& breakChildren);
    /// True skips the node's children.
    virtual bool checkBreakDecodeChildren(engine::Node*) { return false; }
    /// False reads the node's children without adding them to it.
    virtual bool checkAddInThisParent(engine::Node*) { return true; }

    // Each gives a new component with the reference it was made with, not autoreleased: `createComponent`
    // autoreleases it. A subclass may choose its class by the element.
    virtual UERoot* createUERoot(const vl::XMLNode* element);
    virtual UEButton* createUEButton(const vl::XMLNode* element);
    virtual UEToggleButton* createUEToggleButton(const vl::XMLNode* element);
    virtual UEImageBox* createUEImageBox(const vl::XMLNode* element);
    virtual UELabel* createUELabel(const vl::XMLNode* element);
    virtual UEGauge* createUEGauge(const vl::XMLNode* element);
    virtual UECheckBox* createUECheckBox(const vl::XMLNode* element);
    virtual UECanvas* createUECanvas(const vl::XMLNode* element);
    virtual UETextInput* createUETextInput(const vl::XMLNode* element);
    virtual UETextBox* createUETextBox(const vl::XMLNode* element);
    virtual UEFileNode* createUEFileNode(const vl::XMLNode* element);
    virtual UEScrollPan* createUEScrollPan(const vl::XMLNode* element);

    std::string resourcePath(const std::string& name) const { return root_ + "/res/" + name; }

    /// A failed load is kept as null.
    std::map<std::string, std::unique_ptr<vl::IImage>> images_;
    std::map<std::string, std::unique_ptr<vl::CellResource>> resources_;

private:
    void readChildren(const vl::XMLNode& childs, engine::Node* parent);
    void readFramePicture(const vl::XMLNode& frameElement, vl::UILayerRect& frame);
    uint64_t cachedBytes() const;

    vl::Vista2DStudio* studio_;
    vl::Font defaultFont_;
    std::string root_;
    std::string originRoot_;
    std::vector<std::string> openFiles_;
};

}  // namespace vl_uiedit
