#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/login/flow/LoginProcessListener.h"

namespace vl {
class IMEListener;
}

namespace velora {

class SceneBuilderBaseLayer;
class TextInputUI;

/// The base of the login scene's pages. A page switches to no other and sends no login step: it tells the listener.
class LoginWindow : public MenuController {
public:
    explicit LoginWindow(LoginProcessListenerGetter* getter) : getter_(getter) {}

protected:
    using Listener = LoginProcessListenerBase;

    /// A new `Page` whose `init` has succeeded, or null.
    template <class Page>
    static Page* createPage(LoginProcessListenerGetter* getter) {
        return engine::initialised(new Page(getter), &Page::init);
    }

    void tell(void (Listener::*operation)()) const { tellListener(getter_, operation); }
    /// Fills a canvas of the layout with a text input; null without that canvas.
    TextInputUI* addInput(const std::string& canvas, int maxCharacters, vl::IMEListener* listener) const;
    /// Adds a scene-builder file over the whole screen. The layer is empty if the file is missing.
    SceneBuilderBaseLayer* addBuiltScene(const std::string& file, int zOrder = 0);
    /// Makes a component fade out and in for ever.
    void startFlashing(const std::string& name) const;
    void growFromCentre();

private:
    engine::Weak<LoginProcessListenerGetter> getter_;
};

/// What the role list and the role creation page share.
class RolePage : public LoginWindow {
public:
    using LoginWindow::LoginWindow;

protected:
    /// A profession and a gender. The pages' pictures know them as figures 1 to 6.
    struct Figure {
        uint8_t profession;
        uint8_t gender;

        bool operator==(const Figure&) const = default;
    };
    static constexpr Figure kFigures[] = {{1, 0}, {1, 1}, {21, 0}, {21, 1}, {11, 0}, {11, 1}};
    static constexpr int kFigureCount = std::size(kFigures);

    void addBackground();
    /// Of the six members whose names are `prefix` and a number, shows only that of the figure.
    void showFigure(const std::string& prefix, int figure) const;
    void backToHomePage();

    SceneBuilderBaseLayer* scene_ = nullptr;
};

}  // namespace velora
