#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "Classes/gameui/windows/ControlWalk.h"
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
    // The controls as the HUD's own walk tells them, which the game's notices and windows stand clear of: what shows
    // and takes a touch at its middle, but a frame that holds controls, and the joystick by its ring. Each is judged by
    // its box as the walk counts it (`velora::boxOfControl`) and where the scene drew it; one that draws nothing of its
    // own, as the skill pad's catchers of a thumb's miss, shows nothing that an edge could cut.
    const std::vector<velora::HudControl> controls = velora::controlsOfTheHud();
    // The HUD's pictures and words, each with the control that draws it, if any.
    std::unordered_map<const Node*, const velora::HudControl*> drawnBy;
    for (const std::vector<Cover>* each : {&covers_, &hudPictures_}) {
        for (const Cover& picture : *each) {
            if (picture.place == Place::Hud) {
                drawnBy.try_emplace(picture.node, velora::controlDrawing(*picture.node, picture.area, controls));
            }
        }
    }
    for (const Shown& text : shown_) {
        if (text.place == Place::Hud) {
            drawnBy.try_emplace(text.node, velora::controlDrawing(*text.node, text.ink, controls));
        }
    }
    struct Judged {
        const velora::HudControl* control;
        size_t order;
    };
    std::vector<Judged> hud;
    for (const velora::HudControl& control : controls) {
        const auto drawn = drawnAt_.find(control.node);
        if (drawn != drawnAt_.end() && !isGrowing(*control.node) &&
            std::ranges::any_of(drawnBy, [&](const auto& picture) { return picture.second == &control; })) {
            hud.push_back({&control, drawn->second});
        }
    }
    const auto pictures = std::array{&covers_, &pictures_, &hudPictures_};
    for (const auto& [control, order] : hud) {
        const Rect area = control->box;
        if (std::ranges::any_of(
                shades_, [&](const Cover& shade) { return shade.order > order && overlaps(shade.area, area); })) {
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
                    if (picture.order <= order || picture.overlay || !picture.area.containsPoint(point) ||
                        isWithin(picture.node, control->node)) {
                        continue;
                    }
                    if (picture.place == Place::Hud) {
                        // What the control draws itself, as the portrait's pictures beside its touch target, is the
                        // control.
                        if (const auto by = drawnBy.find(picture.node); by != drawnBy.end() && by->second == control) {
                            continue;
                        }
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
                  probe::nameOrClassOf(control->node) + "\": a part of it shows beside the window's edge");
        }
    }
}

}  // namespace desktop::layout
