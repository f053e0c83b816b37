#pragma once

#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/Callback.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/ui/ListenerSet.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl {
class ITiles;
class XmlNodeManage;
}  // namespace vl

namespace ui {

class UEResReference;
enum tUEResType : int;

/// Observes every screen.
class UEDecodeListener {
public:
    virtual ~UEDecodeListener() = default;

    /// Each time that a screen enters the scene.
    virtual void onCreateSurface(UESurfaceNode* surface) = 0;
    /// Before the screen's own listener hears of the release.
    virtual void onTouchFromUEDecode(UESurfaceNode* surface, vl_uiedit::UEComponent* component) = 0;
    /// A button of a scene-builder screen was tapped.
    virtual void touchEndedSceneBuilder(engine::Node*) {}
    /// From the screen's destructor, so it cannot be kept.
    virtual void onDestorySurface(UESurfaceNode* surface) = 0;
};

/// Accepts the screens that were decoded from one path.
struct ScreenNodeFinder {
    bool operator()(const UESurfaceNode* surface) const { return surface->getConfigXmlName() == name; }

    std::string name;
};

/// Builds screens from the UI editor's layouts, routes their components' touches, and counts who uses which picture
/// (docs/widgets.md). GL thread only.
class UEEditDecode : public vl_uiedit::UIEdit {
public:
    class UILayerRectUEEx;
    class UILayerImageUEEx;

    /// The kinds of `tryCreateOrDestory`.
    static constexpr short kSurfaceCreated = 0;
    static constexpr short kSurfaceDestroyed = 1;

    static UEEditDecode* getInstance();
    static void destoryInstance();
    /// Hands each decoder that `getInstance` makes to `keep` as soon as it is made, so that whoever holds the screens
    /// holds it however early it was first asked for; the holder ends it with `destoryInstance`.
    static void setKeeper(void (*keep)());
    /// For the layouts' effects. It counts only until the instance has been made.
    static void setVista2dStudio(vl::Vista2DStudio* studio);

    UEEditDecode(const std::string& root, vl::Vista2DStudio* studio);
    ~UEEditDecode() override;

    // Decoding.

    /// A new screen, which becomes the current one; null when the file cannot be read. A scheme at the start of the
    /// path goes in front of the root folder.
    UESurfaceNode* createFromFile(const std::string& path) override;
    /// Fills the caches with a layout and its pictures.
    void preLoad(const std::string& path);
    /// The root of an embedded layout, whose names go into `names`.
    virtual vl::UICompoment* fileNodeCreateFromFile(NameMap* names, const std::string& file);
    /// False outside a decode, and when the name is taken.
    bool addComponentToMap(const std::string& name, engine::Node* node);
    static engine::Node* findNodeByName(const NameMap* names, const std::string& name);
    /// The embedded layout, such as a row, that a node lies in.
    static UEPFileNode* getParentFileNode(const engine::Node* node);
    void initCreateComp(UEEditDecode* decoder, vl_uiedit::UEComponent* component) const;

    /// Whether the screens decoded from now on move their root to its anchor.
    void setEnableUiAnchor(bool enable) { anchorEnabled_ = enable; }
    bool getIsEnableUiAnchor() const { return anchorEnabled_; }
    bool getIsEnableUiAnchor(int surfaceId) const;
    bool getIsEnableUiAnchor(const std::string& surfaceName) const;
    /// Only stored.
    void setEnableViewAutoAdapt(bool enable) { viewAutoAdapt_ = enable; }
    bool isEnableViewAutoAdapt() const { return viewAutoAdapt_; }

    // Screens, in the order of their making. The name of one is the path that it was decoded from.

    /// The id that the next screen gets: the least that no screen has.
    int requestAnSurfaceId() const;
    UESurfaceNode* getSurfaceWithId(int id) const;
    UESurfaceNode* getSurfaceWithName(const std::string& name) const;
    std::vector<UESurfaceNode*> getMultiSurfaceWithName(const std::string& name) const;
    const std::vector<UESurfaceNode*>& getAllSurface() const { return surfaces_; }

