#include "Classes/gameui/hud/EffectManage.h"

#include <algorithm>
#include <cmath>

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/units/Decorations.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIComponent.h"

namespace velora {
namespace {

namespace act = engine::act;

const std::map<uint8_t, const char*> kFiles = {
    {kEffectWin, "Win.ccbi"},
    {kEffectLose, "Lose.ccbi"},
    {kEffectMissionAccept, "QusetA.ccbi"},
    {kEffectMissionComplete, "complete.ccbi"},
    {kEffectStrengthenComplete, "qianghuawin.ccbi"},
    {kEffectStrengthenFailed, "qianghualose.ccbi"},
};

constexpr int kSunshineTag = 533;

/// Adds where the pictures under `node` that draw in this frame lie on the screen to `box`.
void addPictures(const engine::Node& node, engine::Rect& box) {
    const auto* colour = dynamic_cast<const engine::Colorable*>(&node);
    if (!node.isVisible() || (colour && colour->getDisplayedOpacity() == 0)) {
        return;
    }
    if (const auto* picture = dynamic_cast<const engine::Sprite*>(&node); picture && picture->getTexture()) {
        const engine::Rect drawn = decorations::boxOnScreen(node);
        if (drawn.size.width > 0 && drawn.size.height > 0) {
            box = box.size.width > 0 ? box.unionWith(drawn) : drawn;
        }
    }
    for (const engine::Node* child : node.getChildren()) {
        addPictures(*child, box);
    }
}

/// Adds where the pictures under `node` lie on the screen at their full size to `box`: a result grows into that place
/// and shrinks out of it, by its pictures' own scale.
void addPicturesAtRest(const engine::Node& node, engine::Rect& box) {
    if (!node.isVisible()) {
        return;
    }
    const auto* picture = dynamic_cast<const engine::Sprite*>(&node);
    if (const engine::Node* parent = node.getParent(); picture && picture->getTexture() && parent) {
        const engine::Size size = node.getContentSize();
        const engine::Point low = node.getPosition() - engine::Point(node.getAnchorPoint().x * size.width,
                                                                     node.getAnchorPoint().y * size.height);
        const engine::Point one = parent->convertToWorldSpace(low);
        const engine::Point other = parent->convertToWorldSpace(low + engine::Point(size.width, size.height));
        const engine::Rect drawn(std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x),
                                 std::abs(other.y - one.y));
        if (drawn.size.width > 0 && drawn.size.height > 0) {
            box = box.size.width > 0 ? box.unionWith(drawn) : drawn;
        }
    }
    for (const engine::Node* child : node.getChildren()) {
        addPicturesAtRest(*child, box);
    }
}

bool isStrengthening(int type) {
    return type == kEffectStrengthenComplete || type == kEffectStrengthenFailed;
}

}  // namespace

PlayEffectData::PlayEffectData(uint8_t type, int value) : type_(type), value_(value) {
    if (const auto file = kFiles.find(type); file != kFiles.end() && SceneBuilderBaseLayer::loadFile(file->second)) {
        m_pAnimationManager->setCompletionCallback([this] { ccbNodeCallback(); });
    }
}

const char* PlayEffectData::getFileName() const {
    const auto file = kFiles.find(type_);
    return file != kFiles.end() ? file->second : "";
}

void PlayEffectData::playEffect(Node* parent, int value) {
    Node* root = getloadFileNode();
    if (!root) {
        playeEffectOver();
        return;
    }
    if (value == 0) {
        root->setAnchorPoint({0, 1});
        root->setScaleY(-1);
    }
    const engine::Point margin = ui::UEEditDecode::getRealUsedScreenSize().center() - root->getContentSize().center();
    const bool fromScreenEdge = parent->getPositionX() == ui::UEEditDecode::getRealZeroPositon().x;
    root->setPosition(fromScreenEdge ? margin.x : 0, margin.y);
    parent->addChild(this);
}

void PlayEffectData::finish(PlayEffectData* reported) {
    const engine::KeepAlive held(this);
    removeFromParent();
    if (m_pAnimationManager) {
        m_pAnimationManager->setCompletionCallback(nullptr);
    }
    if (listener_) {
        listener_->PlayEffectFinish(reported);
    }
}

EffectManage* EffectManage::createEffectManage(const engine::Size& size) {
    auto* manager = engine::create<EffectManage>();
    manager->setScaleY(-1);
    manager->setContentSize(size);
    manager->setAnchorPoint({0, 1});
    manager->setPositionY(-size.height);
    return manager;
}

void EffectManage::addEffect(int type, int value) {
    if (type == kEffectSkillLevelUp || type == kEffectLegionContribute) {
        playSkillLevelUpAnim(type);
        return;
    }
    cover(type);
    queue_.emplace_back(PlayEffectData::create(static_cast<uint8_t>(type), value));
    doNextEffect(value);
}

void EffectManage::doNextEffect(int value) {
    if (!queue_.empty() && !std::exchange(playing_, true)) {
        queue_.front()->setListener(this);
        queue_.front()->playEffect(this, value);
    }
}

