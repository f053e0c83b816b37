#pragma once

#include <deque>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/PlaceClear.h"

namespace velora {

class TextShow;

/// The banner at the top of the game scene, which shows notices one after the other. It outlasts the scenes, until the
/// return to the login scene.
class RollingNotice : public MenuController {
public:
    /// What a notice of several lines does.
    enum Kind : uint8_t { kWhole = 0, kPaged = 1 };

    static RollingNotice* getInstance();
    static void destroyInstance();

    bool init() override;

    /// With `longHold` a notice of one page stays for five seconds instead of three.
    void postMessage(std::string text, bool longHold, uint8_t kind);
    /// A line of the chat's system channel, as "Joined Ann's team.": the chat's room shows it too, so while the room
    /// is open, which it lies over, it waits unseen, and one that shows as the room opens waits with it, to show whole
    /// once the room has closed. The other notices pass before it meanwhile.
    void postChatLine(std::string text, uint8_t kind);
    void cleanAllMsg();

    void onEnter() override;
    void onExit() override;

private:
    struct MessageData {
        std::string text;
        bool longHold;
        uint8_t kind;
        bool ofTheChat = false;
    };

    /// Puts the chat's line that shows back at the head of the queue while its room is open.
    void holdTheChatsLines();

    void showStart();
    /// In every frame while a notice shows, `elapsed` seconds after the last: see the definition.
    void keepClear(float elapsed = 0);
    /// Gives the number of lines.
    int layOut(const std::string& text);
    void showScroll(int pagesLeft);
    void fadeAfter(float seconds);
    void showEndCB();
    void stopShowing();

    ui::UEPCanvas* frame_ = nullptr;
    ui::UEPCanvas* panel_ = nullptr;
    TextShow* text_ = nullptr;
    int textWidth_ = 0;
    /// Of the frame round one line.
    int lineHeight_ = 0;
    /// Where the layout places the frame, from which it moves only to leave what the windows and the HUD show.
    engine::Point frameHome_;
    /// The notice waits unseen, its time standing still, while no place is clear of them.
    bool held_ = false;
    /// How long the notices have waited unseen since a place was last clear, up to a bound.
    float waited_ = 0;
    /// What the screen shows, read in every frame while a notice does, in room kept from one frame to the next.
    Kept kept_;
    std::deque<MessageData> queue_;
    bool showing_ = false;
    /// The notice that shows, and whether it is a line of the chat.
    MessageData current_;
    bool showingOfTheChat_ = false;
};

}  // namespace velora
