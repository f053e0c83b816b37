#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "desktop/probe/Probe.h"

namespace desktop::layout {

/// A control of the HUD, as a button, an icon, the portrait or a bar, whose picture a window's edge runs across: part
/// of it shows and part is hidden, whatever the window does with the touches. Where the window leaves the HUD its taps,
/// the player taps the half that he sees, and where it takes them he still reads a button cut in two, as "Stamina" in
/// the picture of its icon, with no shade to tell him that it is out of play. A window stands clear of the HUD, or
/// covers a control whole; a shade over the control, laid by that window or one in front, says that the HUD is out of
/// play. What is judged is what the scene draws: the pictures of the windows and dialogs, where they show, in the order
/// that they are drawn, and the box of the control as the game itself counts it.
void Check::compareTheHudCutByAWindow() {
    const auto holdsControls = [&](const Cover& control) {
        return std::ranges::any_of(controls_, [&](const Cover& other) {
            return other.place == Place::Hud && other.node != control.node && isWithin(other.node, control.node);
        });
    };
    // The controls that a touch stops at and the buttons that are enabled, each once: a frame that holds controls is
    // the panel they stand on, not one of them.
    std::vector<const Cover*> hud;
    for (const std::vector<Cover>* each : {&controls_, &buttons_}) {
        for (const Cover& control : *each) {
            if (control.place == Place::Hud && !holdsControls(control) && !isGrowing(*control.node) &&
                std::ranges::none_of(hud, [&](const Cover* seen) { return seen->node == control.node; })) {
                hud.push_back(&control);
            }
        }
    }
    const auto pictures = std::array{&covers_, &pictures_, &hudPictures_};
    for (const Cover* control : hud) {
        // Its box as the game's notices and windows leave it (`velora::boxOfControl`): the picture of its face with
        // the words on it.
        const Rect area = control->area;
        if (std::ranges::any_of(shades_, [&](const Cover& shade) {
                return shade.order > control->order && overlaps(shade.area, area);
            })) {
            continue;
        }
        // Each point of the control: the window whose picture lies there in front, or none where it shows. Of each
        // window, what its pictures in front hide of the control, as one box.
        std::map<const Node*, Rect> cutting;
        bool shows = false;
        for (const Point point : pointsOver(area)) {
            const Cover* front = nullptr;
            bool hiddenByTheHud = false;
            for (const std::vector<Cover>* list : pictures) {
                for (const Cover& picture : *list) {
                    if (picture.order <= control->order || picture.overlay || !picture.area.containsPoint(point) ||
                        isWithin(picture.node, control->node)) {
                        continue;
                    }
                    if (picture.place == Place::Hud) {
                        hiddenByTheHud = true;
                    } else if ((picture.place == Place::Window || picture.place == Place::Top) && picture.window &&
                               !isNotice(picture.node) && !isLeaving(picture.node) && !isGrowing(*picture.node) &&
                               (!front || picture.order > front->order)) {
                        front = &picture;
                    }
                }
            }
            if (front) {
                const Rect under = common(area, front->area);
                const auto [at, first] = cutting.try_emplace(front->window, under);
                if (!first) {
                    at->second = at->second.unionWith(under);
                }
            } else if (!hiddenByTheHud) {
                shows = true;
            }
        }
        if (!shows) {
            continue;
        }
        for (const auto& [window, under] : cutting) {
            // An edge that only grazes the control, by the slack of rounding and outlines, cuts nothing.
            if (under.size.width <= kSlack || under.size.height <= kSlack) {
                continue;
            }
            fault("\"" + probe::nameOrClassOf(const_cast<Node*>(window)) + "\" cuts the HUD's \"" +
                  probe::nameOrClassOf(const_cast<Node*>(control->node)) +
                  "\": a part of it shows beside the window's edge");
        }
    }
}

}  // namespace desktop::layout
