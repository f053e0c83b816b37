/*
 * Animates the rows of a result list and adds spinning lights to a box. A caller can size the list
 * with `rowsThatFit`, start each row with `revealRow`, and cut the animation short with
 * `placeRow`. The last two compute the same final place, so they must be given the same index,
 * origin and row height.
 */
#include "Classes/guild/ResultKit.h"

#include <algorithm>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora::guild {
namespace {

namespace act = engine::act;

// Serves as both the delay per index and the length of a slide, so each row starts as the one
// before it arrives.
constexpr float kStepSeconds = 0.4f;
constexpr float kRise = 30;
constexpr const char* kLight = "ui_edit/res/big_picture/cw1.png";
constexpr float kTurnSeconds = 3;
constexpr float kHalfTurn = 180;
/// Where the canvas or its row cannot be measured.
constexpr int kRowsUnmeasured = 10;

}  // namespace

// With origin 100, height 40 and index 2, the row starts at 150, waits 0.8 seconds, and slides to
// 180, where `done` runs 1.2 seconds after the start.
void revealRow(engine::Node& row, int index, float originY, float rowHeight, std::function<void()> done) {
    row.setPositionY(originY + static_cast<float>(index) * rowHeight - kRise);
    row.setVisible(false);
    row.setTag(kFirstResultRowTag + index);
    if (auto* component = dynamic_cast<vl_uiedit::UEComponent*>(&row)) {
        component->setEnableTransForm(true);
    }
    engine::Node* shown = &row;
    std::vector<engine::Action*> steps = {act::delay(static_cast<float>(index) * kStepSeconds),
                                          act::call([shown] { shown->setVisible(true); }),
                                          act::moveBy(kStepSeconds, {0, kRise})};
    if (done) {
        steps.push_back(act::call(std::move(done)));
    }
    row.runAction(act::sequence(steps));
}

int rowsThatFit(const engine::Node* canvas, const engine::Node* row) {
    const float rowHeight = row ? row->getContentSize().height : 0;
    // Heights below 1 are turned away before the division, which a zero height would break.
    if (!canvas || rowHeight < 1) {
        return kRowsUnmeasured;
    }
    // A canvas 250 high with rows of 60 gives 4 + 1 = 5 rows.
    return std::max(1, static_cast<int>(canvas->getContentSize().height / rowHeight) + 1);
}

// Stopping the actions also drops a pending `done`, so a caller that relies on it must carry on by
// itself. The place is set absolutely, since the slide may have been cut at any point.
void placeRow(engine::Node& row, int index, float originY, float rowHeight) {
    row.stopAllActions();
    row.setVisible(true);
    row.setPositionY(originY + rowHeight * static_cast<float>(index));
}

void hearTouchesAnywhere(const ui::NamedComponents& window) {
    if (ui::UEPRoot* root = window.getUERoot("root")) {
        root->setEnable(true);
        root->setTouchCallBack(true);
    }
}

void addTurningLights(engine::Node* box, float scaleX, float scaleY) {
    if (!box) {
        return;
    }
    // Each light turns 180 degrees in 3 seconds, a full circle in 6, one each way.
    for (const float turn : {kHalfTurn, -kHalfTurn}) {
        if (engine::Sprite* light = ui::UIResourcesManage::create(kLight)) {
            light->setScaleX(scaleX);
            light->setScaleY(scaleY);
            light->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
            light->runAction(act::repeatForever(act::rotateBy(kTurnSeconds, turn)));
            box->addChild(light);
        }
    }
}

}  // namespace velora::guild
