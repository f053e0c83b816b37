#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace ui {
class UEPCanvas;
class UIComponent;
}  // namespace ui

namespace velora {

class NetPackage;
class NormalNetMsg;
class SceneBuilderBaseLayer;
class TextShow;
struct Kept;

/// The overlay above every screen: the queue of replies that the player waits for, with its spinner, and the lines of
/// warning and information. The run holds it, and each scene shows it; its parent must be y-down. Colours are 0xRRGGBB.
class TopMessage : public vl::VLNode {
public:
    /// A wait for this type lasts until its time is up or it is closed.
    static constexpr int kNoReply = -1;

    /// Replaces the present overlay, which leaves its parent.
    static TopMessage* create();
    static TopMessage* getInstance();
    /// Null while there is none.
    static TopMessage* existing();

    TopMessage();

    // Waits stand in one queue, and only the front one can be answered here. Each runs out in its own time, counted
    // from when it was set, wherever it stands in the queue: a player is told that the server does not answer as soon
    // as one wait would tell him, however many stand together. One that runs out while others stand is told once the
    // queue has ended, whether its last wait ran out or was answered, unless that answer's failure is shown. A
    // `timeOut` of 0 is ten seconds. With `showError` the text of a failed reply is shown.
    void setNetWaiting(int type, bool showSpinner, bool showError, WaitingListener* listener, float timeOut);
    void setNetWaiting(int type, bool showError, WaitingListener* listener, float timeOut);
    void setNetWaiting(const NormalNetMsg* request, bool showSpinner, bool showError, WaitingListener* listener,
                       float timeOut);
    void setNetWaiting(const NormalNetMsg* request, bool showError, WaitingListener* listener, float timeOut);
    void nextNetWaitting();
    /// For every package that arrives. The reason of a failure is read from where the package stands.
    void checkNetProtocal(NetPackage* package);
    /// For every HTTP reply, by its data type.
    void checkHTTPProtocal(int dataType);
    void closeNetWaiting();
    /// Says that the server does not answer, once for the waits that ran out since the last question was asked: the
    /// window that asked, learning of it after the overlay, does not say it again.
    void tellNoAnswer();
    /// For a purchase, whose reply may yet show that it was carried out: the player is not asked to try again.
    void tellPurchaseNotAnswered();
    /// For the data pump, after each pass: the waits whose time ran out since the last one end now, unless a reply that
    /// had come meanwhile ended them as answered. Where no pump runs they end a second after their time.
    void endRunOutWait();
    /// Whether the spinner shows.
    bool getIsNetWaitting() const;
    /// Whether any reply is awaited, with or without the spinner.
    bool hasWaits() const { return !waits_.empty(); }
    /// Whether a wait with this listener runs or is to run.
    bool holds(const WaitingListener* listener) const {
        return std::ranges::any_of(waits_, [&](const tDTWaittingInfo& wait) { return wait.listener == listener; });
    }
    /// The listener of the wait that runs now; null when none runs or it has none.
    const WaitingListener* frontListener() const { return waits_.empty() ? nullptr : waits_.front().listener.get(); }
    /// Its waits stay, and time out unheard.
    void removeListener(const WaitingListener* listener);
    /// Ends the waits with this listener at once and without a word, for a question that nobody asks any more; the
    /// next wait starts if the running one was among them.
    void dropWaits(const WaitingListener* listener);
    /// Ends the waits with this listener, which are not the running one, as answered by `reply`: its failure is shown
    /// where they asked for that.
    void answerWaits(const WaitingListener* listener, NetPackage* reply);
    /// Gives each of the two waits the other's place in the queue, each keeping its own time and the rest of its own: a
    /// reply that ends the wait in front then ends the one that it answers.
    void swapPlaces(const WaitingListener* first, const WaitingListener* second);
    /// Shows the reason that a failed reply gives, as a failure that a wait shows it, and tells whether it had one. The
    /// refusal of a window's question (`asker`, the window or a part of one that asked) is that window's warning, which
    /// goes with it (`velora::warnAbout`); any other stays its time.
    bool showFailure(NetPackage* reply, const engine::Node* asker = nullptr);
    /// The seconds before the running wait runs out, a moment if its time is up already; 0 when none runs.
    float frontSecondsLeft() const {
        constexpr double kMoment = 0.01;
        return waits_.empty() ? 0 : static_cast<float>(std::max(waits_.front().endsAt - clock_, kMoment));
    }
    /// The waits with this listener are the game's own questions: their running out is not told, unless another wait
    /// ran out with them.
    void sayNothingWhenRunOut(const WaitingListener* listener);
    /// The running wait shows no failure of the reply that ends it: that reply answers another question.
    void quietenFront() {
        if (!waits_.empty()) {
            waits_.front().showError = false;
        }
    }
    /// Moves the spinner.
    void setShowPosition(int x, int y);

