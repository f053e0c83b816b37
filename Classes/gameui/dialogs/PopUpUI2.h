#pragma once

#include "Classes/gameui/dialogs/PopUpUI.h"

namespace velora {

/// Is asked in every frame whether a dialog's texts are to change.
class PopUpContentChange {
public:
    virtual ~PopUpContentChange() = default;
    /// True if it has rewritten one of the two.
    virtual bool popUpContentChange(float seconds, int id, std::string& content, std::string& okText) = 0;
};

/// A dialog with one button and a cross, which answers "close". Its text can change while it shows.
class PopUpUI2 : public PopUpUI {
public:
    static PopUpUI2* createPopUpUI(const std::string& okActionName, const std::string& content,
                                   VLMessageListener* listener, PopUpContentChange* change = nullptr, int id = 0);
    /// Counts the seconds down in `format`, and stays open at 0.
    static PopUpUI2* createPopUpUIWithTime(const std::string& okActionName, const std::string& format, unsigned seconds,
                                           VLMessageListener* listener, int id = 0);
    /// Shows how long the player has queued for the arena, and how long that is expected to take (0 for unknown).
    static PopUpUI2* createPopUpArenaForLua(float arenaTime);

    PopUpUI2(const std::string& okActionName, std::string content, VLMessageListener* listener,
             PopUpContentChange* change, int id);

    void setOkButtonText(const std::string& text) { ok_.text = text; }
    virtual void setShowCloseButton(bool show) { showCloseButton_ = show; }
    void setContentText(const std::string& text);

    void popUpContentChangeForLua(float seconds, std::string& content);
    /// Minutes and seconds, up to two hours.
    static std::string getTime(int seconds);

    void createUI() override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    /// Fired in every frame with its length and the id.
    delegates::CMultiDelegate2<float, int> contentChangeDelegate;

private:
    void showMarkup(const std::string& markup);

    engine::Weak<PopUpContentChange> contentChange_;
    std::string shownMarkup_;
    std::string countdownFormat_;
    float countdown_ = 0;
    float elapsed_ = 0;
    float arenaTime_ = 0;
    bool isArena_ = false;
    bool showCloseButton_ = true;
};

}  // namespace velora
