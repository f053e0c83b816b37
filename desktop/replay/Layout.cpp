#include "desktop/replay/Layout.h"

#include <optional>

#include "desktop/host/Window.h"
#include "desktop/replay/layout/Frame.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace desktop {
namespace layout {

std::vector<std::string> Check::run() {
    clipsNoted_ = true;
    walk(engine::Director::instance().getRunningScene(), {});
    // A screen with nothing to read has not been laid out yet, or has lost its texts: it is no screen that passes.
    if (shown_.empty() && faults_.empty()) {
        fault("no text is shown");
    }
    compare();
    return std::move(faults_);
}

Seen Check::read(Node& part) {
    clipsNoted_ = true;
    walk(&part, {});
    Seen seen;
    for (const Shown& text : shown_) {
        seen.texts.emplace_back(text.node, text.text);
    }
    // The check only reads what it walked, which the caller may name.
    for (const Cover& picture : pictures_) {
        seen.pictures.push_back(const_cast<Node*>(picture.node));
    }
    seen.faults = std::move(faults_);
    return seen;
}

/// The rules of the check, each in a file of its own beside the reading of the frame.
void Check::compare() {
    compareWithTheHud();
    compareWithTheHudsButtons();
    compareWithTheControls();
    compareTheControlsOverControls();
    compareTheHudUnderWhatAWindowDoesNotDraw();
    compareTheHudCutByAWindow();
    compareWithTheBars();
    compareTheBarsWithWhatTheyHold();
    compareWithTheFigures();
    compareTheWorldsNames();
    compareTheHerosName();
    compareTheBanner();
    compareTheNoticeBanner();
    compareWithTheirOwnPictures();
    compareTheNoticesWithTheButtons();
    compareWithTheButtonsBeneath();
    compareTheNotices();
    compareTheNoticesWithTheTitles();
    compareTheCloseButtons();
    compareTheEffects();
    compareTheTexts();
    compareTheWordsCutByAWindowInFront();
    compareTheFiguresOfHits();
    compareTheirReadability();
}

namespace {

struct KeptFrame {
    Screenshot pixels;
    unsigned number = 0;
};

std::optional<KeptFrame>& keptFrame() {
    static std::optional<KeptFrame> kept;
    return kept;
}

}  // namespace

const Screenshot* frameKept() {
    const std::optional<KeptFrame>& kept = keptFrame();
    return kept && kept->number == engine::Director::instance().getTotalFrames() ? &kept->pixels : nullptr;
}

}  // namespace layout

void keepFrameForLayout() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size pixels = director.getUISize();
    layout::keptFrame() = layout::KeptFrame{
        Screenshot::take(static_cast<int>(pixels.width), static_cast<int>(pixels.height)), director.getTotalFrames()};
}

void watchLayout() {
    layout::watchCovers();
    engine::Director::instance().noteClips();
}

std::vector<std::string> layoutFaults() {
    watchLayout();
    return layout::Check().run();
}

Seen seenIn(engine::Node& part) {
    watchLayout();
    return layout::Check().read(part);
}

}  // namespace desktop
