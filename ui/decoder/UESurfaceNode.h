#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/decoder/NamedComponents.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {
class XMLNode;
}

namespace ui {

class UEEditDecode;

/// One decoded layout. It spans the whole screen, finds the layout's components by name, and swallows the touches that
/// none of them takes.
class UESurfaceNode : public vl::UIStage, public vl::IDragDropListener, public NamedComponents {
public:
    static UESurfaceNode* create() { return engine::make<UESurfaceNode>(); }

    UESurfaceNode();
    ~UESurfaceNode() override;

    /// Not the components of embedded layouts, which their `UEPFileNode` finds.
    vl_uiedit::UEComponent* getUENode(const std::string& name) const override;
    /// Those of one class ("UEButton" or "UEPButton"), in the order of their names. For set-up, not for every frame.
    std::vector<vl_uiedit::UEComponent*> getTypeNodes(const std::string& className) const;
    const NameMap& getNodeMap() const { return names_; }
    /// Null when the layout's top element is not a root.
    vl::UICompoment* getMainRoot() const { return mainRoot_; }

    /// Reused once the screen has been destroyed.
    int getId() const { return id_; }
    const vl::XMLNode* getXmlNode() const { return layout_; }
    /// The layout's path as it was asked for, and as it was read.
    const std::string& getConfigXmlName() const { return configName_; }
    const std::string& getConfigXmlPath() const { return configPath_; }
    UEEditDecode* getMyEdit() const { return decoder_; }

    /// Adds the root, spreads the surface over the screen and moves the root to its anchor.
    void adapUERoot(engine::Node* root, UEEditDecode* decoder);
    /// Moves the surface and its clip to (0, 0), for a screen that is shown inside another.
    void resetScreenAdaptPosition();
    bool getIsEnableUiAnchor() const { return anchorEnabled_; }
    /// Moves the root to its anchor on the surface, as it was placed when it was added: again after the root's size
    /// changed, so that a window that grows or shrinks keeps its anchor.
    void placeRootAtItsAnchor();
    /// After a change of the screen's size: a surface that spread over the `before` screen, and its clip and backdrop,
    /// spread over the `after` one. Its components keep their places; moving them is the owner's part.
    void followScreen(const engine::Rect& before, const engine::Rect& after);

    /// Watched, not kept.
    void setTouchListener(UECompTouchListener* listener) { touchListener_ = listener; }
    UECompTouchListener* getTouchListener() const { return touchListener_; }
    /// While off, touches beside the components go on to what lies below, and no `eventTouched` fires.
    void setTouchEnable(bool enable) { touchEnabled_ = enable; }
    bool isTouchEnable() const { return touchEnabled_; }
    /// While on, not even the components take touches.
    void setforceDisableAllTouch(bool disable) { forceDisabled_ = disable; }
    bool isForceDisableAllTouch() const { return forceDisabled_; }
    /// Whether a new touch that none of the components takes stops here, as a modal window's does. The surface's own
    /// hit test asks it while the surface is shown and not forced to take no touch.
    bool takesTouchesBesideItsComponents() const;
    /// Whether the decoder's refused names apply here.
    bool isEnableDisableTouch() const { return checksRefusedNames_; }

    /// The surface leaves its parent when it has next been drawn.
    virtual void setClose(bool close) { closed_ = close; }
    virtual bool getClose() const { return closed_; }

    /// While off, the pictures outlast the screen until the decoder's next sweep.
    void setAutoReleseRes(bool release) { releasesResources_ = release; }
    bool getIsAutoReleaseRes() const { return releasesResources_; }

    /// A backdrop over the whole screen: the shared picture; where it cannot be made, an opaque fill of the colour of
    /// the body of the layout's outermost frame; and opaque black while there is neither, or no picture is named.
    void setBackBlack(bool on);
    bool getIsBackBlack() const { return blackBackdrop_ || backdropSprite_ || backdropFrame_; }
    static void setBackBlackImgPath(const std::string& path);

    void onStartDragDrop(vl::UICompoment* dragged) override;
    void onStopDragDrop(vl::UICompoment* target, vl::UICompoment* dragged) override;

    void onEnter() override;
    void visit() override;
    void draw() override;
    engine::Node* takerOf(const engine::Touch& touch) const override;
    void on_touchPassedBy(engine::Touch* touch) override;

private:
    friend class UEEditDecode;

    bool addBackdropSprite(const std::string& path);
    /// The window's own colour over the whole screen, where the shared picture cannot be made: false for a layout
    /// without a frame.
    bool addBackdropFrame();
    /// Lays the backdrop over that screen, in world coordinates.
    void layBackdropOn(const engine::Rect& screen);

    std::string configPath_;
    std::string configName_;
    NameMap names_;
    const vl::XMLNode* layout_ = nullptr;
    int id_ = -1;
    engine::Weak<UEEditDecode> decoder_;
    engine::Weak<vl::UICompoment> mainRoot_;
    engine::Weak<UECompTouchListener> touchListener_;
    engine::Weak<engine::Node> backdropSprite_;
    engine::Weak<engine::Node> backdropFrame_;
    bool blackBackdrop_ = false;
    /// Where the middle of the screen lies for the black, once the screen has changed its size since the surface was
    /// laid out.
    std::optional<engine::Point> blackMiddle_;
    bool anchorEnabled_ = false;
    bool closed_ = false;
    bool checksRefusedNames_ = false;
    bool releasesResources_ = true;
    bool touchEnabled_ = true;
    bool forceDisabled_ = false;
};

}  // namespace ui