    /// The one line of warning, which replaces the previous one, stays for five seconds and then fades. It moves, as
    /// little as it can, off the controls of the windows and the texts and headings of the one in front; where no place
    /// is clear of them, it shows where it lies on the fewest.
    void setWarning(const std::string& text, int color, int fadeSeconds) { setNewWarning(text, color, fadeSeconds); }
    void setNewWarning(const std::string& text, int color, int fadeSeconds);
    /// What that line shows now.
    std::string getWarning() const;
    /// Takes the line away at once if it shows this text, which has stopped being so.
    void withdrawWarning(const std::string& text);
    /// The line of warning about what a window or dialog shows, as a tab that opens at a higher level: it goes with
    /// the window, as soon as the window is hidden or on its way out, rather than stay over what is behind it, where
    /// it would tell of nothing that the player sees.
    void setWarningAbout(const engine::Node& subject, const std::string& text, int color, int fadeSeconds);
    /// A number that grows with each question marked and each line of warning about a window: a question marked as it
    /// is asked, after a warning, was asked after it.
    uint64_t markQuestion() { return ++marks_; }
    /// Takes away at once the line of warning about the window that is or holds `asker`: the answer to a question that
    /// the window asked after the warning (marked `askedAt`), or, for the server's refusal, the player's change to what
    /// he typed in it, makes what it told no longer so. An answer to a question asked before it, as the list that a
    /// refused purchase asks for with it, leaves it.
    void withdrawWarningAbout(const engine::Node* asker, uint64_t askedAt = UINT64_MAX);
    /// A line for as many seconds, which gives way to the windows as the line of warning does.
    void setBossWarning(const std::string& text, int color, float seconds);
    /// Whether the node is or lies within the line of warning or the boss's line, shown where it lies on some of what
    /// the windows show because no place is clear of them: at the very place that lies on the fewest.
    bool standsWhereNoPlaceIsClear(const engine::Node& part) const;

    /// A warning in rich text, for three seconds. Its markup may be the server's: it goes through the door of such.
    void setXMLWarning(const std::string& xml);
    /// Closes the rich-text warning if it shows this text, or with an empty text whatever it shows.
    void closeWarning(const std::string& text);
    /// The seconds left to the rich-text warning if it shows this text, and otherwise 0.
    float sameWarning(const std::string& text) const;

    /// A banner in the middle of the screen, for three seconds.
    void setInfo(const std::string& text);
    void closeInfo() { info_.close(); }

    void setDrawWarningY(int y) { drawWarningY_ = y; }
    /// The line of warning gives way to this banner, such as the one of notices at the top of the screen or the one
    /// that greets the player on a map: while a banner shows where the line would lie, the line lies just below it.
    /// Banners that are gone are forgotten. A banner that moves tells so again, and the line gives way at once.
    void keepWarningClearOf(engine::Node* banner);
    void setThisSize(const engine::Size& size) { thisSize_ = size; }

    void onEnter() override;
    void update(float seconds) override;

private:
    /// Spreads the cover of the waits over a screen of a new size; the lines shown from then on stand in its middle.
    void followScreen(engine::Object*);
    void followTyping(engine::Object* input);

    struct tDTWaittingInfo {
        float timeOut;
        int type;
        engine::Weak<WaitingListener> listener;
        bool showError;
        bool showSpinner;
        /// A purchase's: its time running out leaves it unknown whether it was carried out.
        bool purchase = false;
        /// Its running out is told, once the last wait has run out.
        bool toldWhenRunOut = true;
        /// When it runs out, on the overlay's clock.
        double endsAt = 0;
        /// Tells it apart from another wait for the same type, which a listener told of its end may have set.
        uint64_t serial = 0;
        /// The window, or a part of one, that asked (`WaitingListener::asker`), taken as the wait is set: the failure
        /// of the reply is its warning. The listener may be gone by the time the reply is read.
        engine::Weak<engine::Node> asker;
    };

