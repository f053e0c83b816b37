#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/decoder/NamedComponents.h"
#include "ui/forms/UIAppear.h"
#include "ui/forms/VLFormBase.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class PopUpUI;

/// The base of every game window: a form with one layout, whose components it reaches by name and whose touches,
/// replies and dialog answers it hears. A window that asks something while it opens and is told that no reply will
/// come closes, and says so. See docs/windows.md.
class MenuController : public ui::VLFormBase,
                       public UIAppearListener,
                       public NetMsgListener,
                       public VLMessageListener,
                       public ui::UECompTouchListener,
                       public ui::NamedComponents {
public:
    /// Pending replies find no listener, and the window's dialogs are closed or dropped.
    ~MenuController() override;

    /// Stops taking touches and leaves, through the appear animation if there is one.
    void setClosed() override;
    /// Closes the window as the player does. A question that it holds at any depth, such as a purchase's over an item's
    /// detail, is answered first as its cancel answers it, and the window stays. Else a window or a panel that it holds
    /// in front of it with a way out of its own goes first; else the first of its `closeControls` that it offers is
    /// released as a finger lifted over it releases it (`ui::routing::release`), with all that the window, or one that
    /// has taken that control's touch, does then and nothing more: it closes, asks first, or sends its leave and waits
    /// for the server (the world map, say, no longer opens by itself). A window that has one of them but offers none
    /// now, such as a result still being revealed, stays as the player's finger would leave it, and so does one that
    /// `leavesOnlyByItsControls`; any other closes plainly. Where a window that it holds would take the finger over
    /// that control, as a harvest that takes every touch and closes at any, the key closes that window so instead, and
    /// this one stays. The back key closes a window so.
    void closeAsThePlayerDoes();
    /// The components by which the player leaves the window, the one to touch first: "close", unless the window leaves
    /// by others too, or only by others.
    virtual std::vector<std::string> closeControls() const { return {"close"}; }
    /// The first of `closeControls` that the player sees and can touch, which the back key touches; null when there is
    /// none.
    vl_uiedit::UEComponent* offeredCloseControl() const;
    /// Whether the window lives until the player touches one of its `closeControls`, also while it has no layout yet:
    /// a result whose way out takes the player off the map is never closed plainly, which would leave him there.
    virtual bool leavesOnlyByItsControls() const { return false; }
    /// Once `setClosed` has run: the window is on its way out, and what is behind it is in front.
    bool isLeaving() const { return leaving_; }
    /// Tells the parent form, leaves it in the next tick, and fires `closeDelegate`.
    virtual void setClosedNoAppear();
    /// For a window that builds its layout from its first reply, when that reply has failed: closes it if it has no
    /// layout yet, and otherwise leaves it as it is. A window that closes so hears no more replies.
    void closeIfEmpty();

    /// Null until `loadLayout` has succeeded.
    ui::UESurfaceNode* getSurface() const { return surface_; }
    /// A window with a layout of its own is laid out again by itself on a screen of a new size, and so are the pages
    /// that it holds; one without, such as a layer that holds windows, is left to its owner.
    bool followsScreenAlone() const { return surface_ != nullptr; }
    /// A notice that passes over the windows, such as that of a gain, is read as it passes, and gives way to the window
    /// in front rather than being one.
    virtual bool passesOverWindows() const { return false; }
    UIAppear* getUIAppear() const { return appear_; }
    vl_uiedit::UEComponent* getUENode(const std::string& name) const override;
    using NamedComponents::setText;
    void setText(const std::string& name, TextId entry) const { setText(name, entry.text()); }
    /// Tells the player of a problem with what the window shows, as a tab that opens at a higher level, in the
    /// overlay's red line, which goes with the window when it is hidden or closes (`velora::warnAbout`). One raised as
    /// the window closes, or before it opens, stays as any other. A window's code that means a line to stay over what
    /// is behind it calls `velora::warn` by its full name, and says why in tools/window-warnings.
    void warn(const std::string& text) const { warnAbout(*this, text); }
    void warn(TextId entry) const { warnAbout(*this, entry); }

    /// Once scheduled, shows the last child again after `addComponent` had hidden it.
    void update(float seconds) override;
    /// Starts counting the frames of the opening.
    void onEnter() override;
    /// Ends the window's timers, actions and observations.
    void onExit() override;

    /// These two play the sounds of opening and closing.
    void startAppear(UIAppear* appear) override;
    void uiRemoved(UIAppear* appear) override;
    void appearDone(UIAppear*) override {}
    void onReceived(NormalNetMsg*) override {}
    /// Notes the requests asked while opening, however they were sent with this window as their listener.
    void onAsked(NormalNetMsg* request) final;
    /// The types of the replies that the window still waits for, of the requests that it asked while opening.
    std::vector<uint16_t> awaitedReplies() const;
    /// A request asked while opening, of which no reply is to be expected: the window closes, whatever its layout
    /// shows, and tells the player that the server did not answer. Only a request that the window sent itself without a
    /// wait beside another that was answered, which has aged out after six minutes, leaves a window open that has its
    /// layout: the player has been using it. Final, so that no window can leave the rule out.
    void onUnanswered(NormalNetMsg* request) final;
    void messageAction(ui::UIComponent*, ui::ActionEvent*) override {}

    delegates::CMultiDelegate1<MenuController*> closeDelegate;

protected:
    /// Closes a window that stays until its scene goes by hiding it: it is on its way out as after `setClosed`, and
    /// the form that holds it does not show it again.
    void hideClosed();
    /// Decodes a layout, adds it, listens to its touches and takes its size. False, with a log line, if it is missing.
    bool loadLayout(const std::string& path);
    /// Opens the window out of the point touched last, into which it shrinks again on closing.
    void growFromTouch();
    /// The same from a point in GL coordinates.
    void growFrom(engine::Point point);
    /// Takes over the reference of any other animation that was made for this window, and runs it.
    void appearWith(UIAppear* appear);

    /// Sends a `new` message, whose reply comes to `onReceived`. With `wait` the spinner covers the wait, and a failure
    /// is shown either way. Asked while opening, it is what the window waits for: see `onUnanswered`.
    void request(NormalNetMsg* message, bool wait = true);
    /// The same for a message that the window keeps.
    template <typename Message>
    void request(const engine::Ref<Message>& message, bool wait = true) {
        NewSendHandler::sendNetMsg(message, this, wait, true);
    }
    /// The same with neither spinner nor failure text.
    void requestQuietly(NormalNetMsg* message);
    /// `request` for an action after which the window closes at once, or may close before the reply: the wait goes on
    /// without the window, and a refusal is told once whether or not the window is still there. Without `wait` no
    /// spinner runs, and a refusal is still told.
    void requestAndLeave(NormalNetMsg* message, bool wait = true);
    /// `request` for something that the window can do without, such as a proposal for a field that the player may fill
    /// in: asked while opening, it still leaves the window open when it goes unanswered.
    void requestAside(NormalNetMsg* message);
    /// `request` for a question that the game asks of itself, which the player never made, such as whether a helper is
    /// a friend now: the spinner covers the wait, but neither a refusal nor the wait's running out is told, and asked
    /// while opening it leaves the window open when it goes unanswered. The window puts a refusal or a loss right
    /// itself.
    void requestForItself(NormalNetMsg* message);

    // Each queues a dialog of this window's, which can be adjusted (icons, data, time limit) until the next frame.
    /// The answer comes to `messageAction` under one of the two names. With an empty name there is one button.
    PopUpUI* confirm(const std::string& question, const std::string& okAction, const std::string& cancelAction,
                     int id = 0);
    /// `onOk` runs only while the window lives.
    PopUpUI* confirm(const std::string& question, std::function<void()> onOk);

    /// A new copy of a named element of the layout, for a list; null if there is none. It is not added anywhere. Its
    /// components report touches under their own names and carry the tag.
    vl_uiedit::UEComponent* copyTemplate(const std::string& name, int tag) const;
    /// Fills a row of a list with its entry, each time the row comes into view.
    using FillRow = std::function<void(const ui::NamedComponents& row, int index)>;
    /// Replaces the content of a scroll pane by a list of `count` copies of a template, one below the other from
    /// `firstPlace`, each tagged with its entry's index. Only the entries in view have a row: one that scrolls out is
    /// filled again by `fill` for the entry that scrolls in, so that `fill` is kept, and a list of thousands costs a
    /// screen of rows. The rows of the pane, or null without it.
    ui::RecycledRows* fillList(const std::string& paneName, const std::string& templateName, size_t count, FillRow fill,
                               engine::Point firstPlace = {});

private:
    /// Closes the window for want of a reply.
    void closeUnanswered();
    /// What the player touches first to leave the window or panel that this one holds over itself and draws last of
    /// those that offer a way out; null when none does.
    vl_uiedit::UEComponent* heldCloseControl() const;
    /// The window that this one holds which takes a finger lifted over `control` from it, as a box in front that takes
    /// every touch; null when the finger reaches the control, or the window that it belongs to, and for no control.
    MenuController* heldWindowTakingTheTouchOf(const vl_uiedit::UEComponent* control);
    /// Counts the frames of the opening while the window is in the scene.
    void countOpening();
    /// Lays the window out again on a screen of a new size, unless it is a page of another window, which moves it.
    void followScreen(engine::Object*);

    engine::Weak<ui::UESurfaceNode> surface_;
    /// The screen on which the window was laid out.
    std::optional<engine::Rect> screen_;
    /// A request asked while opening, and the replies that it had had by then.
    struct Asked {
        engine::Weak<NormalNetMsg> request;
        unsigned answers;
        /// Asked through a cache or hub, whose request was for what the window shows.
        bool joined;
        /// Its reply has come since, to this sending or another: a message that its owner keeps lives on.
        bool answered() const { return !request || request->getAnswerCount() != answers; }
    };

    /// The lists of `fillList`, by pane.
    struct FilledList {
        FilledList();
        ~FilledList();
        FilledList(const FilledList&) = delete;
        FilledList& operator=(const FilledList&) = delete;

        std::unique_ptr<ui::RecycledRows> rows;
        FillRow fill;
    };
    std::map<std::string, FilledList> lists_;
    /// The requests asked while opening, answered or not; a message sent again later leaves the list.
    std::vector<Asked> askedOpening_;
    int framesPastAppear_ = 0;
    /// Until the window has entered the scene and stood for two frames past its appear animation.
    bool opening_ = true;
    bool askingAside_ = false;
    bool leaving_ = false;
};

}  // namespace velora
