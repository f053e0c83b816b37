#include "Classes/gameui/text/TextShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/social/RollingNotice.h"
#include "desktop/replay/layout/Frame.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"

namespace desktop::layout {

bool pagesWholeLines(const Node& text, const Rect& clip) {
    const auto* rich = dynamic_cast<const velora::TextShow*>(&text);
    const vl::TextLayer* layer = rich && isIn<velora::RollingNotice>(&text) ? rich->getLayer() : nullptr;
    if (!layer || layer->getLineCount() < 2) {
        return false;
    }
    const float width = rich->getContentSize().width;
    for (uint16_t index = 0; const vl::TextLayerLine* line = layer->getLine(index); ++index) {
        const Rect box =
            onScreen(*rich, {line->getAnchoredX(width, layer->getAnchor()), line->getY(), line->getW(), line->getH()});
        const Rect shown = common(box, clip);
        if (!isEmpty(shown) && !within(box, {clip.origin - Point(kSlack, kSlack),
                                             {clip.size.width + 2 * kSlack, clip.size.height + 2 * kSlack}})) {
            return false;
        }
    }
    return true;
}

/// The notice banner at the top is drawn over the world, the HUD and the windows alike, on a backing that lets what
/// lies beneath show through. A name of the world, but the hero's, that its backing cuts or covers has not given way
/// to it whole, as the world lets its names give way to a window; and what a window, a dialog or the HUD shows under
/// it, as a helper's portrait and name in a list, or a player's level and class, goes unread while it passes: the
/// banner leaves what the other notices leave (`whatANoticeLeaves`), or waits.
void Check::compareTheNoticeBanner() {
    const velora::User* hero = velora::User::getInstance();
    for (const Shown& notice : shown_) {
        if (!isIn<velora::RollingNotice>(notice.node) || isHidden(notice, false)) {
            continue;
        }
        const Rect area = areaOf(notice).first;
        for (const Shown& text : shown_) {
            const velora::Unit* unit = text.place == Place::World ? unitOf(text.node) : nullptr;
            if (text.place == Place::World && (unit || isPortalName(*text.node)) && !(hero && unit == hero) &&
                text.order < notice.order && overlaps(text.ink, area)) {
                fault("\"" + notice.text + "\" lies on \"" + text.text + "\"");
            }
        }
        for (const auto& [box, name] : whatANoticeLeaves(notice)) {
            if (overlaps(box, area)) {
                fault("\"" + notice.text + "\" lies on " + name);
            }
        }
    }
}

}  // namespace desktop::layout
