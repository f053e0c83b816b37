#pragma once

#include <functional>
#include <string>

#include "platform/engine/base/Ref.h"

/// The commands for the host's video dialog. One that the host lacks is dropped.
class VideoPlayAndroid {
public:
    static constexpr const char* kActivityClass = "com/tarvo2/TarvoII2X";

    static void videoPlayStart(const std::string& path);
    static void videoPlayClose();
    static void videoPlayPause();
    static void videoPlayResume();
    static void showMessage(const std::string& first, const std::string& second);
};

/// Plays full-screen videos through the host, and routes the dialog's events to whoever asked for them. The host must
/// report on the GL thread.
class VideoPlay {
public:
    enum class Event { Completed = 1, Touched = 2, Stopped = 3 };

    using VideoCallback = std::function<void(const std::string& path, Event event)>;
    using MessageCallback = std::function<void(int button)>;

    static VideoPlay* getInstance();

    /// A callback is called for as long as its target lives; a null target clears it.
    void videoPlayStart(const std::string& path, engine::Object* target, VideoCallback callback);
    void setVideoPlayCallBack(engine::Object* target, VideoCallback callback = nullptr);
    void videoPlayClose() { VideoPlayAndroid::videoPlayClose(); }
    void videoPlayPause() { VideoPlayAndroid::videoPlayPause(); }
    void videoPlayResume() { VideoPlayAndroid::videoPlayResume(); }
    const std::string& getVideoPath() const { return videoPath_; }

    void showMessage(const std::string& first, const std::string& second, engine::Object* target,
                     MessageCallback callback);
    void setMessageCallBack(engine::Object* target, MessageCallback callback = nullptr);

    /// Whether the opening movie is left out.
    void setPlaySkip(bool skip) { playSkip_ = skip; }
    bool getPlaySkip() const { return playSkip_; }

    // The host's reports.
    void onCompletionCallBack(const std::string& path) { report(path, Event::Completed); }
    void onTouchCallBack(const std::string& path) { report(path, Event::Touched); }
    void onStopCallBack(const std::string& path) { report(path, Event::Stopped); }
    void messageCallBack(int button);

private:
    void report(const std::string& path, Event event);

    engine::Weak<engine::Object> videoTarget_;
    VideoCallback videoCallback_;
    engine::Weak<engine::Object> messageTarget_;
    MessageCallback messageCallback_;
    std::string videoPath_;
    bool playSkip_ = false;
};
