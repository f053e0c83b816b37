#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/net/PushedMessages.h"
#include "desktop/game/Windows.h"
#include "desktop/host/GameLog.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Replay.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"

namespace desktop {
namespace {

using engine::Director;
using RealClock = std::chrono::steady_clock;

constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;
/// What a player would type, and what no player should.
const char* const kTexts[] = {
    "adventurer", "secret1", "123456", "Ærø 魔法 ✓",           "%s%n%x", "../../x", "   ", "<b>bold</b>",
    "{\"a\":1}",  "0",       "-1",     "99999999999999999999", "a'b\"c", "\\n",
};
const std::vector<std::string> kButtonClasses = {"UEButton", "UEToggleButton", "UIButton"};
const std::vector<std::string> kFieldClasses = {"SimpleTextInput", "TextFieldExt", "TextField"};
constexpr const char* kScenesThatAskToQuit[] = {"GameScene", "LoginScene"};
constexpr const char* kDialog = "PopUpUI";
constexpr const char* kDialogCancel = "PopUpUI/but2";
constexpr const char* kClose = "close";

bool isShown(const char* target) {
    return probe::find(target) != nullptr;
}

/// The game's own word on whether it asks to quit, whatever raised the question: the back key on an empty screen or
/// while the last window shrinks out, the login's back key, or anything else that asks.
const velora::PopUpUIBase* quitQuestion() {
    const velora::TopLayer* top = velora::TopLayer::existing();
    return top ? top->getExitPopUp() : nullptr;
}

bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

/// Plays at random for a while, as a restless player would: taps on buttons and beside them, drags, typing, the back
/// and menu keys, every window of the host's table in turn, the background and a lost GL context. Each step is printed
/// after "wander: " as the replay line that repeats it, and is played through that very line.
class Wanderer {
public:
    Wanderer(Replay& replay, uint32_t seed) : replay_(replay), random_(seed), windows_(windowNames()) {
        std::ranges::shuffle(windows_, random_);
    }

    void run(std::chrono::seconds length) {
        // For a server that sends garbled bodies under these ids, unasked.
        std::fprintf(GameLog::terminal(), "pushed:");
        for (const uint16_t type : velora::PushedMessage::registeredTypes()) {
            std::fprintf(GameLog::terminal(), " %04X", type);
        }
        std::fprintf(GameLog::terminal(), "\n");
        const auto end = RealClock::now() + length;
        while (RealClock::now() < end) {
            next();
        }
        declineQuit();
        std::fprintf(GameLog::terminal(), "wander: done after %u steps\n", steps_);
        std::fflush(GameLog::terminal());
    }

private:
    using Action = void (Wanderer::*)();
    struct Choice {
        int weight;
        Action action;
    };

    void next() {
        // A question to quit that the last step raised, or that came while it played, is declined before anything
        // else: a random tap on it could end the game, which no player who meant to play on would do.
        declineQuit();
        static const Choice kChoices[] = {
            {30, &Wanderer::tapButton}, {12, &Wanderer::tapAnywhere}, {8, &Wanderer::drag},
            {10, &Wanderer::type},      {4, &Wanderer::key},          {5, &Wanderer::askToQuit},
            {6, &Wanderer::openWindow}, {8, &Wanderer::close},        {4, &Wanderer::pause},
            {2, &Wanderer::background}, {1, &Wanderer::loseContext},  {1, &Wanderer::shake},
        };
        int total = 0;
        for (const Choice& choice : kChoices) {
            total += choice.weight;
        }
        int left = number(0, total - 1);
        for (const Choice& choice : kChoices) {
            if ((left -= choice.weight) < 0) {
                (this->*choice.action)();
                return;
            }
        }
    }

    int number(int least, int most) { return std::uniform_int_distribution(least, most)(random_); }

    std::string anywhere() { return point(number(0, kDesignWidth - 1), number(0, kDesignHeight - 1)); }

    static std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    /// Plays one line of a replay.
    void play(const std::string& line) {
        ++steps_;
        std::fprintf(GameLog::terminal(), "wander: %s\n", line.c_str());
        std::fflush(GameLog::terminal());
        Step step{"wander step " + std::to_string(steps_), line.substr(0, line.find(' ')), "", {}};
        if (line.size() > step.command.size()) {
            step.rest = line.substr(step.command.size() + 1);
        }
        for (size_t start = 0; start < step.rest.size();) {
            const size_t end = std::min(step.rest.find(' ', start), step.rest.size());
            step.words.push_back(step.rest.substr(start, end - start));
            start = end + 1;
        }
        try {
            replay_.perform(step);
        } catch (const Replay::Failure& failure) {
            throw Replay::Failure(step.place + ", " + line + ": " + failure.what());
        }
    }

    void tapButton() {
        if (!tapOneOf(kButtonClasses)) {
            tapAnywhere();
        }
    }