    UESurfaceNode* getCurSurface() const { return current_; }
    /// -1 without a current screen.
    int getCurSurfaceId() const { return current_ ? current_->getId() : -1; }
    /// Null changes nothing.
    bool setCurSurface(UESurfaceNode* surface);
    /// These leave no current screen when they find none.
    bool setCurSurfaceWithId(int id);
    bool setCurSurfaceWithName(const std::string& name);
    void clearCurSurface() { current_ = nullptr; }

    /// It leaves its parent at the next tick, and the latest other screen becomes current.
    void closeCurSurface();
    /// It leaves its parent when it has next been drawn.
    void closeSurface(UESurfaceNode* surface);
    void closeSurface(int id) { closeSurface(getSurfaceWithId(id)); }
    void closeSurface(const std::string& name) { closeSurface(getSurfaceWithName(name)); }

    /// For the screens themselves.
    void removeSurfaceNode(UESurfaceNode* surface);
    void tryCreateOrDestory(UESurfaceNode* surface, short kind);

    // Copies of an element, for rows and cells. A copy has no parent and is in no name map (see `Descendants`); it
    // reports touches under the element's name, and it and all below it carry the tag. Null when something is missing.

    static const vl::XMLNode* findXmlNodeWithUEName(const vl::XMLNode* element, const std::string& name);
    const vl::XMLNode* findUEXmlNode(const UESurfaceNode* surface, const std::string& name) const;
    const vl::XMLNode* findUEXmlNode(int surfaceId, const std::string& name) const;
    const vl::XMLNode* findUEXmlNode(const std::string& surfaceName, const std::string& name) const;
    const vl::XMLNode* findCurUEXmlNode(const std::string& name) const { return findUEXmlNode(current_, name); }

    vl_uiedit::UEComponent* copyWithXmlAndSurface(const vl::XMLNode* element, UESurfaceNode* surface, int tag = 0);
    vl_uiedit::UEComponent* copyWithXmlAndSurfaceId(const vl::XMLNode* element, int surfaceId, int tag = 0);
    vl_uiedit::UEComponent* copyWithXmlAndSurfaceName(const vl::XMLNode* element, const std::string& surfaceName,
                                                      int tag = 0);
    vl_uiedit::UEComponent* copyWithSurface(UESurfaceNode* surface, const std::string& name, int tag = 0);
    vl_uiedit::UEComponent* copyWithCurSurface(const std::string& name, int tag = 0);
    /// These take the element from the given screen, but the copy belongs to the current one.
    vl_uiedit::UEComponent* copyWithSurfaceId(int surfaceId, const std::string& name, int tag = 0);
    vl_uiedit::UEComponent* copyWithSurfaceName(const std::string& surfaceName, const std::string& name, int tag = 0);
    /// Tagged with their indices.
    std::vector<vl_uiedit::UEComponent*> copyWithSurfaceMulti(UESurfaceNode* surface, const std::string& name,
                                                              int count);

    // The whole screen in design units, including what lies beside the design area.

    static engine::Size getRealUsedScreenSize();
    /// Its lower-left corner.
    static engine::Point getRealZeroPositon();
    static engine::Point getRealOffetPoint() { return -getRealZeroPositon(); }
    /// Whether the design area is offset along exactly one axis.
    static bool isDirectinalViewPt();

    // Touches. Listeners and targets are watched, not kept.

    /// Of the current screen.
    void setTouchListener(UECompTouchListener* listener) { setTouchListener(getCurSurfaceId(), listener); }
    void setTouchListener(int surfaceId, UECompTouchListener* listener);
    void addGlobalListener(UEDecodeListener* listener) { globalListeners_.add(listener); }
    void removeGlobalListener(UEDecodeListener* listener) { globalListeners_.remove(listener); }

