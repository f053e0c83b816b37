#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Classes/gameui/hud/GivesWayToTheHud.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/story/guide/steps/PFShowDialog.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/VLFormBase.h"

namespace desktop::layout {

const Node* ownerOf(const Node* node) {
    if (const Node* window = windowOf(node)) {
        return window;
    }
    for (const Node* above = node; above; above = above->getParent()) {
        if (dynamic_cast<const ui::UESurfaceNode*>(above)) {
            return above->getParent() ? above->getParent() : above;
        }
    }
    return nullptr;
}

std::string nameOfControl(const Node& control) {
    const std::string name = "\"" + probe::nameOrClassOf(const_cast<Node*>(&control)) + "\"";
    const Node* owner = ownerOf(&control);
    return owner ? name + " of \"" + probe::nameOrClassOf(const_cast<Node*>(owner)) + "\"" : name;
}

/// Points spread evenly over the rectangle, enough to find a part of a button that stands out from under another.
std::vector<Point> pointsOver(const Rect& area) {
    constexpr int kAcross = 8;
    std::vector<Point> points;
    for (int column = 0; column < kAcross; ++column) {
        for (int row = 0; row < kAcross; ++row) {
            points.push_back({area.getMinX() + area.size.width * (static_cast<float>(column) + 0.5f) / kAcross,
                              area.getMinY() + area.size.height * (static_cast<float>(row) + 0.5f) / kAcross});
        }
    }
    return points;
}

/// A window on its way out, as one that shrinks into its button, takes no touch while it goes, and the player does not
/// tap what leaves: what it still draws hides nothing that his finger needs.
bool isLeaving(const Node* node) {
    for (; node; node = node->getParent()) {
        if (const auto* window = dynamic_cast<const velora::MenuController*>(node); window && window->isLeaving()) {
            return true;
        }
    }
    return false;
}

namespace {

/// A control under a picture of its own window is laid out so, as a button on its window's frame, or a tabbed
/// frame's parts under the page that it holds.
bool ofOneWindow(const Node* first, const Node* second) {
    const Node* one = ownerOf(first);
    const Node* other = ownerOf(second);
    return one == other || (one && other && (isWithin(one, other) || isWithin(other, one)));
}

/// The lesson's words that the node belongs to, or null.
const velora::PFShowDialog* wordsOf(const Node* node) {
    for (; node; node = node->getParent()) {
        if (const auto* words = dynamic_cast<const velora::PFShowDialog*>(node)) {
            return words;
        }
    }
    return nullptr;
}

std::string nameOfControlIn(const Cover& control) {
    return control.place == Place::Hud ? "the HUD's \"" + probe::nameOrClassOf(const_cast<Node*>(control.node)) + "\""
                                       : nameOfControl(*control.node);
}

}  // namespace

/// A control of one window drawn over a part of a control of another that shows beside it, as an NPC's close button
/// standing out of the words' sheet onto the top of the skill pad's fist: the player sees the fist there and taps it,
/// and the tap on the part that the close button covers closes the words. What the cover's own window hides about it,
/// as that sheet, hides the control there too, and counts as no part that shows.
void Check::compareTheControlsOverControls() {
    std::vector<const Cover*> over;
    for (const std::vector<Cover>* each : {&controls_, &tapButtons_}) {
        for (const Cover& control : *each) {
            over.push_back(&control);
        }
    }
    const auto pictures = std::array{&covers_, &pictures_, &hudPictures_};
    // A layer that only catches touches, as a modal window's root, draws nothing that the player would take for it.
    const auto drawn = [&](const Cover& cover) {
        return std::ranges::any_of(pictures, [&](const std::vector<Cover>* list) {
            return std::ranges::any_of(*list, [&](const Cover& picture) { return isWithin(picture.node, cover.node); });
        });
    };
    // A window, its layout's root or a frame that holds controls, as a window's body, is the window that the player
    // sees there, not a control over another.
    const auto holdsControls = [&](const Cover& cover) {
        return dynamic_cast<const ui::VLFormBase*>(cover.node) ||
               dynamic_cast<const ui::UESurfaceNode*>(cover.node->getParent()) ||
               std::ranges::any_of(over, [&](const Cover* other) {
                   return other->node != cover.node && isWithin(other->node, cover.node);
               });
    };
    for (const Cover& control : controls_) {
        for (const Cover* cover : over) {
            if (cover->order <= control.order || ofOneWindow(cover->node, control.node) ||
                isWithin(cover->node, control.node) || isWithin(control.node, cover->node) ||
                !overlaps(control.area, cover->area) || within(control.area, cover->area) || !drawn(*cover) ||
                holdsControls(*cover)) {
                continue;
            }
            // Whether the player sees the control at the point, or would but for the cover.
            const auto seen = [&](Point point) {
                return std::ranges::none_of(pictures, [&](const std::vector<Cover>* list) {
                    return std::ranges::any_of(*list, [&](const Cover& picture) {
                        return picture.order > control.order && picture.area.containsPoint(point) && !picture.overlay &&
                               !isWithin(picture.node, control.node) && !isWithin(picture.node, cover->node) &&
                               !ofOneWindow(picture.node, control.node);
                    });
                });
            };
            const std::vector<Point> under = pointsOver(common(control.area, cover->area));
            const std::vector<Point> all = pointsOver(control.area);
            // A cover over the larger part of the control, its middle among it, hides the control: the player sees a
            // strip of it beside the cover, as of a skill's button under the lesson's words but for its top, and taps
            // that strip, which the game leaves it. Only a control that shows mostly beside the cover is one that the
            // player would tap under it. The lesson's words hide by a rule of their own, which they are asked: a
            // control whose middle they cover is hidden, however much of it shows beside them, and one whose middle
            // shows takes its taps all over.
            const auto underTheCover =
                std::ranges::count_if(all, [&](Point point) { return cover->area.containsPoint(point); });
            const velora::PFShowDialog* words = wordsOf(cover->node);
            if (words ? words->hides(control.area) : 2 * static_cast<size_t>(underTheCover) >= all.size()) {
                continue;
            }
            // The player sees it beside the cover, and it takes his tap there: it is not one that a modal window
            // holds back whole.
            const bool showsBeside = std::ranges::any_of(all, [&](Point point) {
                return !cover->area.containsPoint(point) && seen(point) && !coverAt(control.node, point);
            });
            const bool takenThere = showsBeside && std::ranges::any_of(under, [&](Point point) {
                                        return seen(point) && coverAt(control.node, point) != nullptr;
                                    });
            if (takenThere) {
                fault(nameOfControlIn(*cover) + " is drawn over a part of " + nameOfControlIn(control) +
                      " that shows beside it, and takes the tap there");
            }
        }
    }
}

/// A window that leaves the HUD in view beside what it draws, as an NPC's words, gives the HUD a tap there only outside
/// the box around all that it draws: a part of it that stands out of its sheet, as a close button out of the sheet's
/// corner, makes that box a strip wider than the sheet, where a part of the HUD's button shows under no picture and
/// the tap on it goes to the window instead.
void Check::compareTheHudUnderWhatAWindowDoesNotDraw() {
    const auto pictures = std::array{&covers_, &pictures_, &hudPictures_};
    for (const Cover& control : controls_) {
        if (control.place != Place::Hud) {
            continue;
        }
        const auto shows = [&](Point point) {
            return std::ranges::none_of(pictures, [&](const std::vector<Cover>* list) {
                return std::ranges::any_of(*list, [&](const Cover& picture) {
                    return picture.order > control.order && picture.area.containsPoint(point) && !picture.overlay &&
                           !isWithin(picture.node, control.node) && !ofOneWindow(picture.node, control.node);
                });
            });
        };
        // A window that gives the HUD no tap anywhere now, as one that slides in, holds the HUD back whole.
        const auto givingWay = [&](const Node* node) {
            for (; node; node = node->getParent()) {
                if (const auto* window = dynamic_cast<const velora::GivesWayToTheHud*>(node)) {
                    return std::ranges::any_of(pointsOver(screen_), [&](Point at) { return window->givesWayAt(at); })
                               ? node
                               : nullptr;
                }
            }
            return static_cast<const Node*>(nullptr);
        };
        for (const Point point : pointsOver(control.area)) {
            const Node* cover = shows(point) ? coverAt(control.node, point) : nullptr;
            if (const Node* window = cover ? givingWay(cover) : nullptr) {
                fault("a part of " + nameOfControlIn(control) + " that shows beside what \"" +
                      probe::nameOrClassOf(const_cast<Node*>(window)) + "\" draws takes no tap: the window does");
                break;
            }
        }
    }
}

/// A control under a picture of another panel, window or notice, such as a battle map's panel over the hero's
/// portrait or a notice over a skill's button, is hidden from the player's eye, and must then be from his finger
/// too: where the game still hands a touch there to the control, a tap on what the player sees works what he cannot
/// see. What a touch there does not reach, as under a modal dialog or a part of a window that takes it, is not
/// named, nor a frame that holds controls, as a window's backdrop: the player needs what it holds. The overlay's
/// warning passes over whatever is there on purpose and gives way to the windows by its own rule.
void Check::compareWithTheControls() {
    for (const Cover& control : controls_) {
        const Point middle = control.area.center();
        const bool holdsControls = std::ranges::any_of(controls_, [&](const Cover& other) {
            return other.node != control.node && isWithin(other.node, control.node);
        });
        if (holdsControls || coverAt(control.node, middle)) {
            continue;
        }
        const auto over = std::ranges::find_if(covers_, [&](const Cover& cover) {
            return !cover.overlay && !isLeaving(cover.node) && cover.order > control.order &&
                   cover.area.containsPoint(middle) && !isWithin(cover.node, control.node) &&
                   !isWithin(control.node, cover.node) && !ofOneWindow(cover.node, control.node);
        });
        if (over == covers_.end()) {
            continue;
        }
        const Node* panel = ownerOf(over->node) ? ownerOf(over->node) : over->node;
        const std::string which = nameOfControlIn(control);
        fault("\"" + probe::nameOrClassOf(const_cast<Node*>(panel)) + "\" is drawn over " + which +
              ", which a touch there still reaches");
    }
}

}  // namespace desktop::layout
