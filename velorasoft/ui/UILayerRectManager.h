#pragma once

#include <map>
#include <memory>
#include <string>

namespace vl {

class UICompoment;
class UILayerRect;

/// Keeps frames by name, and chooses the one that a new component starts with. The manager that was constructed last
/// is the shared one.
class UILayerRectManager {
public:
    /// Makes a plain manager when there is none.
    static UILayerRectManager* getInstance();

    UILayerRectManager();
    virtual ~UILayerRectManager();

    /// Replaces a frame of the same name.
    virtual void addRect(const std::string& name, std::unique_ptr<UILayerRect> rect);
    virtual UILayerRect* getRect(const std::string& name);
    virtual bool destoryRect(const std::string& name);
    virtual void destoryAll();

    /// The frame that the component, still under construction, will copy: the one named "default", if any.
    virtual UILayerRect* getDefaultRect(UICompoment* component);

private:
    std::map<std::string, std::unique_ptr<UILayerRect>> rects_;
};

}  // namespace vl
