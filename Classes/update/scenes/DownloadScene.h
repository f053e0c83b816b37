#pragma once

#include <atomic>

#include "Classes/app/media/VideoPlay.h"
#include "Classes/update/scenes/UpdateLayer.h"
#include "velorasoft/core/archive/UnzipArchive.h"

namespace engine {
class ProgressTimer;
class ScrollView;
}  // namespace engine

namespace velora {

class DownLoadResources;

/// Asks before the start-up download, shows its progress beside the opening video, and then goes to the login scene.
/// Once started, it owns the `DownLoadResources`.
class DownloadScene : public UpdateLayer, public vl::UnzipListener {
public:
    static engine::Scene* scene() { return sceneAround(create()); }
    static DownloadScene* create() { return engine::create<DownloadScene>(); }

    ~DownloadScene() override;

    bool init() override;
    void update(float seconds) override;
    void onExit() override;
    void keyBackClicked() override;

    void startDownload();
    /// `fraction` is from 0 to 1. The first call builds the display.
    void showDownSchedule(float fraction, bool = true);
    void showDownLoad(float seconds);
    void showUnzip();
    void showCopying();
    /// Refreshes the figures above the bar.
    void updateDownload();

    void onTouchCallBack(const std::string& file, VideoPlay::Event event);
    void messageCallBack(int button);
    void changeSenceTimer();

    /// Both are called on the task's thread.
    void unZipErro(int code) override;
    void unZipData(vl::tCurUnzipInfo) override {}

private:
    void onAnswer(int tag, Button button) override;

    void confirmDownload();
    /// The storage box, as at the start, if the download no longer fits or a file could not be stored.
    bool tellIfStorageFails(vl::StorageFault fault = vl::StorageFault::None);
    void startVideo();
    void followDownloader(float seconds);
    void failRetry();
    /// Back from copying or unpacking to the download's figures.
    void leaveStages();
    void leaveIfDone();

    void addBackdrop();
    void addFigures();
    void addProgressBar();
    void showFigures(bool shown);
    engine::Node* loadingNode();
    engine::Label* addStageLabel();
    void showStage(engine::Label* label, int percent, engine::Label* other);

    engine::Weak<DownLoadResources> downloader_;
    engine::Label* sizeLabel_ = nullptr;
    engine::Label* speedLabel_ = nullptr;
    engine::Label* networkLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::ProgressTimer* progressBar_ = nullptr;
    engine::Node* progressMarker_ = nullptr;
    /// A picture that follows the filled end of the bar.
    engine::Weak<engine::ScrollView> stripView_;
    engine::Weak<engine::Node> loadingNode_;
    engine::Weak<engine::Label> unzipLabel_;
    engine::Weak<engine::Label> copyLabel_;
    engine::Weak<engine::Node> blackLayer_;

    std::atomic<int> unzipError_ = 0;
    bool started_ = false;
    bool downloadDone_ = false;
    bool videoDone_ = false;
};

}  // namespace velora
