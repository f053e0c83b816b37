#pragma once

#include <string>

#include "platform/engine/builder/AnimationManager.h"
#include "platform/engine/builder/TapButton.h"
#include "platform/engine/scene/Colorable.h"

namespace engine {

/// Is handed the named parts of a scene-builder file, in the file's order, once all of it has been read.
class SceneFileOwner {
public:
    virtual ~SceneFileOwner() = default;

    /// Tells whether it took the node.
    virtual bool assignMember(const std::string& name, Node* node) = 0;
    /// What a button that names this selector calls; may be empty.
    virtual TapButton::Handler resolveControlSelector(const std::string& name) = 0;
};

/// The root of a tree that was read from a scene-builder file, whose format is in docs/engine-formats.md. It keeps the
/// file's animation manager, and drives it while in the scene.
class BuiltScene : public ColorNode {
public:
    /// `owner` may be null. Null, with a log line, when the file is missing or damaged.
    static BuiltScene* createFromFile(const std::string& path, SceneFileOwner* owner, const Size& parentSize);

    AnimationManager* getAnimationManager() const { return animations_; }

    /// The member name that the file gives a node; empty for one that has none.
    std::string getMemberName(const Node* node) const;

    void onEnter() override;
    void update(float seconds) override { animations_->advance(seconds); }

private:
    friend class SceneFileReader;

    BuiltScene() = default;

    Ref<AnimationManager> animations_;
    std::vector<std::pair<std::string, Weak<Node>>> members_;
};

}  // namespace engine