    virtual void onTouchFromUEComp(vl_uiedit::UEComponent* component);
    virtual void onTouchBeganFromUEComp(vl_uiedit::UEComponent* component, const vl::TouchEvent* event);
    virtual void onTouchMovedFromUEComp(vl_uiedit::UEComponent* component, const vl::TouchEvent* event);
    void touchEndedSceneBuilder(engine::Node* node);

    /// Makes the screens that exist now refuse taps on their buttons and canvases of that name.
    void addDisableTouchName(const std::string& name);
    void removeDisableTouchName(const std::string& name);
    void clearDisableTouchNames() { refusedNames_.clear(); }
    const std::vector<std::string>& getDisableTouchNames() const { return refusedNames_; }
    /// Hears of the refused taps; null clears it.
    void setDisabledEntryFun(Callback<engine::Node> callback) { onRefused_ = std::move(callback); }
    void setDisabledEntryFun(auto* target, auto method) { setDisabledEntryFun({target, method}); }
    bool hasDisabledListener() const { return static_cast<bool>(onRefused_); }
    bool checkNeedDisabled(vl_uiedit::UEComponent* component, bool callBack);

    // Pictures. What is asked for counts as used by the current screen.

    vl::IImage* getUIResImage(const std::string& name) override;
    bool getUIResCPJ(const std::string& atlas, const std::string& imageSet, int index,
                     std::unique_ptr<vl::IImage>& image, vl::Rectangle2D& rect) override;
    vl::CellResource* getCellResource(const std::string& name) override;

    // A frame or image from these is itself the user of its picture, under a virtual surface id.

    std::unique_ptr<vl::UILayerRect> createUILayoutRectFromAtlas(const std::string& atlas, const std::string& imageSet,
                                                                 uint16_t index, vl::UILayerStyle style, uint16_t clip,
                                                                 engine::Size* size = nullptr) override;
    std::unique_ptr<vl::UILayerImage> createUILayerImageFromAtlas(const std::string& atlas, const std::string& imageSet,
                                                                  uint16_t index) override;
    std::unique_ptr<vl::UILayerRect> createUILayoutRectFormImage(const std::string& name, vl::UILayerStyle style,
                                                                 uint16_t clip) override;
    /// Always null: sprite frames come only from layouts.
    std::unique_ptr<vl::UILayerRect> createUILayoutRectFormSprite(const std::string& resource,
                                                                  const std::string& spriteSet,
                                                                  const std::string& sprite, uint16_t frame) override;
    /// The least virtual id that none has, in constant time however many frames outside screens live.
    int requestVirtualSurfaceId() const;
    void takeVirtualSurfaceId(int id);
    void removeVirtualSurface(int id);

    /// While on, a picture is freed with the last screen that uses it; while off, by `removeUnusedRes`.
    void setAutoReleseRes(bool release) { releasesResources_ = release; }
    bool getIsAutoReleaseRes() const { return releasesResources_; }
    void removeUnusedRes();
    void removeAllRes() { releaseAllImages(); }
    void releaseAllImages() override;

    /// Pictures and atlas image sets that are to be filtered, because they are shown scaled.
    void addToSetAntiAliasTexture(const std::string& name) { antiAliased_.push_back(name); }
    void addToSetAntiAliasTexture(const std::string& atlas, const std::string& imageSet);
    bool checkNeedToAntiAliasTex(const std::string& name) const;
    bool checkNeedToAntiAliasTex(const std::string& atlas, const std::string& imageSet) const;

    // The records of use.

