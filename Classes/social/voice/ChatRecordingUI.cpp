/*
 * Shows the overlay of a voice recording. init() loads the layout, collects the loudness covers
 * and opens in the recording state. No field stores the state: the visible frame is the state, and
 * showVolume() does nothing unless the recording frame is visible.
 */
#include "Classes/social/voice/ChatRecordingUI.h"

#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "liaotian/ui_liaotian_yy.gui.xml";
/// By state.
constexpr std::array kFrames{"k1", "k2", "k3"};
constexpr int kBars = 6;

}  // namespace

bool ChatRecordingUI::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    for (int number = kBars; number > 0; --number) {
        if (Node* bar = getUEImageBox(vl::stringFormat("zd{0%d}", number))) {
            bar->setVisible(true);
            bars_.push_back(bar);
        }
    }
    showUiByState(kRecording);
    return true;
}

void ChatRecordingUI::showUiByState(int state) {
    // The state is an index into kFrames, so its order must match the State enum. A number outside
    // 0 to 2 hides all three frames.
    for (int frame = 0; frame < std::ssize(kFrames); ++frame) {
        setShown(kFrames[frame], frame == state);
    }
}

bool ChatRecordingUI::shows(State state) const {
    const Node* frame = getUENode(kFrames[state]);
    return frame && frame->isVisible();
}

void ChatRecordingUI::showVolume(int percent) {
    if (percent < 0 || percent > 100 || !isRecordingState()) {
        return;
    }
    // Rounds up from a fraction of 0.4: with six bars, 7 percent gives 0.42 and hides one cover, 6
    // percent gives 0.36 and hides none.
    const auto loudness = static_cast<float>(percent / 100.0 * static_cast<double>(bars_.size()));
    const int level = static_cast<int>((loudness * 10 + 6) / 10);
    for (int index = 0; index < std::ssize(bars_); ++index) {
        bars_[index]->setVisible(index >= level);
    }
}

}  // namespace velora
