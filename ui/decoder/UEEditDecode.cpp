// Decoding and copying. The screens' bookkeeping and touches are in UEEditDecodeScreens.cpp, the pictures in
// UEEditDecodeResources.cpp.

#include "ui/decoder/UEEditDecode.h"

#include <cstdio>
#include <ctime>

#include "platform/engine/scene/Director.h"
#include "ui/Layout.h"
#include "ui/resources/UEResReference.h"
#include "ui/scroll/UEPTableControl.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace ui {
namespace {

constexpr const char* kRootFolder = "ui_edit";
// None of these begins another, so at most one matches a path and their order does not matter.
constexpr const char* kSchemes[] = {"res://", "save://", "mpq://"};
constexpr const char* kPixelButtonPrefix = "ditu";
constexpr const char* kMapNodePrefix = "dalu";

// Not destroyed at exit, when its textures would have no GL context left.
UEEditDecode* instance = nullptr;
// Read when getInstance makes a decoder, so a studio set later reaches the one that is made after
// the next destoryInstance.
vl::Vista2DStudio* effectStudio = nullptr;
void (*keeper)() = nullptr;

// Whole milliseconds, rounded down: with 1,000,000 ticks a second the divisor is 1000, and 2,500
// ticks give 2.
unsigned millisBetween(std::clock_t from, std::clock_t to) {
    return static_cast<unsigned>((to - from) / (CLOCKS_PER_SEC / 1000));
}

// Prints nothing for a total under one millisecond. Each figure is rounded down by itself, so the
// parts can fall short of the total: 1.6 ms and 1.6 ms print as 1 and 1 beside a total of 3.
void printDelay(const std::string& path, std::clock_t start, std::clock_t parsed, std::clock_t built) {
    if (const unsigned total = millisBetween(start, built); total != 0) {
        std::printf("Delay info ===== UI :: %s : use time = %u(ms) xml = %u(ms) init = %u(ms)\n", path.c_str(), total,
                    millisBetween(start, parsed), millisBetween(parsed, built));
    }
}

}  // namespace

UEEditDecode::SchemePath::SchemePath(const std::string& path) {
    for (const char* known : kSchemes) {
        if (path.starts_with(known)) {
            scheme = known;
        }
    }
    rest = path.substr(scheme.size());
}

UEEditDecode* UEEditDecode::getInstance() {
    if (!instance) {
        instance = new UEEditDecode(kRootFolder, effectStudio);
        if (keeper) {
            // The pointer is set by now, so a keeper that calls getInstance gets this decoder
            // instead of making another.
            keeper();
        }
    }
    return instance;
}

void UEEditDecode::setKeeper(void (*keep)()) {
    keeper = keep;
}

void UEEditDecode::destoryInstance() {
    // The pointer is null before the destructor starts, so getInstance cannot hand out the dying
    // decoder. A second call deletes null, which does nothing.
    delete std::exchange(instance, nullptr);
}

void UEEditDecode::setVista2dStudio(vl::Vista2DStudio* studio) {
    effectStudio = studio;
}

UEEditDecode::UEEditDecode(const std::string& root, vl::Vista2DStudio* studio)
    : UIEdit(root, studio), layouts_(std::make_unique<vl::XmlNodeManage>()) {}

UEEditDecode::~UEEditDecode() {
    // Screens can outlive the decoder, but the XML that layout_ points to is held by layouts_ and
    // goes with it.
    for (UESurfaceNode* surface : surfaces_) {
        surface->layout_ = nullptr;
    }
    // Has to run while the records and the caches still exist. In a destructor the call cannot
    // reach an override further down, which the qualified name makes plain.
    UEEditDecode::releaseAllImages();
}

