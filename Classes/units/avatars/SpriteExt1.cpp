/*
 * Wraps one cell sprite as a layer that can be loaded, played, mirrored and hidden. loadAnimation
 * fetches the file and onInitRes builds the sprite, passes on the file's extra settings and tells
 * the listener the result. After that the owner chooses actions and steps frames, while visit
 * hands the alpha to the sprite and reports the file's use to the cache. The sprite is held
 * weakly, as the child list owns it, so playback methods check cell_ first.
 */
#include "Classes/units/avatars/SpriteExt1.h"

#include <cstdlib>

#include "Classes/units/avatars/AvatarListeners.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/base/FailureReport.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace velora {

namespace {
constexpr uint32_t kRenderLevel = 20;
constexpr const char* kScaleKey = "scale";
}  // namespace

SpriteExt1* SpriteExt1::create(const char* /*unused*/) {
    auto* layer = engine::create<SpriteExt1>();
    layer->setAnchorPoint({0, 0});
    return layer;
}

SpriteExt1* SpriteExt1::spriteWithNULL(LoadResutlListener* listener) {
    auto* layer = engine::create<SpriteExt1>();
    layer->setAnchorPoint({0, 1});
    layer->setLoadListener(listener);
    return layer;
}

void SpriteExt1::setLoadListener(LoadResutlListener* listener) {
    listener_ = listener;
}

void SpriteExt1::loadAnimation(const std::string& path, const std::string& name, bool /*async*/, bool isConst,
                               float memLv) {
    // Stored before the path check, so a repeated call for the same file can still change how the
    // cache treats it.
    isConst_ = isConst;
    memLv_ = memLv;
    // Only the path is compared. Showing another sprite of the same file takes a removeAnim first,
    // which clears path_.
    if (path == path_) {
        return;
    }
    removeAnim();
    path_ = path;
    name_ = name;
    onInitRes(MyResourceManager::getInstance()->addResource(path, false));
}

void SpriteExt1::onInitRes(vl::CellResource* resource) {
    if (!resource) {
        reportResult(false);
        return;
    }
    vl::CSpriteMeta* meta = resource->getSpriteMeta(name_);
    if (!meta) {
        // Put together before the listener is told, so the text still describes this load if the
        // callback starts another.
        const std::string missing = path_ + " " + name_;
        reportResult(false);
        engine::tellFailure(missing, "Not Find");
        return;
    }

    const auto cell = engine::makeRef<vl::CCellSprite>(meta);
    cell->mBlendMode = blend_;
    cell->mAlpha = alpha_;
    // Has to precede readExtensions, which writes the scale into cell_. The listener thus gets its
    // loadExt calls first and the final result last.
    setCellResoure(cell);
    if (const vl::SpriteSet* set = resource->getSetSprite(name_)) {
        readExtensions(*set);
    }
    resource_ = resource;
    meta->getVisibleBounds(0, 0, visibleBounds_);
    reportResult(true);
}

// Takes lines of the form key=value and skips those that do not split into exactly two pieces.
// "scale=1.5" sets the sprite's own scale to 1.5; other keys go to the listener, if there is one.
void SpriteExt1::readExtensions(const vl::SpriteSet& set) {
    for (const std::string& line : set.appendLines) {
        const std::vector<std::string> entry = vl::stringSplit(line, "=");
        if (entry.size() != 2) {
            continue;
        }
        if (entry[0] == kScaleKey) {
            if (cell_) {
                cell_->mScale = vl::stringToFloat(entry[1]);
            }
        } else if (listener_) {
            listener_->loadExt(identify_, entry[0], entry[1]);
        }
    }
}

void SpriteExt1::reportResult(bool ok) {
    if (listener_) {
        listener_->loadResutl(identify_, ok, 0);
    }
}

void SpriteExt1::removeAnim() {
    if (!cell_) {
        return;
    }
    removeChild(cell_, true);
    cell_.reset();
    resource_.reset();
    path_.clear();
}

void SpriteExt1::setCellResoure(vl::CCellSprite* cell) {
    // A strong reference for the length of the call: if the same sprite is passed in again,
    // removing it from the children could otherwise free it before it is added back.
    const engine::Ref<vl::CCellSprite> kept = cell;
    if (cell_) {
        removeChild(cell_, true);
    }
    cell_ = cell;
    if (cell) {
        cell->setPosition(0, 0);
        addChild(cell);
    }
}

