#include <utility>

#include "Classes/app/media/VideoPlay.h"
#include "desktop/host/StandIns.h"

namespace desktop {
namespace {

/// The desktop shows no video: each one is over as soon as it has started.
const StandInClass kActivity(VideoPlayAndroid::kActivityClass, [](StandInClass& activity) {
    static std::string playing;

    activity.method("videoPlayStart", [](const std::string& path) {
        playing = path;
        StandIns::instance().post([path] { VideoPlay::getInstance()->onCompletionCallBack(path); });
    });
    activity.method("videoPlayClose", [] {
        StandIns::instance().post([path = playing] { VideoPlay::getInstance()->onStopCallBack(path); });
    });
    activity.method("videoPlayPause", [] {});
    activity.method("videoPlayResume", [] {});
    activity.method("showMessage", [](const std::string&, const std::string&) {
        StandIns::instance().post([] { VideoPlay::getInstance()->messageCallBack(0); });
    });
});

}  // namespace
}  // namespace desktop