UESurfaceNode* UEEditDecode::createFromFile(const std::string& path) {
    const SchemePath parts(path);
    setRoot(parts.scheme + getOrigenRoot());
    countsCellResources_ = true;
    const std::clock_t start = std::clock();
    const std::string fullPath = getRoot() + "/" + parts.rest;

    UESurfaceNode* surface = nullptr;
    if (const vl::XMLNode* layout = layouts_->addXmlNode(fullPath)) {
        // Comes before readRoot, because components take their id from the current screen and
        // enter their names in its map as they are built.
        surface = beginSurface(path, fullPath, layout);
        const std::clock_t parsed = std::clock();
        UEPRoot* root = readRoot(fullPath, layout);
        printDelay(fullPath, start, parsed, std::clock());
        // Closes the map: from here addComponentToMap refuses names until another decode opens
        // one.
        currentNames_ = nullptr;
        surface->adapUERoot(root, this);
    }
    // Also reached when the file could not be read, so the scheme does not carry over into the
    // next call.
    setRoot(getOrigenRoot());
    return surface;
}

// Unlike createFromFile it takes the path as it stands, without splitting off a scheme, and makes
// no use of the built root. A screen is begun all the same, since pictures are counted for the
// current one.
void UEEditDecode::preLoad(const std::string& path) {
    countsCellResources_ = true;
    const std::string fullPath = getRoot() + "/" + path;
    const vl::XMLNode* layout = layouts_->addXmlNode(fullPath);
    beginSurface(path, fullPath, layout);
    readRoot(fullPath, layout);
    currentNames_ = nullptr;
}

UESurfaceNode* UEEditDecode::beginSurface(const std::string& name, const std::string& fullPath,
                                          const vl::XMLNode* layout) {
    UESurfaceNode* surface = UESurfaceNode::create();
    surface->decoder_ = this;
    surface->layout_ = layout;
    surface->configName_ = name;
    surface->configPath_ = fullPath;
    // This only asks; the lines below take the id. With 2 and 5 free the screen gets 2 and 5 stays
    // free; with none free it gets nextSurfaceId_, which then moves up by one.
    surface->id_ = requestAnSurfaceId();
    if (!freeSurfaceIds_.empty()) {
        freeSurfaceIds_.erase(freeSurfaceIds_.begin());
    } else {
        ++nextSurfaceId_;
    }
    surfaces_.push_back(surface);
    surfacesById_[surface->id_] = surface;
    current_ = surface;
    currentNames_ = &surface->names_;
    // An earlier copyWithXmlAndSurface leaves this on, and convertToOtherStyle would then enter
    // none of the new screen's names.
    copying_ = false;
    copyTag_ = 0;
    return surface;
}

UEPRoot* UEEditDecode::readRoot(const std::string& fullPath, const vl::XMLNode* layout) {
    // Must live until createFromXML returns: a layout that embeds itself, even through others,
    // then meets its own open path and gets null instead of recursing without end.
    const OpenFile file(*this, fullPath);
    return file.isRecursive() ? nullptr : dynamic_cast<UEPRoot*>(createFromXML(layout));
}

vl::UICompoment* UEEditDecode::fileNodeCreateFromFile(NameMap* names, const std::string& file) {
    if (!names || file.empty()) {
        return nullptr;
    }
    // Even inside a copied row the names of an embedded layout go into the map given for it;
    // convertToOtherStyle would skip them while this is on.
    const bool wasCopying = std::exchange(copying_, false);
    currentNames_ = names;
    const std::string fullPath = getRoot() + "/" + file;
    UEPRoot* root = readRoot(fullPath, layouts_->addXmlNode(fullPath));
    if (root) {
        root->setEnable(false);
    }
    // Not the map that was current before: whatever follows a file node inside an embedded layout is named in the
    // screen, and windows look it up there.
    currentNames_ = current_ ? &current_->names_ : nullptr;
    copying_ = wasCopying;
    return root;
}

// Enters a component's name and lets its children follow. Copies are left out, since their names
// are those of the element that they were copied from.
engine::Node* UEEditDecode::convertToOtherStyle(engine::Node* node, const vl::XMLNode*, bool& breakChildren) {
    if (const auto* component = copying_ ? nullptr : dynamic_cast<vl_uiedit::UEComponent*>(node)) {
        addComponentToMap(component->getName(), node);
    }
    breakChildren = false;
    return node;
}

