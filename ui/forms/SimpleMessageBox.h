#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/TextStyle.h"
#include "velorasoft/ui/UIListeners.h"

namespace ui {

class UEEditDecode;
class UEPButton;

/// A message with one or two buttons, for the scenes that run before the game's dialogs and texts have been installed.
class SimpleMessageBox : public UECompTouchListener, public engine::Watchable {
public:
    /// The modes: the centre button alone, or the left and the right one.
    static constexpr uint16_t kOk = 1;
    static constexpr uint16_t kOkCancel = 3;

    static SimpleMessageBox* getInstance();
    /// Forgets the layout, the names and the captions, as a program knows none at its start, for a run that starts over
    /// from nothing, as each test of a program does. The game never calls it: its message box stays for the whole run.
    static void destroy();

    /// The layout's path.
    static void setConfigName(const std::string& name);
    /// The layout's three buttons, its canvas for the content and its label for the title. Only the first call counts.
    static void setUEName(const std::string& left, const std::string& right, const std::string& centre,
                          const std::string& content, const std::string& title);
    static std::string getLeftBtnName() { return nameOf(kLeftButton); }
    static std::string getRightBtnName() { return nameOf(kRightButton); }
    static std::string getCenterBtnName() { return nameOf(kCentreButton); }

    /// Captions as texts, or as pictures; the later call decides.
    static void setOkCancelText(const std::string& ok, const std::string& cancel);
    static void setOkCancelPath(const std::string& okPath, const std::string& cancelPath);
    static void setContentAlign(engine::TextAlignment alignment);
    /// Of the title too.
    static void setContentFontSize(int size);

    /// Gives the screen, for the caller to add to a y-down layer; null when the layout is missing. A null text leaves
    /// the layout's. Without a listener any tap closes the box, and without a decoder the shared one is used.
    static UESurfaceNode* showMessageBox(const char* content, const char* title, uint16_t mode,
                                         UECompTouchListener* listener, UEEditDecode* decoder = nullptr);
    static UESurfaceNode* showMessageBox(const char* content, uint16_t mode, UECompTouchListener* listener,
                                         UEEditDecode* decoder = nullptr);
    static UESurfaceNode* showMessageBox(const char* content, const char* title, UEEditDecode* decoder);
    static UESurfaceNode* showMessageBox(const char* content, UEEditDecode* decoder = nullptr);

    /// Closes the box that was shown last. An earlier one that is still open must be named.
    static void cleanMessageBox();
    static void cleanMessageBox(UESurfaceNode* surface);
    /// Of the box that was shown last; -1 once it is closed.
    int getSurfaceId() const;

    void onTouchFromUEComp(const std::string&, vl::UICompoment*) override { cleanMessageBox(); }

private:
    enum Role : size_t { kLeftButton, kRightButton, kCentreButton, kContent, kTitle };

    static std::string nameOf(Role role);
    void showButton(UEPButton* button, const std::string& caption) const;
    void showTexts(const char* content, const char* title) const;

    engine::Weak<UESurfaceNode> surface_;
    std::string layout_;
    std::vector<std::string> names_;
    std::string okCaption_ = "Ok";
    std::string cancelCaption_ = "Cancel";
    bool pictureCaptions_ = false;
    int fontSize_ = 16;
    engine::TextAlignment alignment_ = engine::TextAlignment::Left;
};

}  // namespace ui