    /// False if none is on screen.
    bool tapOneOf(const std::vector<std::string>& classes) {
        std::vector<engine::Point> buttons;
        const float height = Director::instance().getWinSize().height;
        for (const std::string& kind : classes) {
            for (const engine::Node* button : probe::findAll(kind)) {
                const engine::Point centre = probe::centreOf(button);
                if (centre.x >= 0 && centre.x < kDesignWidth && height - centre.y >= 0 &&
                    height - centre.y < kDesignHeight) {
                    buttons.push_back(centre);
                }
            }
        }
        if (buttons.empty()) {
            return false;
        }
        tapAt(buttons[number(0, static_cast<int>(buttons.size()) - 1)]);
        return true;
    }

    /// At a point in GL coordinates.
    void tapAt(engine::Point where) {
        const float height = Director::instance().getWinSize().height;
        play("tap " + point(static_cast<int>(where.x), static_cast<int>(height - where.y)));
    }

    void tapAnywhere() { play("tap " + anywhere()); }

    void drag() { play("drag " + anywhere() + " " + anywhere() + " " + std::to_string(number(0, 45))); }

    void type() {
        if (!engine::ime::attached()) {
            if (!tapOneOf(kFieldClasses)) {
                tapButton();
            }
            return;
        }
        if (number(0, 9) == 0) {
            play("type " + std::string(number(100, 400), static_cast<char>('a' + number(0, 25))));
        } else {
            play(std::string("type ") + kTexts[number(0, std::size(kTexts) - 1)]);
        }
    }

    void key() {
        if (engine::ime::attached()) {
            play(number(0, 1) ? "key enter" : "key delete " + std::to_string(number(1, 20)));
        } else {
            play("key menu");
        }
    }

    /// The back key asks whether to quit wherever the game is played, once the game's windows are closed: with one
    /// open, it closes that, and asks only when the last has begun to shrink out already. The question is declined at
    /// once, since a random tap on its other button would end the game.
    void askToQuit() {
        const bool asks = std::ranges::any_of(kScenesThatAskToQuit, isShown);
        if (!asks || isShown(kDialog)) {
            return tapButton();
        }
        if (const velora::GameMenu* windows = velora::GameMenu::getGameMenu();
            isShown("GameScene") && windows && windows->isShown()) {
            play("key back");
            return declineQuit();
        }
        const engine::Scene* asked = Director::instance().getRunningScene();
        const auto handedOver = [asked] { return Director::instance().getRunningScene() != asked; };
        play("key back");
        // A scene that hands over to the next as the key comes or soon after, as the login does once it is in and the
        // game does when it must log in again, takes its question along; the next scene has not been asked.
        replay_.runUntil([&] { return quitQuestion() || handedOver(); }, "the back key was not answered");
        try {
            declineQuit();
        } catch (const Replay::Failure&) {
            if (!handedOver()) {
                throw;
            }
        }
    }

    /// Taps Cancel on the question to quit if the game asks it, and waits until it is answered.
    void declineQuit() {
        const velora::PopUpUIBase* question = quitQuestion();
        if (!question) {
            return;
        }
        // The question stands in front of every other dialog, so the front-most Cancel is its own; the step names it
        // so that the replay waits for it to come to rest, as the question grows in.
        if (isInside(probe::find(kDialogCancel), question)) {
            play(std::string("tap ") + kDialogCancel);
        } else {
            const std::vector<engine::Node*> cancels = probe::findAll(kDialogCancel);
            const auto mine = std::ranges::find_if(
                cancels, [question](const engine::Node* button) { return isInside(button, question); });
            if (mine == cancels.end()) {
                throw Replay::Failure("the question to quit has no Cancel");
            }
            tapAt(probe::centreOf(*mine));
        }
        replay_.runUntil([] { return !quitQuestion(); }, "the question to quit stays after its Cancel");
    }

    void openWindow() {
        if (!isShown("GameScene") || windows_.empty()) {
            return tapButton();
        }
        play("open " + windows_[opened_++ % windows_.size()]);
    }

    /// Where the front window's close button is, since a step that names it would fail if the window went first.
    void close() {
        const engine::Node* button = probe::find(kClose);
        if (!button) {
            return tapButton();
        }
        tapAt(probe::centreOf(button));
    }

    void pause() { play("frames " + std::to_string(number(1, 200))); }

    void background() {
        play("background");
        play("frames " + std::to_string(number(1, 90)));
        play("foreground");
        if (Director::instance().isPaused()) {
            throw Replay::Failure("the game stays paused after coming back to the foreground");
        }
    }

    void loseContext() { play("lose-context"); }

    void shake() { play("shake " + std::to_string(number(1, 90))); }

    Replay& replay_;
    std::mt19937 random_;
    std::vector<std::string> windows_;
    size_t opened_ = 0;
    unsigned steps_ = 0;
};

void Replay::wander(const Step& step) {
    unsigned seconds = 0;
    const std::string text = step.words.empty() ? "" : step.words.front();
    if (const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        status != std::errc() || end != text.data() + text.size()) {
        throw Failure("wander takes a number of seconds");
    }
    Wanderer(*this, settings_.seed).run(std::chrono::seconds(seconds));
}

}  // namespace desktop
