#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "desktop/replay/layout/Geometry.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class Label;
}

namespace vl {
class UIScrollView;
}

namespace velora {
class TextShow;
class Unit;
}  // namespace velora

namespace desktop {

struct Screenshot;
struct Seen;
struct TextLines;

namespace layout {

/// The pixels of the last frame drawn, where `keepFrameForLayout` kept them; else null.
const Screenshot* frameKept();

bool isWithin(const Node* node, const Node* ancestor);
/// Whether a list's bar along that way shows when the player drags it.
bool barShowsAlong(const vl::UIScrollView& list, bool vertical);

/// Whether the node, or one that holds it, is one of `Kinds`.
template <class... Kinds>
bool isIn(const Node* node) {
    for (; node; node = node->getParent()) {
        if ((dynamic_cast<const Kinds*>(node) || ...)) {
            return true;
        }
    }
    return false;
}

/// Whether the text is the notice banner's at the top, which shows a long notice a page of two lines at a time, and
/// its view cuts it only between its lines: the page shown reads as whole lines, and the next comes in turn.
bool pagesWholeLines(const Node& text, const Rect& clip);

bool isOverlay(const Node* node);
bool isNotice(const Node* node);
bool isGain(const Node* node);
bool isPowerChange(const Node* node);
bool isBanner(const Node* node);
bool isCaption(const Node* node);

/// Where the node stands in the game's scene: the world, the HUD, a window or the top layer.
enum class Place { World, Hud, Window, Top, Other };

Place placeOf(const Node* node);
const Node* windowOf(const Node* node);
const Node* layoutOf(const Node* node);
const Node* boxOf(const Node& node);
const velora::Unit* unitOf(const Node* node);
bool isPortalName(const Node& node);
std::string nameOfCover(const Node& node);
/// The window, or else the layout, that a part of the screen belongs to.
const Node* ownerOf(const Node* node);
/// A control of a window, by its name and its window's.
std::string nameOfControl(const Node& control);
/// Points spread evenly over the rectangle, enough to find a part of a button that stands out from under another.
std::vector<Point> pointsOver(const Rect& area);
/// Whether the node belongs to a window on its way out, which takes no touch while it goes.
bool isLeaving(const Node* node);

struct Shown {
    Node* node;
    std::string text;
    /// Where its letters are, not the whole box it may have.
    Rect ink;
    /// The window or dialog that it belongs to.
    const Node* window = nullptr;
    Place place = Place::Other;
    size_t order = 0;
    /// The overlay's warning, which is laid over whatever is there on purpose, on a backing of its own.
    bool overlay = false;
    /// A text over the hero or the unit he aims at, which the player is looking at: the HUD must not hide it.
    bool watched = false;
    /// The caption of a button or a tab, which the player must see to tap.
    bool caption = false;
};

struct Cover {
    Rect area;
    const Node* node;
    const Node* window;
    Place place;
    size_t order;
    /// The backing of the overlay's warning: what it covers counts as covered by the warning's text.
    bool overlay;
};

/// The figure of a unit in the world: the box of its body's picture, in all the frames of its animations and in the
/// frame that it draws now.
struct Figure {
    Rect area;
    Rect now;
    const velora::Unit* unit;
    size_t order;
};

/// From the next frame on, notes since when each figure drawn after a unit has stood over one of its texts.
void watchCovers();

/// One look at the scene as the last frame drew it: the walk through it reads what it shows (its texts, the pictures
/// and controls that they may lie under, the figures of the world), and each rule then compares what was read. Each
/// rule is a member defined in a file of its own, declared below and called from `compare`.
class Check {
public:
    Check();

    /// Where, in this frame, a figure drawn after a unit lies on one of its texts, as a figure covers a text: the world
    /// alone is looked at, and of its texts only those over its units.
    std::vector<std::pair<const Node*, const velora::Unit*>> coversOfNames(Node& world);

    std::vector<std::string> run();
    /// What `part` and all it holds show, read as `run` reads the whole scene, without comparing one part with another.
    Seen read(Node& part);

private:
    // Reading the frame: the walk is in Frame.cpp; `look` and its helpers, which find where each text's letters lie
    // and the faults of a text on its own as they read it, are in Texts.cpp.
    void walk(Node* node, std::optional<Rect> clip);
    void look(Node& node, const std::string& text, const std::optional<Rect>& clip);
    Rect lookAtLabel(engine::Label& label, const std::string& text);
    void lookAtLines(const TextLines& laid, const std::string& text);
    Rect lookAtRichText(velora::TextShow& rich, const std::string& text);

