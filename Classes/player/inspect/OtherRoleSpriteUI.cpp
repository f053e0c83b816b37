/*
 * Fills an inspect page with the pet of the player whose role id the page was given.
 * refreshUIData() sends the request, onReceived() stores the record of a good reply, and
 * updateUI() draws all parts from that record. The free functions take any set of named
 * components, so that showNameAndMarks() serves both the page and the card nested in it, each with
 * its own parts of the same names.
 */
#include "Classes/player/inspect/OtherRoleSpriteUI.h"

#include "Classes/gameui/util/UIUtils.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/inspect/OtherRoleMessages.h"
#include "Classes/player/inspect/Turntable.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chakan/ui_chakan_jl.gui.xml";
constexpr TextId kElementAttack{TextTable::Attribute, 111};
constexpr TextId kElementDefence{TextTable::Attribute, 112};
constexpr int kMarks = 4;

// The two rows count differently. Stars show up to and including their number, while quality marks
// show one fewer than the quality: 3 stars show xx1 to xx3, but quality 3 shows only x1 and x2,
// and quality 1 shows none. Values beyond kMarks add nothing.
void showNameAndMarks(const ui::NamedComponents& parts, const OtherRoleSpriteInfo& pet) {
    parts.setText("mz", pet.getSpriteName());
    for (int mark = 1; mark <= kMarks; ++mark) {
        parts.setShown(vl::stringFormat("xx{0%d}", mark), mark <= pet.getSpriteStarNum());
        parts.setShown(vl::stringFormat("x{0%d}", mark), mark < pet.getSpriteQuality());
    }
}

void showElement(const ui::NamedComponents& page, const OtherRoleSpriteInfo& pet) {
    const int element = pet.getSpriteEleType();
    const std::string& name = sheet::elementName(element);
    sheet::showElementIcon(page, "sx", element, true);
    sheet::showElementIcon(page, "sxkk1", element, true);
    page.setText("yssx1", name);
    // Element 0 means that the pet has none: its frames and both lines of text are hidden, and the
    // lines are not formatted below.
    for (const char* part : {"shk", "sxkk", "yskm", "yskm1"}) {
        page.setShown(part, element != 0);
    }
    if (element != 0) {
        page.setText("yskm", kElementAttack.format(name, pet.getSpriteEleAttack()));
        page.setText("yskm1", kElementDefence.format(name, pet.getSpriteEleDefence()));
    }
}

void showCard(const ui::NamedComponents& card, const OtherRoleSpriteInfo& pet) {
    if (ui::UEPCanvas* frame = card.getUECanvas("totalcontainers")) {
        // The picture follows the quality: quality 3 loads big_picture/cw/cwx_3.png.
        const std::string path = vl::stringFormat("big_picture/cw/cwx_{0%d}.png", int{pet.getSpriteQuality()});
        frame->setLayerRect(UIUtils::createLayerRectFromPath(path, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER));
    }
    sheet::showElementIcon(card, "sx", pet.getSpriteEleType());
    showNameAndMarks(card, pet);
    card.setText("zt", "");
    card.setText("dj", vl::stringFormat("Lv.{0%d}/{1%d}", pet.getSpriteCurrLevel(), pet.getSpriteMaxLevel()));
    if (engine::Node* portrait = card.getUENode("tx")) {
        ItemShow* cell = ItemShow::createItemShow(-1, false, portrait->getContentSize());
        cell->setIconPath("peticon");
        cell->updateItem(pet.getSpriteIconId(), 0, 0);
        // updateUI() runs again for each good reply, so the last icon must go first, or the cells
        // would pile up.
        portrait->removeAllChildren();
        portrait->addChild(cell);
    }
}

}  // namespace

bool OtherRoleSpriteUI::init(uint32_t roleId) {
    // Replies reach onReceived() only through this registration; the request itself waits for
    // refreshUIData().
    NewSendHandler::listenTo<OtherRoleSpriteNetMsg>(this);
    return loadPage(kLayout, roleId);
}

void OtherRoleSpriteUI::refreshUIData() {
    request(new OtherRoleSpriteNetMsg(roleId_));
}

void OtherRoleSpriteUI::onReceived(NormalNetMsg* message) {
    // A message of another type or a failed reply leaves the page and the stored record as they
    // were.
    if (const auto* reply = message->as<OtherRoleSpriteNetMsg>(); reply && reply->succeeded()) {
        setSpriteInfo(reply->getORSpriteInfo());
        updateUI();
    }
}

void OtherRoleSpriteUI::updateUI() {
    // There is no record before the first good reply, and the page then stays untouched.
    if (!spriteInfo_) {
        return;
    }
    const OtherRoleSpriteInfo& pet = *spriteInfo_;
    setDataShown(true);
    // The figure is created only for a layout that has this canvas, though it is placed on the
    // turntable and not in the canvas.
    if (getUECanvas("rw1")) {
        PetSprite* avatar = PetSprite::initPetSprite(pet.getSpriteIconId(), turntable::kFacing);
        turntable::show(*this, RoleShow::createRoleShowBySprite(avatar, true, true));
    }
    showNameAndMarks(*this, pet);
    setText("rolelevel1", pet.getSpriteCurrLevel());
    sheet::showPower(*this, pet.getSpritePower());
    showElement(*this, pet);
    if (const ui::UEPFileNode* card = getUEFileNode("1")) {
        showCard(*card, pet);
    }
}

}  // namespace velora
