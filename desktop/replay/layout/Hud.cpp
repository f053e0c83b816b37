#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

/// The world lies under the HUD: a text of the world drawn over one of its pictures is drawn in the wrong order, and
/// one that the HUD's picture lies on is half hidden, a name cut into pieces, where the world should have hidden it
/// whole until it is clear.
void Check::compareWithTheHud() {
    for (const Shown& text : shown_) {
        if (text.place != Place::World || isHidden(text, text.ink.center(), true, false)) {
            continue;
        }
        for (const std::vector<Cover>* pictures : {&covers_, &hudPictures_}) {
            for (const Cover& cover : *pictures) {
                if (cover.place != Place::Hud || !overlaps(text.ink, cover.area)) {
                    continue;
                }
                if (cover.order < text.order) {
                    fault("\"" + text.text + "\" is drawn over the HUD's " + nameOfCover(*cover.node));
                } else {
                    fault("the HUD's " + nameOfCover(*cover.node) + " covers \"" + text.text + "\"");
                }
            }
        }
    }
}

namespace {

/// Whether the text belongs to a panel of the layout that does not hold the button, as the blood stones' count beside
/// the icons, rather than to a group laid out with it, as a gift's count on its own icon.
bool isOfAnotherPanel(const Node& text, const Node& button) {
    const Node* part = &text;
    while (part->getParent() && !isWithin(&button, part->getParent())) {
        part = part->getParent();
    }
    return part != &text && part != boxOf(text);
}

}  // namespace

/// The HUD lays out a part for each kind of map in one layout, as the top icons with the blood stones of a guild raid:
/// a text of such a panel must leave the layout's buttons that the panel does not hold, where its words would run
/// across an icon as they grow, and where a tap on them works the icon. What another layout lays over the HUD's
/// controls is the rule of the controls'. Which texts are a panel's is told by where they lie in the layout, not by
/// what they are: a text that stands, alone or in its own box, in the group that holds the button is not named,
/// whatever of the button it reaches; one deeper in a part of that group, as a count on a badge of its own inside the
/// icon beside the button, is named as a panel's text is.
void Check::compareWithTheHudsButtons() {
    for (const Shown& text : shown_) {
        if (text.place != Place::Hud || isCaption(text.node) || isHidden(text)) {
            continue;
        }
        // A text that stops short of another's icon, but not by a clear gap, reads as one with it, as the timed
        // gift's word touched the icon under it.
        const Rect near(text.ink.getMinX() - kClearance, text.ink.getMinY() - kClearance,
                        text.ink.size.width + 2 * kClearance, text.ink.size.height + 2 * kClearance);
        for (const Cover& button : buttons_) {
            if (button.place != Place::Hud || layoutOf(button.node) != layoutOf(text.node) ||
                !isOfAnotherPanel(*text.node, *button.node)) {
                continue;
            }
            if (overlaps(text.ink, button.area)) {
                fault("\"" + text.text + "\" stands on the HUD's " + nameOfCover(*button.node));
            } else if (!isEmpty(common(near, button.area))) {
                fault("\"" + text.text + "\" touches the HUD's " + nameOfCover(*button.node));
            }
        }
    }
}

}  // namespace desktop::layout