    // What the rules ask of what was read.
    bool isHidden(const Shown& text, Point point, bool byNotices = true, bool byTheHud = true) const;
    bool isHidden(const Shown& text, bool byNotices = true) const;
    bool isCaptioned(const Cover& button) const;
    std::pair<Rect, const Node*> areaOf(const Shown& text) const;
    bool isCoveredAt(const Cover& button, Point point) const;
    bool isCoveredByAWindow(const Cover& button) const;
    std::vector<std::pair<Rect, std::string>> whatANoticeLeaves(const Shown& notice) const;
    bool findsAPlaceClearFor(const Shown& notice, bool ofTheRibbons) const;
    bool liesWhereNoPlaceIsClear(const Shown& notice) const;
    std::vector<const Shown*> titles() const;
    std::vector<std::pair<const Shown*, const Figure*>> coversOfNames() const;
    std::optional<uint32_t> groundOf(const Shown& text) const;
    static bool weighs(const Figure& figure, size_t order, const velora::Unit* owner = nullptr);

    // The rules, in the order that `compare` runs them.
    void compare();
    void compareWithTheHud();
    void compareWithTheHudsButtons();
    void compareWithTheControls();
    void compareTheControlsOverControls();
    void compareTheHudUnderWhatAWindowDoesNotDraw();
    void compareTheHudCutByAWindow();
    void compareWithTheBars();
    void compareTheBarsWithWhatTheyHold();
    void compareWithTheFigures();
    void compareTheWorldsNames();
    void compareTheHerosName();
    void compareTheHerosPlace(const Node& name, const Figure& own);
    void compareTheBanner();
    void compareTheNoticeBanner();
    void compareWithTheirOwnPictures();
    void compareTheNoticesWithTheButtons();
    void compareWithTheButtonsBeneath();
    void compareTheNotices();
    void compareTheNoticesWithTheTitles();
    void compareTheCloseButtons();
    void compareTheEffects();
    void compareTheTexts();
    void compareTheWordsCutByAWindowInFront();
    void compareTheFiguresOfHits();
    void compareTheirReadability();

    void fault(std::string text);

    Rect screen_;
    /// Whether the check looks at what clipped each node as the last frame drew it, which the watch does not.
    bool clipsNoted_ = false;
    size_t order_ = 0;
    std::vector<Shown> shown_;
    /// The results that play over the whole screen, as "Quest complete": notices whose words are a picture. Each is
    /// named by its file, and its `ink` is where its pictures draw in this frame.
    std::vector<Shown> effects_;
    std::vector<Cover> covers_;
    /// The pictures that the HUD draws on no frame of a layout, as the joystick's ring, which the world lies under.
    std::vector<Cover> hudPictures_;
    std::vector<Figure> figures_;
    /// The frames of the stories' small worlds that show a map, each drawn over the game's world.
    std::vector<Cover> smallWorlds_;
    /// The objects of the scene, as trees and houses, each where the box of its picture lies.
    std::vector<Cover> scenery_;
    /// The numbers that float up out of a fight, which pass over every other text but must not lie on each other.
    std::vector<Shown> floating_;
    /// The buttons that take a touch, whose face may be a picture with no text of its own.
    std::vector<Cover> buttons_;
    /// The parts of the screen that a touch at their middle stops at, as buttons, the hero's portrait or a list's rows.
    std::vector<Cover> controls_;
    /// The pictures of the windows and dialogs that no layout's frame draws, as the sheet of a scene-builder file.
    std::vector<Cover> pictures_;
    /// The buttons of the scene-builder files, which take their touches themselves.
    std::vector<Cover> tapButtons_;
    /// The pictures that head a window in letters of their own, as a map's name.
    std::vector<Cover> headings_;
    /// The strips along a list's edge that its bar runs in while it shows, each drawn after all that the list holds:
    /// `node` is the list.
    std::vector<Cover> bars_;
    /// The dim layers that windows in front lay over the whole screen beneath themselves, which tell the player that
    /// what lies behind is not in play: a word behind one is not cut by the edge of a window drawn after it.
    std::vector<Cover> shades_;
    /// Where each node that the walk drew stands in the order drawn, for what another reading names, as the controls
    /// that the HUD's own walk tells.
    std::unordered_map<const Node*, size_t> drawnAt_;
    std::vector<std::string> faults_;
    /// Only the figures and the texts over them are looked at, as the watch between the checks does in every frame.
    bool namesOnly_ = false;
    /// The texts over the units that the watch has passed, each with where it was drawn, to be read once the figures
    /// drawn after it are known.
    struct Unread {
        Node* node;
        std::string text;
        std::optional<Rect> clip;
        size_t order;
    };
    std::vector<Unread> unread_;
};

}  // namespace layout
}  // namespace desktop
