#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine
namespace ui {
class SimpleAnimat;
}
namespace vl {
class UICompoment;
}

namespace velora {
class TextShow;
class Unit;
}  // namespace velora

/// The labels, icons and animations that units wear.
namespace velora::decorations {

inline constexpr const char* kFont = "fonts/123.ttf";
/// Texts lie in front of the avatar.
inline constexpr int kTextZOrder = 100;

/// Undoes the map's scale, so that text keeps its size on the screen.
float textScale();
/// Red for an enemy, else green.
uint32_t sideColor(bool enemy);
/// Adds an upright, outlined label that stands on (0, `y`). The colour is 0xRRGGBB.
engine::Label* addLabel(engine::Node* unit, int tag, const std::string& text, uint32_t color, float y);
/// Adds an empty line of outlined rich text that hangs from its position.
TextShow* addRichLine(engine::Node* unit, int tag, int zOrder);
/// Where the letters of a label or a line of rich text lie on the screen, not the whole box that the line may have;
/// empty for any other node.
engine::Rect inkOnScreen(const engine::Node& text);
/// Where the node's whole box lies on the screen.
engine::Rect boxOnScreen(const engine::Node& node);
/// Where a line of rich text paints a backing of its own under its letters, as the band of the overlay's warning,
/// lies on the screen; empty where it paints none.
engine::Rect backingOnScreen(const engine::Node& text);
/// Where the picture that the node draws lies on the screen: an animation's in the frames of the one it plays, any
/// other node's whole box.
engine::Rect pictureOnScreen(const engine::Node& node);

/// What a unit wears over its head beside its lines of words, and which says nothing without them: an NPC's badge (his
/// foremost function, or where his quests stand, as "!"), a boss's health bar in a title's place, and the arrow over an
/// enemy player with the count of his kills. It is drawn with the words above the scene and goes with them where they
/// give way, and where it alone lies under a window, the HUD, a banner or another's name, it gives way alone. Every
/// such decoration is named here, so that the world's names and the layout check weigh the same ones.
bool standsWithTheNames(const engine::Node& node);
/// Whether the node draws a picture of its own: a sprite's texture, an animation, a widget's frame.
bool drawsAPicture(const engine::Node& node);
/// Calls `each` with each picture that one of them draws: itself, as the bar's frame or the count's plate, and its
/// children that show, as the bar's fill, the count's digits or the badge's round icon.
template <class Picture, class Each>
void forPicturesOf(Picture& beside, const Each& each) {
    if (drawsAPicture(beside)) {
        each(beside);
    }
    for (const engine::Ref<engine::Node>& child : beside.getChildren()) {
        if (child->isVisible()) {
            each(*child);
        }
    }
}
/// Where the figure of a player, helper, pet, monster or NPC lies on the screen: the box of the pictures of its layers
/// (body, head, what it holds and rides) in the animations that they play, without the effects that hang on them; empty
/// until a picture has loaded, and for any other unit, such as a skill's flash.
engine::Rect figureOnScreen(const Unit& unit);
/// Where the figure lies in the frame that it draws now: what covers a text at this moment, as a pet beside the hero
/// covers nothing of his name although its wings, in another frame, may reach over it.
engine::Rect figureNowOnScreen(const Unit& unit);
/// How much of the node is drawn, from 0 to 1: its displayed opacity, or less in the alpha of the widgets that hold it,
/// as the words of a banner whose body fades.
float drawnShare(const engine::Node& node);
/// Whether a picture's box hides letters of a text: lies across half of the text's height or more, over a letter's
/// width of it or more, wherever along it that is.
bool boxCovers(const engine::Rect& box, const engine::Rect& text);
/// Whether a picture's box covers any of the texts, as `boxCovers` says.
bool boxCoversAny(const engine::Rect& box, std::span<const engine::Rect> texts);
/// Whether the figure, as it is drawn now, covers any of the texts, as `boxCovers` says.
bool figureCovers(const Unit& figure, std::span<const engine::Rect> texts);

/// Whether a text counts as covered, as the player would have it: the answer changes only once the cover has stood, or
/// been gone, for `kHold` seconds more than the other, so that a figure whose wings beat across a name does not make
/// the name blink, and one that covers it more often than not hides it however often it steps off for a frame.
class HeldCover {
public:
    static constexpr float kHold = 0.3F;