bool UEEditDecode::addComponentToMap(const std::string& name, engine::Node* node) {
    // The first node of a name keeps it; a later one of the same name is built but cannot be found
    // through the map.
    return currentNames_ && currentNames_->try_emplace(name, node).second;
}

engine::Node* UEEditDecode::findNodeByName(const NameMap* names, const std::string& name) {
    if (!names) {
        return nullptr;
    }
    const auto entry = names->find(name);
    return entry == names->end() ? nullptr : entry->second.get();
}

UEPFileNode* UEEditDecode::getParentFileNode(const engine::Node* node) {
    return findAncestor<UEPFileNode>(node);
}

void UEEditDecode::initCreateComp(UEEditDecode* decoder, vl_uiedit::UEComponent* component) const {
    component->setMyEdit(decoder);
    component->setId(getCurSurfaceId());
    // Zero while a screen is decoded and the caller's number during a copy, so all parts of a row
    // copied with tag 3 carry 3.
    component->setTag(copyTag_);
}

template <class Component>
Component* UEEditDecode::makeComponent() {
    auto* component = new Component;
    initCreateComp(this, component);
    return component;
}

vl_uiedit::UERoot* UEEditDecode::createUERoot(const vl::XMLNode*) {
    return makeComponent<UEPRoot>();
}

// The element's name picks the class: "ditu_1" becomes a UEPPixelButton and "btn_1" a UEPButton,
// so renaming a button in the layout can change how it behaves.
vl_uiedit::UEButton* UEEditDecode::createUEButton(const vl::XMLNode* element) {
    return element->getAttribute("name").starts_with(kPixelButtonPrefix) ? makeComponent<UEPPixelButton>()
                                                                         : makeComponent<UEPButton>();
}

vl_uiedit::UEToggleButton* UEEditDecode::createUEToggleButton(const vl::XMLNode*) {
    return makeComponent<UEPToggleButton>();
}

vl_uiedit::UEImageBox* UEEditDecode::createUEImageBox(const vl::XMLNode* element) {
    return element->getAttribute("name").starts_with(kMapNodePrefix) ? makeComponent<UEMapNode>()
                                                                     : makeComponent<UEPImageBox>();
}

vl_uiedit::UELabel* UEEditDecode::createUELabel(const vl::XMLNode*) {
    return makeComponent<UEPLabel>();
}

vl_uiedit::UEGauge* UEEditDecode::createUEGauge(const vl::XMLNode*) {
    return makeComponent<UEPGauge>();
}

vl_uiedit::UECheckBox* UEEditDecode::createUECheckBox(const vl::XMLNode*) {
    return makeComponent<UEPCheckBox>();
}

vl_uiedit::UECanvas* UEEditDecode::createUECanvas(const vl::XMLNode*) {
    return makeComponent<UEPCanvas>();
}

vl_uiedit::UETextInput* UEEditDecode::createUETextInput(const vl::XMLNode*) {
    return makeComponent<UEPTextInput>();
}

vl_uiedit::UETextBox* UEEditDecode::createUETextBox(const vl::XMLNode*) {
    return makeComponent<UEPTextBox>();
}

vl_uiedit::UEFileNode* UEEditDecode::createUEFileNode(const vl::XMLNode*) {
    return makeComponent<UEPFileNode>();
}

vl_uiedit::UEScrollPan* UEEditDecode::createUEScrollPan(const vl::XMLNode*) {
    return makeComponent<UEPTableControl>();
}

