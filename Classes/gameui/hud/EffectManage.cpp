#include "Classes/gameui/hud/EffectManage.h"

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/GameAtlas.h"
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
        addPictures(*child, box);
        if (box.size.width > 0 && box.size.height > 0) {
            shown.push_back(box);
        }
    }
    return shown;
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
    box->setScale(0);
    box->runAction(act::sequence(act::scaleTo(0.3f, 1), act::delay(1), act::fadeOut(0.5f), act::removeSelf()));
}

}  // namespace velora