vl::CSpriteMeta* SpriteExt1::getMeta() const {
    return cell_ ? cell_->getMeta() : nullptr;
}

// Action -5 plays animation 5 with a horizontal scale of -1, action 5 the same animation
// unmirrored.
bool SpriteExt1::setAction(int action, bool restart) {
    if (!cell_) {
        return false;
    }
    cell_->setScaleX(action < 0 ? -1.0f : 1.0f);
    cell_->setCurrentAnimate(std::abs(action));
    if (restart) {
        setCurrentFrame(0);
    }
    return true;
}

// Rebuilds the signed number: animation 5 at scale -1 gives -5. Animation 0 reads as 0 either way.
int SpriteExt1::getCurrentAction() const {
    return static_cast<int>(static_cast<float>(getCurrentAnimate()) * getNodeScaleX());
}

int SpriteExt1::getCurrentAnimate() const {
    return cell_ ? cell_->getCurrentAnimate() : 0;
}

int SpriteExt1::getCurentFrame() const {
    return cell_ ? cell_->getCurrentFrame() : 0;
}

int SpriteExt1::getMaxFrame() const {
    const vl::CSpriteMeta* meta = getMeta();
    return meta ? meta->getFrameCount(getCurrentAnimate()) : 0;
}

float SpriteExt1::getNodeScaleX() const {
    return cell_ ? cell_->getScaleX() : 1;
}

void SpriteExt1::setCurrentFrame(int frame) {
    if (cell_) {
        cell_->setCurrentFrame(cell_->getCurrentAnimate(), frame);
    }
}

void SpriteExt1::changeToNextFrame() {
    if (cell_) {
        cell_->nextFrame();
    }
}

void SpriteExt1::updateFrame(float /*unused*/) {
    if (cell_) {
        cell_->nextCycFrame();
    }
}

bool SpriteExt1::isEnd() {
    // A sprite that has been taken out of this layer from elsewhere is forgotten here, so this
    // query can turn the layer into an unloaded one, which counts as ended.
    if (cell_ && !findChildRecursion(cell_)) {
        cell_.reset();
    }
    return !cell_ || cell_->isEndFrame();
}

// A layer without frames for the action hides and keeps its old animation; it reappears at the
// next action it does have. With nothing loaded, visibility is left untouched.
void SpriteExt1::setActionAndFrame(int action, int frame, int /*unused*/) {
    const vl::CSpriteMeta* meta = getMeta();
    if (!meta) {
        return;
    }
    const bool hasAnimation = meta->getFrameCount(std::abs(action)) > 0;
    setCanVisible(hasAnimation);
    if (hasAnimation) {
        // The order matters: setAction goes back to frame 0, and setCurrentFrame applies to
        // whichever animation is current.
        setAction(action, true);
        setCurrentFrame(frame);
    }
}

// Both flags are kept apart so that neither side can undo the other: a layer its owner has hidden
// stays hidden when its animation turns up.
void SpriteExt1::setCanVisible(bool can) {
    canVisible_ = can;
    setVisible(canVisible_ && needVisible_);
}

void SpriteExt1::setNeedVisible(bool need) {
    needVisible_ = need;
    setVisible(canVisible_ && needVisible_);
}

void SpriteExt1::visit() {
    if (cell_) {
        // Copied at every visit, so setAlpha works before a load and also reaches a sprite given
        // through setCellResoure.
        cell_->mAlpha = alpha_;
    }
    VLNode::visit();
    // The cache hears of the file only when the layer is visited. resource_ is weak and is unset
    // for a sprite made elsewhere, hence the check.
    if (cell_ && resource_) {
        MyResourceManager* cache = MyResourceManager::getInstance();
        cache->setResourceInfo(resource_, isConst_, static_cast<uint32_t>(memLv_), kRenderLevel, false);
        cache->onRenderResource(resource_);
    }
}

void SpriteExt1::onExit() {
    unscheduleUpdate();
    VLNode::onExit();
}

}  // namespace velora
