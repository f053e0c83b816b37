#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The banner that greets the player on a map and then fades. That of the guild which holds the map follows it.
class PassMapPrompt : public MenuController {
public:
    /// Null for type 0.
    static PassMapPrompt* createPassMapPromptUI(int type) { return engine::create<PassMapPrompt>(type); }

    bool init(int type);
    engine::Size getMySize() const { return size_; }

private:
    void showHolder();
    void showFlag(int flag);
    void animFinish();

    engine::Size size_;
};

}  // namespace velora
