#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace engine {
class Node;
}
namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

struct ArenaPlayerRow;

namespace arena {

constexpr TextId text(int id) {
    return {TextTable::Arena, id};
}

/// Minutes and seconds; the minutes wrap after 120.
std::string getTime(int seconds);
/// `getTime` of a wait that the server set, none below nought. A wait beyond what an int holds shows as the longest
/// the clock shows, "120:59", where held at the largest int it would wrap to a short one.
std::string getWaitTime(double seconds);
/// Hours, minutes and seconds, each of two digits at least.
std::string clock(uint32_t seconds);

/// The view of a scroll pane, or null.
vl::UIScrollView* scrollView(const ui::NamedComponents& layout, const std::string& pane);
/// The row template of a list, which `kept` holds from the first call on. Emptying the list takes the template out
/// with the rows when it lies inside; without `kept` a later reply would find no template and leave the old rows.
engine::Node* rowTemplate(const ui::NamedComponents& layout, engine::Ref<engine::Node>& kept, const std::string& name);
/// The rows of a list copied from its template, built only for the entries in view; the first lies at the template's
/// left and at `top`. The template is hidden.
std::unique_ptr<ui::RecycledRows> listRows(const MenuController& window, vl::UIScrollView* list, engine::Node& pattern,
                                           const std::string& row, float top,
                                           std::function<void(const ui::NamedComponents& row, int index)> fill);
/// Replaces what a box shows by a frame of the atlas's "game_1".
void showGrade(const ui::NamedComponents& layout, const std::string& box, uint32_t frame);
/// Lights the one grade mark "dw1" to "dw7" that belongs to the grade.
void showTier(const ui::NamedComponents& row, uint32_t tierId);
/// Writes the server's notice into the canvas "k1" of a panel, replacing the last one.
void showNotice(const ui::NamedComponents& panel, const std::string& notice);
/// Shows the arrow "jt1" while there is more above the view of a vertical list, and "jt2" while there is more below.
void showArrows(const ui::NamedComponents& layout, const vl::UIScrollView* view);
/// The larger picture of a profession and sex, turned for a window's y axis, in the middle of a box.
void addHead(engine::Node* box, int profession, int sex, int tag);
/// The same with the role's head picture, the one of the player's own portrait.
void addFace(engine::Node* box, int profession, int sex, int tag);

/// A battle map's panel outlives the game scene, held by the login until the world enters a map without one.
template <class Panel>
engine::Ref<Panel>& keptPanel(LoginStore slot) {
    return *LoginSession::hold<engine::Ref<Panel>>(slot, [] { return new engine::Ref<Panel>; });
}

}  // namespace arena

/// A window from which the player queues for a duel. While the server looks for an opponent a dialog counts the time
/// waited against the expected wait; the player may cancel, and when the server gives up a notice says so.
class ArenaQueueWindow : public MenuController, public PopUpContentChange, public PopUpTimeOverListener {
public:
    ArenaQueueWindow();

    bool popUpContentChange(float seconds, int id, std::string& content, std::string& okText) override;
    void timeOver(int id) override;
    /// The waiting dialog's OK button and its close button cancel.
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

protected:
    static constexpr const char* kCancelWait = "cancelWait";

    /// Sends a `new` request to queue, from a fresh start.
    void queueUp(NormalNetMsg* request);
    /// The server has put the player in the queue.
    void showWaiting(uint32_t averageWait, uint32_t remaining, int okIcon);
    /// The request that leaves the queue.
    virtual NormalNetMsg* quitRequest() const = 0;
    /// The OK picture of the notice that the server gave up; 0 keeps the caption.
    virtual int timeOverIcon() const { return kTimeOverIcon; }

    float waitElapsed_ = 0;
    uint32_t averageWait_ = 0;
    bool waitTimedOut_ = false;

private:
    friend class QueueAcceptances;
    static constexpr int kTimeOverIcon = 48;
};

/// The queue requests of the login: a queue has no undo, so the server's acceptance is never dropped. One that comes
/// after the player was told that none came is shown by the window that asked, the waiting dialog with its leave, and
/// one whose window has gone is taken back by leaving the queue.
///
/// A link that ends while a queue request is under way or the player waits in the queue leaves the client not knowing
/// whether the server still holds the player there, and nothing can ask it. The queue is then taken back: once the game
/// is entered on the new link, the leave goes out on it and the player is told, so that no fight comes that the player
/// does not know of; one tap queues again.
class QueueAcceptances : public NetMsgListener, public NetPackageListener {
public:
    static QueueAcceptances& instance();

    /// `request` has just been sent by `window`.
    void sent(NormalNetMsg* request, ArenaQueueWindow& window);

    void onReceived(NormalNetMsg* reply) override;
    /// The game is entered again.
    void onReceived(NetPackage* entered) override;

private:
    struct Asked {
        engine::Weak<NormalNetMsg> request;
        engine::Weak<ArenaQueueWindow> window;
        /// What leaves the queue, made as it was asked, for the window may have gone when the acceptance comes.
        engine::Ref<NormalNetMsg> leave;
        /// The link that it was written on.
        uint32_t link = 0;
        /// The window was told that no reply came, and hears it no more.
        bool lost = false;
    };

    QueueAcceptances();
    /// No reply is expected any more by the window that sent it.
    void lost(NormalNetMsg* request);

    std::vector<Asked> asked_;
    std::set<uint16_t> heard_;
    /// Hears each queue request go unanswered, whether its window still lives or not.
    UnansweredWatch watch_;
    /// The leave of the queue that the server accepted last, which the player may still wait in until matched.
    engine::Ref<NormalNetMsg> queued_;
};

}  // namespace velora
