/*
 * Builds the small pieces that pet screens place in their own nodes: rich text, an avatar on a
 * stand, turning lights and a dark veil, with shortcuts to the pet manager's texts and warnings.
 * The helpers hold no state of their own: texts, figures and lights become children of the node
 * passed in, and textIn finds its text again by tag. With a null holder or box, the text, stand
 * and light helpers do nothing.
 */
#include "Classes/pets/PetKit.h"

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/player/RoleShow.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora::pets {
namespace {

namespace act = engine::act;

constexpr const char* kLight = "ui_edit/res/big_picture/cw1.png";
// Each light makes a half turn in this time, so it moves 60 degrees a second.
constexpr float kTurnSeconds = 3;
constexpr float kHalfTurn = 180;
constexpr int kFontSize = 22;
constexpr int kMarkupTag = 4095;
constexpr int kAvatarFacing = 2;

}  // namespace

PetSpriteMange& manager() {
    return *PetSpriteMange::getInstance();
}

std::string text(const std::string& section, const std::string& key) {
    return PetSpriteMange::getInstance()->getText(section, key);
}

void warnWith(const engine::Node& window, const std::string& key) {
    warnAbout(window, text("warning", key));
}

TextShow* textIn(engine::Node* holder, int tag) {
    if (!holder) {
        return nullptr;
    }
    auto* shown = holder->getChildByTag<TextShow>(tag);
    if (!shown) {
        // The width is read once, when the text is made; later calls reuse the child as it is,
        // even if the holder has been resized.
        shown = TextShow::node(static_cast<int>(holder->getContentSize().width), 0, vl::COLOR_BLACK);
        shown->setFont(kFontSize, vl::Font().name);
        holder->addChild(shown, 0, tag);
    }
    shown->clearText();
    return shown;
}

void showMarkup(engine::Node* holder, const GameMarkup& markup) {
    if (TextShow* shown = textIn(holder, kMarkupTag)) {
        holder->setVisible(true);
        shown->setXMLText(markup);
    }
}

void showOnStand(engine::Node* box, uint16_t modelId) {
    auto* layer = box ? box->getChildByTag<SceneBuilderBaseLayer>(0) : nullptr;
    engine::Node* stand = layer ? layer->getNodeByKey("stand") : nullptr;
    if (!stand) {
        return;
    }
    // Emptied only once the stand is found, so a box without the layer keeps what it shows.
    stand->removeAllChildren();
    RoleShow* figure = RoleShow::createRoleShowBySprite(PetSprite::initPetSprite(modelId, kAvatarFacing), true, true);
    figure->setOpenDirTouch(true);
    figure->setScaleY(-1);
    stand->addChild(figure);
}

void addTurningLights(engine::Node* box) {
    if (!box) {
        return;
    }
    box->removeAllChildren();
    if (auto* component = dynamic_cast<vl::UICompoment*>(box)) {
        component->setLayerRect(nullptr);
    }
    // The same picture goes twice on the same centre, once for each direction. rotateBy is
    // relative, so each repeat goes on from the angle where the last one ended.
    for (const float turn : {kHalfTurn, -kHalfTurn}) {
        if (engine::Sprite* light = ui::UIResourcesManage::create(kLight)) {
            light->setScaleY(-1);
            light->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
            light->runAction(act::repeatForever(act::rotateBy(kTurnSeconds, turn)));
            box->addChild(light);
        }
    }
}

engine::Node* addDarkLayer(engine::Node* parent, int zOrder, int tag, unsigned char alpha) {
    return WindowShade::layUnder(*parent, alpha, zOrder, tag);
}

}  // namespace velora::pets