    UEResReference* pushUERes(vl::IImage* image);
    UEResReference* pushUERes(vl::CellResource* resource);
    UEResReference* pushUERes(vl::CellResource* resource, vl::ITiles* tiles);
    /// By the first of a record's resources, or by all of them.
    UEResReference* getUEReferenceRes(const void* resource) const;
    UEResReference* getUEReferenceRes(const std::vector<void*>& resources) const;
    /// With `free`, whatever had no other user is freed.
    void releaseUEReference(const UESurfaceNode* surface, bool free);
    void releaseUEReference(int virtualId, bool free);
    void removeUEResource(const vl::IImage* image);
    /// These spare an editor resource for as long as another record needs it.
    void removeUEResource(const vl::CellResource* resource);
    void removeUEResource(vl::CellResource* resource, const vl::ITiles* tiles);

protected:
    engine::Node* convertToOtherStyle(engine::Node* node, const vl::XMLNode* childs, bool& breakChildren) override;

    vl_uiedit::UERoot* createUERoot(const vl::XMLNode* element) override;
    vl_uiedit::UEButton* createUEButton(const vl::XMLNode* element) override;
    vl_uiedit::UEToggleButton* createUEToggleButton(const vl::XMLNode* element) override;
    vl_uiedit::UEImageBox* createUEImageBox(const vl::XMLNode* element) override;
    vl_uiedit::UELabel* createUELabel(const vl::XMLNode* element) override;
    vl_uiedit::UEGauge* createUEGauge(const vl::XMLNode* element) override;
    vl_uiedit::UECheckBox* createUECheckBox(const vl::XMLNode* element) override;
    vl_uiedit::UECanvas* createUECanvas(const vl::XMLNode* element) override;
    vl_uiedit::UETextInput* createUETextInput(const vl::XMLNode* element) override;
    vl_uiedit::UETextBox* createUETextBox(const vl::XMLNode* element) override;
    vl_uiedit::UEFileNode* createUEFileNode(const vl::XMLNode* element) override;
    vl_uiedit::UEScrollPan* createUEScrollPan(const vl::XMLNode* element) override;

private:
    class VirtualSurface;

    /// A path without its "res://", "save://" or "mpq://".
    struct SchemePath {
        explicit SchemePath(const std::string& path);

        std::string scheme;
        std::string rest;
    };

    static constexpr int kNoVirtualSurface = -1;

    template <class Component>
    Component* makeComponent();
    UESurfaceNode* beginSurface(const std::string& name, const std::string& fullPath, const vl::XMLNode* layout);
    UEPRoot* readRoot(const std::string& fullPath, const vl::XMLNode* layout);
    void setChecksRefusedNames(bool checks);

    template <class... Resources>
    void recordUse(Resources*... resources);
    UEResReference* addRecord(tUEResType kind, std::initializer_list<void*> resources);
    template <class Predicate>
    void deleteRecords(Predicate isDone);
    template <class Build>
    auto buildOutsideScreens(Build build);

    std::unique_ptr<vl::XmlNodeManage> layouts_;
    std::vector<UESurfaceNode*> surfaces_;
    /// The screens by id, and the ids below `nextSurfaceId_` that none has: a screen's making and finding cost the
    /// same however many are open, as one notice window per thing obtained may be.
    std::unordered_map<int, UESurfaceNode*> surfacesById_;
    std::set<int> freeSurfaceIds_;
    int nextSurfaceId_ = 0;
    UESurfaceNode* current_ = nullptr;
    NameMap* currentNames_ = nullptr;
    int copyTag_ = 0;
    bool copying_ = false;
    bool anchorEnabled_ = true;
    bool viewAutoAdapt_ = true;

    vl::ListenerSet<UEDecodeListener> globalListeners_;
    std::vector<std::string> refusedNames_;
    Callback<engine::Node> onRefused_;

    std::list<std::unique_ptr<UEResReference>> records_;
    std::set<int> virtualIds_;
    /// The ids below `nextVirtualId_` that none has.
    std::set<int> freeVirtualIds_;
    int nextVirtualId_ = 0;
    int virtualId_ = kNoVirtualSurface;
    bool countsCellResources_ = false;
    bool releasesResources_ = true;
    std::vector<std::string> antiAliased_;
};

}  // namespace ui
