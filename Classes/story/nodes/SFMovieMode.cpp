/*
 * Hides the interface for a story scene and steps a progress value up and later down again. One
 * node serves both events: init runs a second time to start the way out, which works because
 * releaseFactory keeps the node until showing_ is false.
 */
#include "Classes/story/nodes/SFMovieMode.h"

#include <algorithm>

#include "Classes/app/GameFunInterface.h"
#include "Classes/app/GameScene.h"

namespace velora {

SFMovieMode::SFMovieMode() {
    takeFullScreen();
    takeTouches();
}

SFMovieMode* SFMovieMode::createMovieMode(GameFunInterface* gameFun) {
    auto* node = new SFMovieMode;
    node->gameFun_ = gameFun;
    return node;
}

SFMovieMode::~SFMovieMode() {
    // The scene may be gone before this node, and then there is no interface to bring back.
    if (GameFunInterface* scene = gameFun_; scene && GameScene::getInstance()) {
        scene->hideAllUI(true);
    }
}

bool SFMovieMode::init() {
    if (!started_) {
        started_ = true;
        if (GameFunInterface* scene = gameFun_) {
            scene->hideAllUI(false);
        }
    } else {
        setMovieModeExit();
    }
    return StoryFactory::init();
}

void SFMovieMode::update(float) {
    if (showing_) {
        if (progress_ >= 1) {
            setFinish();
        } else {
            progress_ = std::min(progress_ + kStep, 1.0f);
        }
    } else if (progress_ <= 0) {
        setFinish();
    } else {
        progress_ = std::max(progress_ - kStep, 0.0f);
    }
}

void SFMovieMode::releaseFactory() {
    if (!showing_) {
        StoryFactory::releaseFactory();
    }
}

}  // namespace velora
