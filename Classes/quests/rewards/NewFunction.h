#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// Announces a function that has been unlocked; its picture then flies to its place in the shortcut bar.
class NewFunction : public MenuController {
public:
    /// Null while another notice lives, and for a function that gets none: the caller then shows the icon at once.
    static NewFunction* create(int functionId) {
        return engine::initialised(new NewFunction, &NewFunction::initWith, functionId);
    }
    bool initWith(int functionId);

    /// The number of the function's picture, and the id of its name. Both are 0 if it has no notice.
    int getIconId() const;
    int getLabelId() const;

    /// However the notice leaves, its flight done or closed early by the back key or by a window that closes every
    /// other, the icon that it announces is in its place in the bar.
    void onExit() override;

private:
    bool build();
    void fly();
    void animFinish();
    /// Ends the announcement once: the function is no longer in progress, and the bar shows its icon.
    void showIcon();

    int functionId_ = 0;
    engine::Node* picture_ = nullptr;
    bool announcing_ = false;
};

}  // namespace velora