// Depth first, an element before its children, so of several with one name the first in the
// layout's order wins, even if another lies less deep. The search goes down through "childs"
// alone.
const vl::XMLNode* UEEditDecode::findXmlNodeWithUEName(const vl::XMLNode* element, const std::string& name) {
    if (!element || element->getAttribute("name") == name) {
        return element;
    }
    if (const vl::XMLNode* childs = element->findChild("childs")) {
        for (const auto& child : childs->children()) {
            if (const vl::XMLNode* found = findXmlNodeWithUEName(child.get(), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

const vl::XMLNode* UEEditDecode::findUEXmlNode(const UESurfaceNode* surface, const std::string& name) const {
    return surface ? findXmlNodeWithUEName(surface->getXmlNode(), name) : nullptr;
}

const vl::XMLNode* UEEditDecode::findUEXmlNode(int surfaceId, const std::string& name) const {
    return findUEXmlNode(getSurfaceWithId(surfaceId), name);
}

const vl::XMLNode* UEEditDecode::findUEXmlNode(const std::string& surfaceName, const std::string& name) const {
    return findUEXmlNode(getSurfaceWithName(surfaceName), name);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithXmlAndSurface(const vl::XMLNode* element, UESurfaceNode* surface,
                                                            int tag) {
    if (!element || !surface) {
        return nullptr;
    }
    // Made current for the time of the copy, so that the components take this screen's id and the
    // pictures are counted for it.
    UESurfaceNode* previous = std::exchange(current_, surface);
    copyTag_ = tag;
    copying_ = true;
    engine::Node* copy = readInternal(element);
    current_ = previous;
    // An embedded layout inside the copy leaves the screen's own map here, and later nodes must
    // not be entered in it.
    currentNames_ = nullptr;
    copyTag_ = 0;
    return dynamic_cast<vl_uiedit::UEComponent*>(copy);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithXmlAndSurfaceId(const vl::XMLNode* element, int surfaceId, int tag) {
    return copyWithXmlAndSurface(element, getSurfaceWithId(surfaceId), tag);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithXmlAndSurfaceName(const vl::XMLNode* element,
                                                                const std::string& surfaceName, int tag) {
    return copyWithXmlAndSurface(element, getSurfaceWithName(surfaceName), tag);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithSurface(UESurfaceNode* surface, const std::string& name, int tag) {
    return copyWithXmlAndSurface(findUEXmlNode(surface, name), surface, tag);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithCurSurface(const std::string& name, int tag) {
    return copyWithSurface(current_, name, tag);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithSurfaceId(int surfaceId, const std::string& name, int tag) {
    // Null without a current screen, even when the element was found.
    return copyWithXmlAndSurface(findUEXmlNode(surfaceId, name), current_, tag);
}

vl_uiedit::UEComponent* UEEditDecode::copyWithSurfaceName(const std::string& surfaceName, const std::string& name,
                                                          int tag) {
    return copyWithXmlAndSurface(findUEXmlNode(surfaceName, name), current_, tag);
}

std::vector<vl_uiedit::UEComponent*> UEEditDecode::copyWithSurfaceMulti(UESurfaceNode* surface, const std::string& name,
                                                                        int count) {
    const vl::XMLNode* element = findUEXmlNode(surface, name);
    std::vector<vl_uiedit::UEComponent*> copies;
    // A count of 3 gives the tags 0, 1 and 2. A copy that fails is left out, so a position in the
    // result can be lower than the tag found there. A missing element or a count of 0 gives an
    // empty list.
    for (int index = 0; element && index < count; ++index) {
        if (vl_uiedit::UEComponent* copy = copyWithXmlAndSurface(element, surface, index)) {
            copies.push_back(copy);
        }
    }
    return copies;
}

engine::Size UEEditDecode::getRealUsedScreenSize() {
    return engine::Director::instance().getScreenRect().size;
}

engine::Point UEEditDecode::getRealZeroPositon() {
    return engine::Director::instance().getScreenRect().origin;
}

bool UEEditDecode::isDirectinalViewPt() {
    const engine::Point offset = engine::Director::instance().getViewPosition();
    // (0, 60) gives true; (0, 0) and (30, 60) give false.
    return (offset.x == 0) != (offset.y == 0);
}

}  // namespace ui
