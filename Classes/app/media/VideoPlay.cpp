/*
 * Forwards video and message commands to the host activity as Java calls, and keeps one receiver
 * for video events and another for message buttons. Each start or message replaces the receiver of
 * its kind, so a report goes to the latest one registered. The host's answers arrive through
 * `report` and `messageCallBack`, which drop them when the callback is empty or its target is
 * gone.
 */
#include "Classes/app/media/VideoPlay.h"

#include "Classes/app/Session.h"
#include "platform/java/Java.h"

void VideoPlayAndroid::videoPlayStart(const std::string& path) {
    java::call(kActivityClass, "videoPlayStart", path);
}

void VideoPlayAndroid::videoPlayClose() {
    java::call(kActivityClass, "videoPlayClose");
}

void VideoPlayAndroid::videoPlayPause() {
    java::call(kActivityClass, "videoPlayPause");
}

void VideoPlayAndroid::videoPlayResume() {
    java::call(kActivityClass, "videoPlayResume");
}

void VideoPlayAndroid::showMessage(const std::string& first, const std::string& second) {
    java::call(kActivityClass, "showMessage", first, second);
}

VideoPlay* VideoPlay::getInstance() {
    return velora::RunSession::hold<VideoPlay>(velora::RunStore::video, [] { return new VideoPlay; });
}

void VideoPlay::videoPlayStart(const std::string& path, engine::Object* target, VideoCallback callback) {
    videoPath_ = path;
    VideoPlayAndroid::videoPlayStart(path);
    setVideoPlayCallBack(target, std::move(callback));
}

void VideoPlay::setVideoPlayCallBack(engine::Object* target, VideoCallback callback) {
    // A report needs both halves: a callback stored with a null target is not called.
    videoTarget_ = target;
    videoCallback_ = std::move(callback);
}

void VideoPlay::showMessage(const std::string& first, const std::string& second, engine::Object* target,
                            MessageCallback callback) {
    VideoPlayAndroid::showMessage(first, second);
    setMessageCallBack(target, std::move(callback));
}

void VideoPlay::setMessageCallBack(engine::Object* target, MessageCallback callback) {
    messageTarget_ = target;
    messageCallback_ = std::move(callback);
}

// Both call a copy, since a receiver may replace itself.

void VideoPlay::report(const std::string& path, Event event) {
    // The target is tested because a callback may be bound to a raw `this`, as those of
    // `VideoPlayScene` are, and would otherwise run on a deleted object.
    if (const VideoCallback callback = videoCallback_; callback && videoTarget_) {
        callback(path, event);
    }
}

void VideoPlay::messageCallBack(int button) {
    if (const MessageCallback callback = messageCallback_; callback && messageTarget_) {
        callback(button);
    }
}
