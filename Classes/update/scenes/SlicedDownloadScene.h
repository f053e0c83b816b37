#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "Classes/update/scenes/UpdateLayer.h"
#include "velorasoft/core/archive/UnzipArchive.h"

namespace engine {
class ProgressTimer;
}
namespace ui {
class SimpleAnimat;
}

namespace velora {

class DLPartResources;
class DownloadAside;

/// Fetches the parts that the hero needs behind a show of pictures, and then goes to the login scene.
class SlicedDownloadScene : public UpdateLayer, public vl::UnzipListener {
public:
    static engine::Scene* createScene() { return sceneAround(create()); }
    static SlicedDownloadScene* create() { return engine::create<SlicedDownloadScene>(); }

    SlicedDownloadScene();
    ~SlicedDownloadScene() override;

    bool init() override;
    void update(float seconds) override;
    void keyBackClicked() override;

    /// Both are called on the task's thread.
    void unZipErro(int code) override;
    void unZipData(vl::tCurUnzipInfo) override {}

private:
    static constexpr int kPortraitCount = 6;

    void onAnswer(int tag, Button button) override;
    void startPass();

    void addProgressDisplay();
    void showFigures(bool shown);
    void showUpdateEventUI(float seconds);
    void waitForUnzip();
    void showUnzipEventUI();
    /// Back from unpacking to the download's figures.
    void leaveUnpacking();

    // The map's animation plays once under the tips, then come the portraits one by one, and so on.
    void addPictureShow();
    void restartWholeSequence();
    void playMapAnimate();
    void playSpritesAction();
    void spritesActionCallback();
    engine::Action* createSpriteAction();

    std::array<engine::Node*, kPortraitCount> portraits_{};
    int portraitIndex_ = -1;
    DownloadAside* tipStrip_ = nullptr;
    /// Null if its file is missing.
    ui::SimpleAnimat* mapAnimation_ = nullptr;

    engine::ProgressTimer* progressBar_ = nullptr;
    engine::Label* sizeLabel_ = nullptr;
    engine::Label* percentLabel_ = nullptr;
    engine::Label* captionLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Weak<engine::Node> waitOverlay_;
    engine::Weak<engine::Label> unzipLabel_;

    std::atomic<int> unzipError_ = 0;
    /// After the error, so that its task has ended before that goes.
    std::unique_ptr<DLPartResources> downloader_;
};

}  // namespace velora
