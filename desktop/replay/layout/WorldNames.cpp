#include "Classes/player/hero/User.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "desktop/replay/layout/Frame.h"

namespace desktop::layout {

namespace {

/// Whether the world's text is drawn above the whole scene, with the words over what stands there, rather than with
/// what it stands over among the scene's objects.
bool isDrawnAboveTheScene(const Node& text) {
    const Node* holder = text.getParent();
    const Node* container = holder ? holder->getParent() : nullptr;
    return container && dynamic_cast<const velora::CCellWorldLayer*>(container->getParent()) &&
           velora::CCellWorldLayer::isDrawnAboveTheScene(text);
}

/// Calls `each` with where each picture of the badge of the NPC whose name `text` is lies on the screen, while it
/// shows.
template <class Each>
void forBadgeOf(const Shown& text, const Each& each) {
    const auto* npc = dynamic_cast<const velora::Npc*>(unitOf(text.node));
    const Node* badge =
        npc && text.node->getTag() == velora::Unit::kNameTag ? npc->getChildByTag(velora::Npc::kIconTag) : nullptr;
    if (!badge || !badge->isVisible()) {
        return;
    }
    for (const Node* picture : badge->getChildren()) {
        if (picture->isVisible()) {
            each(boundsOf(*picture));
        }
    }
}

}  // namespace

/// A name of the world, over a unit or a portal, gives way whole to what lies over a part of it, rather than show the
/// rest of its letters as another name: the edge of a window's or a dialog's picture, or of the overlay's line of
/// warning, and their words; the hero's own keep the rule that keeps them clear of other texts. Nor does an object of
/// the scene, a tree or a house, lie across a name: the names are drawn above the scene.
void Check::compareTheWorldsNames() {
    const velora::User* hero = velora::User::getInstance();
    for (const Shown& text : shown_) {
        const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
        if (text.place != Place::World || (!unit && !isPortalName(*text.node)) || (hero && unit == hero)) {
            continue;
        }
        for (const Cover& cover : covers_) {
            if ((cover.place == Place::Window || cover.place == Place::Top) && cover.order > text.order &&
                overlaps(text.ink, cover.area) && !within(text.ink, cover.area) &&
                velora::GameWorld::namesGiveWayTo(*cover.node, screen_)) {
                fault((cover.overlay ? "the overlay's line" : "the picture " + nameOfCover(*cover.node)) + " cuts \"" +
                      text.text + "\"");
            }
        }
        for (const Shown& words : shown_) {
            if ((words.place == Place::Window || words.place == Place::Top) && words.order > text.order &&
                overlaps(text.ink, words.ink) && !isHidden(words)) {
                fault("\"" + words.text + "\" lies on \"" + text.text + "\"");
            }
        }
        // His badge gives way alone where the screen's edge cuts it, as the world weighs a cut.
        forBadgeOf(text, [&](const Rect& badge) {
            if (velora::GameWorld::isCutByTheScreen(badge, screen_)) {
                fault("the screen's edge cuts the badge of \"" + text.text + "\"");
            }
        });
        // An NPC's badge is weighed with his name: where it shows on another's name, one of the two has not given way.
        for (const Shown& npc : shown_) {
            if (npc.place == Place::World && unitOf(npc.node) != unit) {
                forBadgeOf(npc, [&](const Rect& badge) {
                    if (overlaps(text.ink, badge)) {
                        fault("the badge of \"" + npc.text + "\" lies on \"" + text.text + "\"");
                    }
                });
            }
        }
        if (isDrawnAboveTheScene(*text.node)) {
            continue;
        }
        for (const Cover& object : scenery_) {
            if (object.order > text.order && overlaps(text.ink, object.area)) {
                fault("the scenery is drawn over \"" + text.text + "\"");
            }
        }
    }
}

}  // namespace desktop::layout