    /// Takes whether the text is covered in this frame, `seconds` after the last, and answers whether it counts so.
    bool update(bool coveredNow, float seconds);
    bool covered() const { return covered_; }

private:
    bool covered_ = false;
    float changingFor_ = 0;
};
/// Whether the texts over each unit of the world count as covered by a figure drawn after them, or by the figure that
/// the player watches wherever it is drawn, each held as `HeldCover` holds one: the one rule for the texts over every
/// unit that carries a name, the hero's among them. A figure covers them where it draws in this frame, as
/// `figureCovers` says; the unit's own figure, and what it holds or rides, is drawn before them.
class FigureCovers {
public:
    /// A unit of the frame, at its place in the order in which the world is drawn.
    struct Drawn {
        const Unit* unit;
        size_t order;
    };

    /// Begins a frame in which the world draws these units, and notes where each of their figures draws in it.
    /// Another unit's texts drawn over the `watched` one's figure count as covered too: the player looks at his hero,
    /// and a townsman's name in front of him, across his legs, hides him as his figure in front would hide the name.
    void beginFrame(std::span<const Drawn> units, const Unit* watched);
    /// Whether a figure drawn at `figureOrder`, the watched one or not, weighs over the texts over a unit drawn at
    /// `order`: one drawn after them lies across them, and the watched hero wherever he is drawn, as his legs behind a
    /// townsman whose name stands on them. The names that the player needs more than the legs that they would lie
    /// on, an NPC's and that of the unit he aims at (`neededMore`), stay over him from in front as over any figure
    /// behind them: the one he stops by keeps his name and badge while he stands there. The layout check asks it too.
    static bool weighs(size_t figureOrder, bool watched, size_t order, bool neededMore);
    /// Whether the texts over `holder`, which is drawn at `order`, count as covered, `seconds` after the last frame;
    /// `neededMore` as `weighs` says. Asked once a frame of each unit whose texts show.
    bool update(const Unit& holder, size_t order, std::span<const engine::Rect> texts, float seconds,
                bool neededMore = false);
    /// As `update`, for the texts over `holder` where they would stand moved to a line of their own, as a name beside
    /// the hero lifted clear of his: the same figures weigh there as at their own place, each held on its own. Each of
    /// the lines that they may move to, counted by `line`, as the hero's over a name and under it, is held on its own
    /// too, so that lines weighed in turn in one frame keep their answers apart.
    bool updateMoved(const Unit& holder, size_t order, std::span<const engine::Rect> texts, float seconds,
                     bool neededMore = false, size_t line = 0);
    /// Ends the frame: what it knew of a unit that it was not asked about, as one gone or whose texts are hidden
    /// another way, is forgotten.
    void endFrame();

private:
    struct Figure {
        const Unit* unit;
        size_t order;
        engine::Rect area;
    };
    struct Held {
        engine::Weak<const Unit> holder;
        /// Which of the lines that its texts may move to, as `updateMoved` counts them: 0 where they stand, and for
        /// texts that have only one line to move to, as a lesser name lifted clear of the hero's.
        size_t line = 0;
        HeldCover cover;
    };
    /// Of the frame before, and of this one.
    struct Frames {
        std::vector<Held> before;
        std::vector<Held> now;
    };
    bool update(Frames& frames, const Unit& holder, size_t line, size_t order, std::span<const engine::Rect> texts,
                float seconds, bool neededMore) const;

    std::vector<Figure> figures_;
    const Unit* watched_ = nullptr;
    /// Where the texts stand, and where they would stand moved.
    Frames held_;
    Frames moved_;
};

/// Widens `area` to hold `part` too. An empty area holds nothing yet, and an empty part adds nothing.
void widen(engine::Rect& area, const engine::Rect& part);
/// Whether two texts on the screen lie on each other, more than their outlines meeting.
bool textsMeet(const engine::Rect& a, const engine::Rect& b);
/// Whether two names of the world, over two units, read as one: they lie on each other, or stand side by side on a line
/// that they share with less of a gap between them than the height of a line, about three spaces, as "Ann" beside
/// the hero's name read "Ann Arden", or stand one over the other, in a column that they share, with less of a gap
/// between them than half a line's height, as "Smith Brandt" just over the hero's name read as the hero's title.
bool namesRunTogether(const engine::Rect& a, const engine::Rect& b);
/// The least gap between two names one over the other, in a column that they share, that keeps them from reading as
/// one, as `namesRunTogether` weighs it: half the height of the lower line of the two.
float linesApart(const engine::Rect& a, const engine::Rect& b);
/// A picture of the game's atlas, at its own size.
vl::UICompoment* createAtlasIcon(const std::string& imageSet, int index);
/// Adds a playing animation of an editor file; null if it is missing.
ui::SimpleAnimat* addAnimation(engine::Node* parent, const std::string& path, const std::string& sprite, int zOrder);

}  // namespace velora::decorations
