#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The overlay of a voice recording: how loud it is, and what letting go will do.
class ChatRecordingUI : public MenuController {
public:
    enum State : int { kRecording, kCancel, kTooShort };

    static ChatRecordingUI* node() { return engine::create<ChatRecordingUI>(); }
    bool init() override;

    void showUiByState(int state);
    bool isRecordingState() const { return shows(kRecording); }
    bool isCancelState() const { return shows(kCancel); }
    /// The bars are covers: the louder it is, the more of them are hidden.
    void showVolume(int percent);

private:
    bool shows(State state) const;

    std::vector<engine::Node*> bars_;
};

}  // namespace velora
