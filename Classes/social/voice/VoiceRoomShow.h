#pragma once

#include <string>

#include "ui/controls/UIComponent.h"

namespace ui {
class SimpleAnimat;
}

namespace velora {

/// The bubble of a spoken line: a sound wave and the clip's length. A tap plays the clip, or stops it.
class VoiceRoomShow : public ui::UIComponent {
public:
    /// Without a file name it takes no taps, and without seconds it shows no length.
    static VoiceRoomShow* node(const std::string& fileName, const std::string& seconds, engine::Size size,
                               bool waveOnLeft) {
        return engine::make<VoiceRoomShow>(fileName, seconds, size, waveOnLeft);
    }
    VoiceRoomShow(std::string fileName, const std::string& seconds, engine::Size size, bool waveOnLeft);

    const std::string& getFileName() const { return fileName_; }
    bool isAnimating() const;

    /// A clip that is not cached is fetched first.
    void startPlay();
    void stopPlay();
    void startPlayAnim();
    void endPlayAnim();

    void onTouchBegan(const vl::TouchEvent*) override;

private:
    void addWave(engine::Size size, bool onLeft);
    void addLength(const std::string& seconds, engine::Size size, bool waveOnLeft);
    void showStillFrame();

    std::string fileName_;
    ui::SimpleAnimat* wave_ = nullptr;
};

}  // namespace velora