    /// A text on a frame, which is made once and shown again and again.
    struct Line {
        ui::UEPCanvas* canvas = nullptr;
        TextShow* text = nullptr;
    };

    /// A text that opens sideways, and goes when its time is up but never before it is open.
    struct Banner {
        void open();
        void close();
        void update(float seconds);
        bool shows(const std::string& words) const;

        TextShow* text = nullptr;
        float secondsLeft = 0;
        float growth = 0;
        bool closing = false;
        /// Waiting unseen, with its time standing still, where no place is clear of the windows' parts.
        bool held = false;
    };

    Line addLine();
    /// Stops the line's actions and shows it with a new text, in a frame that is larger by `margin`.
    void showLine(const Line& line, float y, engine::Size margin) const;
    TextShow* addBannerText(int borderWidth, float y);
    engine::Point centreAt(float y) const;
    /// The height of the line of warning: where it is laid, or below the banner that it would lie on there.
    float warningHeight() const;
    /// What the line leaves, in `taken`: what every notice leaves, and for the line of warning the banners above it;
    /// and the box on the screen that it goes from, laid at the height `y`, or the edge of a question asked in front.
    engine::Rect reckonTheLine(const Line& line, float y, Kept& taken) const;
    /// Lays the line at its height, or as near as it can off what it leaves clear.
    void placeLine(const Line& line, float y);
    /// Lays the line of warning at its height, or below the banner that it would lie on.
    void placeWarning();
    /// Lays the boss's warning at its height, or as near as it can off what the windows show.
    void placeBossWarning();
    /// Shows the line of warning for `wait` seconds, then fades it out over `fade` and hides it.
    void runWarning(float wait, float fade);
    void runBossWarning(float seconds);
    void goOnWithCutLines();
    void finishFrontWait();
    /// Whether a wait's time is up by `late` seconds or more.
    bool anyRunOut(float late) const;
    void onWaitTimedOut();
    /// What ran out since the queue began, once it has ended.
    void tellRunOut();

    std::deque<tDTWaittingInfo> waits_;
    /// Seconds since the overlay was made, by which its waits run out. A double: a float that has counted a few days
    /// rounds a frame's time to twice itself, then to nothing, and no wait would run out any more.
    double clock_ = 0;
    uint64_t lastSerial_ = 0;
    /// The run-out of the waits since the last question was asked has been told.
    bool noAnswerTold_ = false;
    /// A purchase's wait has run out while others still waited.
    bool purchaseRunOut_ = false;
    /// A wait whose running out is told has run out while others still waited.
    bool runOutToTell_ = false;
    ui::UIComponent* spinnerCover_ = nullptr;
    SceneBuilderBaseLayer* spinnerLayer_ = nullptr;
    Line warning_;
    /// The line of warning is shown, or would be where a place were clear; until it has faded.
    bool warningUp_ = false;
    /// The window that the line of warning is about, with which it goes; `warningHasSubject_` tells whether it has
    /// one, which may be gone already.
    engine::Weak<engine::Node> warningSubject_;
    /// The mark (`markQuestion`) taken as the line was given its subject.
    uint64_t warningMark_ = 0;
    uint64_t marks_ = 0;
    /// The line is the server's refusal of what a window asked.
    bool warningRefuses_ = false;
    bool warningHasSubject_ = false;
    /// The window has been seen open since it raised the line: one that closed with the very touch that warned, or
    /// never opened, leaves the line to stay as any other.
    bool warningSubjectSeen_ = false;
    /// Takes the line away once the window that it is about has gone.
    void withdrawWarningOfAGoneWindow();
    /// Takes the line of warning about a window away at once.
    void hideWarningAbout();
    /// How long the line of warning fades, once its time is up.
    float warningFade_ = 0;
    Line boss_;
    /// The boss's warning is shown, or would be where a place were clear.
    bool bossUp_ = false;
    float bossSeconds_ = 0;
    Banner xmlWarning_;
    Banner info_;
    engine::Size thisSize_;
    int drawWarningY_ = 0;
    std::vector<engine::Weak<engine::Node>> clearOf_;
};

}  // namespace velora
