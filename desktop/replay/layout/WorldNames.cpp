#include "Classes/player/hero/User.h"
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