void EffectManage::cover(int type) {
    if (isStrengthening(type) && !queue_.empty() && isStrengthening(queue_.front()->getEffectType())) {
        queue_.front()->playeEffectOver();
    }
}

void EffectManage::PlayEffectFinish(PlayEffectData* effect) {
    if (!effect) {
        eventResh(1);
    } else if (std::erase_if(queue_, [effect](const auto& queued) { return queued.get() == effect; }) > 0) {
        playing_ = false;
        doNextEffect(0);
    }
}

std::vector<engine::Rect> EffectManage::shownOnScreen() const {
    std::vector<engine::Rect> shown;
    for (const engine::Node* child : getChildren()) {
        engine::Rect box;
        if (child->getTag() == kSunshineTag) {
            // Its burst and caption are an animation and a frame of an atlas, not pictures: it lies where its box does.
            const auto* colour = dynamic_cast<const engine::Colorable*>(child);
            if (child->isVisible() && !(colour && colour->getDisplayedOpacity() == 0)) {
                box = screenBoxOf(*child);
            }
        } else {
            addPictures(*child, box);
        }
        if (box.size.width > 0 && box.size.height > 0) {
            shown.push_back(box);
        }
    }
    return shown;
}

void EffectManage::onEnter() {
    Layer::onEnter();
    schedule(&EffectManage::keepClear);
}

void EffectManage::keepClear() {
    PlayEffectData* effect = nullptr;
    for (engine::Node* child : getChildren()) {
        effect = effect ? effect : dynamic_cast<PlayEffectData*>(child);
    }
    engine::Node* root = effect ? effect->getloadFileNode() : nullptr;
    engine::Node* sunshine = getChildByTag(kSunshineTag);
    if (!root && !sunshine) {
        return;
    }
    // A result passes over the windows and the HUD as the other notices do: it keeps clear of what the windows show,
    // as the words of a task that the hand-in offers next, of the controls on the screen, as the tracker's arrow, and
    // of the HUD's texts, as the hero's hit points, where it grows and at its full size. Where no place is clear, it
    // waits unseen, its time standing still, and plays once there is one: it hides nothing that the player needs, and
    // tells him of the result all the same. This leaves the middle of the screen, where the queue sets a result at
    // once, because there it covered the dialog's words.
    Kept taken = whatTheScreenShows(this);
    engine::Rect area;
    if (root) {
        effect->setPosition(0, 0);
        addPicturesAtRest(*root, area);
        addPictures(*root, area);
    }
    if (area.size.width > 0 && area.size.height > 0) {
        engine::Node* place = engine::create<engine::Node>();
        place->setPosition(area.origin);
        place->setContentSize(area.size);
        const bool held = !moveClearOf(*effect, *place, taken);
        effect->setVisible(!held);
        held ? root->pauseTimersAndActions() : root->resumeTimersAndActions();
        engine::Rect shown;
        addPicturesAtRest(*root, shown);
        addPictures(*root, shown);
        if (!held && shown.size.width > 0 && shown.size.height > 0) {
            taken.words.push_back(shown);
        }
    }
    if (sunshine) {
        // The sunshine of a level-up plays beside the queue and passes over the screen as a result does: it gives way
        // to the same and to the result that plays with it, by its box at its full size, and waits unseen where no
        // place is clear. This leaves the place above the middle where it is set, where it lay on what a window says.
        sunshine->setPosition(sunshineHome_);
        const float scale = sunshine->getScale();
        sunshine->setScale(1);
        engine::Node* place = engine::create<engine::Node>();
        const engine::Rect full = screenBoxOf(*sunshine);
        place->setPosition(full.origin);
        place->setContentSize(full.size);
        sunshine->setScale(scale);
        const bool held = !moveClearOf(*sunshine, *place, taken);
        sunshine->setVisible(!held);
        held ? sunshine->pauseTimersAndActions() : sunshine->resumeTimersAndActions();
    }
}

void EffectManage::playSkillLevelUpAnim(int type) {
    removeChildByTag(kSunshineTag);
    Node* sunshine = hud::createLoop("vista2d/effect/effect_sunshine/output/effect.xml.bin", "sunshine");
    if (!sunshine) {
        return;
    }
    auto* box = engine::make<ui::UEPImageBox>();
    box->setEnableTransForm(true);
    box->setSupportNativeAlpha(true);
    box->setSize(268, 195);
    hud::addCentred(box, sunshine);
    hud::addCentred(box, atlas::picture("zi_1", type == kEffectLegionContribute ? 91 : 92));

    hud::addCentred(this, box, 100, kSunshineTag);
    box->setPositionY(box->getPositionY() - 100);
    sunshineHome_ = box->getPosition();
    box->setScale(0);
    box->runAction(act::sequence(act::scaleTo(0.3f, 1), act::delay(1), act::fadeOut(0.5f), act::removeSelf()));
}

}  // namespace velora
