/*
 * Counts frames and their time, rewrites the label when half a second has gathered, and then
 * starts counting afresh. The label is drawn every frame once it exists, which is from the first
 * refresh on.
 */
#include "platform/engine/scene/StatsOverlay.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Label.h"

namespace engine {
namespace {

constexpr float kRefreshSeconds = 0.5f;
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 14;

}  // namespace

void StatsOverlay::draw(float frameSeconds) {
    seconds_ += frameSeconds;
    ++frames_;
    if (seconds_ >= kRefreshSeconds) {
        if (!label_) {
            label_ = Label::create("", kFont, kFontSize);
            label_->setAnchorPoint({0, 0});
        }
        const Director& director = Director::instance();
        const Scene* scene = director.getRunningScene();
        // An average over the gathered time: 31 frames in 0.52 s read 59.6 fps. The divisor is at
        // least kRefreshSeconds here.
        label_->setString(format("%.1f fps, %d nodes%s", static_cast<float>(frames_) / seconds_,
                                 scene ? scene->getAllNodesCount() : 0, director.getDebugInfo().c_str()));
        seconds_ = 0;
        frames_ = 0;
    }
    if (label_) {
        label_->visit();
    }
}

}  // namespace engine
