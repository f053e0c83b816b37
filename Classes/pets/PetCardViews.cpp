/*
 * Fills card layouts with a pet card, an item, an experience card or one side of an evolution. The
 * parts of a layout are found by name under the node, then written, shown or hidden. Views are
 * used again for other cards, so the fill for a PetCardInfo also has to put back what another kind
 * of card left in the view. The melting card runs that fill first and then changes a few labels on
 * top of it. Both general fills share the helpers for name, stars, icon and background, and set
 * the background last.
 */
#include "Classes/items/ItemShow.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardRecords.h"
#include "Classes/player/RoleShow.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora {
namespace {

using vl::stringFormat;

constexpr const char* kLevelFormat = "Lv.{0%d}/{1%d}";
constexpr const char* kPetIcons = "peticon";
constexpr const char* kBody = "totalcontainers";
// This tag and the next name the child that setBackground takes out of the body; each of the two
// general fills passes its own.
constexpr int kCardBackgroundTag = 4095;
constexpr int kEvolveBackgroundTag = 4080;
constexpr int kSkillIconTag = -65535;
constexpr uint16_t kBackgroundClip = 8;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int kStarCount = 4;
constexpr int8_t kNoQuality = 0;
constexpr int kAvatarFacing = 2;

// Both tables are indexed with the `large` flag: false takes the first name, true the second.
const char* const kPetBackgrounds[2] = {"big_picture/cw/cwx_{0%d}.png", "big_picture/cw/cwd_{0%d}.png"};
const char* const kExperienceBackgrounds[2] = {"big_picture/cw/cwjyx_{0%d}.png", "big_picture/cw/cwjyd_{0%d}.png"};

// `colour` is a quality number that qualityColour turns into the ARGB value for both calls. The
// engine label inside may be absent; then setText alone gives the colour.
void writeName(const ui::NamedComponents& view, const std::string& label, const std::string& name, uint8_t colour) {
    const uint32_t argb = qualityColour(colour);
    view.setText(label, name, vl::Color::fromARGB(argb));
    if (ui::UEPLabel* found = view.getUELabel(label); found && found->getLabel()) {
        found->getLabel()->setColorCBG(argb, kBlack);
    }
}

/// `stars` filled stars over `quality - 1` slots.
void showStars(const ui::NamedComponents& view, int stars, int quality) {
    // With 2 stars and quality 4, "xx1" and "xx2" are shown over "x1" to "x3", while "xx3", "xx4"
    // and "x4" are hidden. Every part is set either way, so nothing stays from an earlier card,
    // and more than four stars show as four.
    for (int star = 1; star <= kStarCount; ++star) {
        view.setShown(stringFormat("xx{0%d}", star), star <= stars);
        view.setShown(stringFormat("x{0%d}", star), star < quality);
    }
}

// Star numbers start at 1, so neither comparison holds with zeros and all the parts are hidden.
void hideStars(const ui::NamedComponents& view) {
    showStars(view, 0, 0);
}

/// A cell without background in "tx", showing a pet icon.
void showPetIcon(const ui::NamedComponents& view, uint16_t modelId, int8_t quality) {
    engine::Node* holder = view.getUENode("tx");
    if (!holder) {
        return;
    }
    // A view filled a second time would otherwise pile one cell on another.
    holder->removeAllChildren();
    ItemShow* cell = ItemShow::createItemShow(-1, false, holder->getContentSize());
    cell->setIconPath(kPetIcons);
    cell->updateItem(modelId, 0, quality);
    holder->addChild(cell);
}

// The picture becomes the layer rect of the body itself, not a child, so filling again replaces
// it. A layout without the body is left alone.
void setBackground(const ui::NamedComponents& view, const std::string& picture, int oldTag) {
    ui::UEPCanvas* body = view.getUECanvas(kBody);
    if (!body) {
        return;
    }
    body->setEnableChildren(false);
    body->removeChildByTag(oldTag, true);
    body->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(
        picture, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, kBackgroundClip));
}

}  // namespace

// Handles three kinds: a pet card, an item, and whatever is neither, which is drawn as an
// experience card. `number` matters only for a pet card and `plusSign` only for an experience
// card. A null node or card changes nothing.
void PetSpriteMange::fillCard(ui::UEPFileNode* node, PetCardInfo* card, bool large, int number, bool plusSign) {
    if (!node || !card) {
        return;
    }
    const ui::Descendants view(node);
    // The lock and altar marks are hidden for an item even if its flags are set.
    view.setShown("gss", card->locked == 1 && !card->isItem());
    view.setShown("zt1", card->onAltar == 1 && !card->isItem());
    // A view filled before for another card, as a list's views are when it scrolls, shows nothing of that one.
    if (card->isPetCard()) {
        writeName(view, "mz", card->name, card->getQualityColor());
        view.setShown("mz", true);
        view.setText("mz1", "");
        view.setText("dj", stringFormat(kLevelFormat, card->level, card->levelCap));
        view.setShown("dj", true);
        view.setShown("zdl1", true);
        view.setText("zdl1", card->power);
        // 0 stands for no number: the label keeps its old text but is hidden below.
        if (number != 0) {
            view.setText("jl5", number);
        }
        view.setShown("jl5", number != 0);
        // A large pet card gets the figure in "cwxx" and hides "txk"; a small one gets an icon in
        // "tx" and shows it.
        if (large) {
            updatePetAvatar(node, card->modelId);
            view.setShown("txk", false);
        } else {
            showPetIcon(view, card->modelId, static_cast<int8_t>(card->quality));
            view.setShown("txk", true);
        }
        showStars(view, card->stars, card->quality);
        view.setShown("sx", true);
        fillElementImg(card->element, view.getUENode("sx"));
        view.setShown("jl6", false);
        view.setShown("shk", true);
        view.setShown("zdl", true);
    } else {
        view.setShown("jl6", true);
        view.setShown("txk", true);
        for (const char* name : {"dj", "zdl1", "shk", "zdl"}) {
            view.setShown(name, false);
        }
        view.setShown("sx", false);
        // An item may have hidden "mz" in this view, so it is shown again before the name is
        // placed.
        view.setShown("mz", true);
        // Not every layout has "mz1". An item takes it whenever it is there, an experience card
        // only when large; otherwise the name goes into "mz". The label that isn't used is hidden
        // or emptied, so that two names never stand together.
        const bool hasSecondName = view.getUELabel("mz1") != nullptr;
        if (card->isItem()) {
            view.setShown("jl5", false);
            view.setShown("jl6", false);
            if (hasSecondName) {
                view.setShown("mz1", true);
                view.setShown("mz", false);
            }
            // An item's own quality picks the colour here, where the other kinds go through
            // getQualityColor().
            writeName(view, hasSecondName ? "mz1" : "mz", card->name, card->quality);
        } else {
            if (hasSecondName && large) {
                writeName(view, "mz1", card->name, card->getQualityColor());
                view.setText("mz", "");
            } else {
                writeName(view, "mz", card->name, card->getQualityColor());
                view.setText("mz1", "");
            }
            // A power of 250 reads "+250" with the sign and "250" without.
            view.setText("jl5", stringFormat(plusSign ? "+{0%u}" : "{0%u}", card->power));
            view.setShown("jl5", true);
        }
        // An item's cell is made with a background and shows its count; an experience card gets
        // the plain pet icon without a quality.
        if (engine::Node* holder = view.getUENode("tx")) {
            if (card->isItem()) {
                holder->removeAllChildren();
                ItemShow* cell = ItemShow::createItemShow(-1, true);
                cell->updateItem(card->modelId, card->count, static_cast<int8_t>(card->quality));
                holder->addChild(cell);
            } else {
                showPetIcon(view, card->modelId, kNoQuality);
            }
        }
        // Takes away the figure that a large pet card may have left in this view.
        if (engine::Node* avatar = view.getUENode("cwxx")) {
            avatar->removeAllChildren();
        }
        hideStars(view);
    }
    // The fighting and new flags belong to the list's own card type, so for other cards "zt" and
    // "new" are not touched.
    if (auto* listed = dynamic_cast<PetCardListItem*>(card)) {
        updateFightState(node, listed->fighting, large);
        if (listed->expCard == 0) {
            visiableNewImg(node, listed->isNew == 1);
        }
    }
    // A quality colour of 0 counts as 1 for the picture. With colour 3, a small pet card takes
    // "cwx_3" and a small experience card "cwjyx_2", one lower; an item takes number 1 whatever
    // its quality.
    const int quality = card->getQualityColor() != 0 ? card->getQualityColor() : 1;
    std::string picture;
    if (card->isItem()) {
        picture = stringFormat(kExperienceBackgrounds[large], 1);
    } else if (card->expCard != 0) {
        picture = stringFormat(kExperienceBackgrounds[large], quality - 1);
    } else {
        picture = stringFormat(kPetBackgrounds[large], quality);
    }
    setBackground(view, picture, kCardBackgroundTag);
}

// A side carries no element, so the caller passes it. Unlike the fill above, this one doesn't
// reset the lock, altar, fight or new marks, and it uses the quality number unreduced for the
// experience pictures too.
void PetSpriteMange::fillCard(ui::UEPFileNode* node, PetEvolveInfo* side, unsigned char element, bool large,
                              bool experienceCard) {
    if (!node || !side) {
        return;
    }
    const ui::Descendants view(node);
    for (const char* name : {"jl6", "txk", "jl5"}) {
        view.setShown(name, false);
    }
    writeName(view, "mz", side->name, side->getQualityColor());
    view.setText("dj", stringFormat(kLevelFormat, side->level, side->levelCap));
    view.setText("zdl1", side->power);
    if (large) {
        updatePetAvatar(node, side->modelId);
    } else {
        showPetIcon(view, side->modelId, kNoQuality);
    }
    showStars(view, side->stars, side->quality);
    fillElementImg(element, view.getUENode("sx"));
    const int quality = side->getQualityColor() != 0 ? side->getQualityColor() : 1;
    setBackground(view, stringFormat((experienceCard ? kExperienceBackgrounds : kPetBackgrounds)[large], quality),
                  kEvolveBackgroundTag);
}

void PetSpriteMange::fillPetMeltCard(ui::UEPFileNode* node, PetMeltInfo* card) {
    if (!node || !card) {
        return;
    }
    // Has to run first: it writes or hides "jl5" according to the kind of card, and the lines
    // below then put the melt yield there and show it for every kind.
    fillCard(node, card, false, 0, false);
    const ui::Descendants view(node);
    view.setText("jl5", card->meltYield);
    view.setShown("jl5", true);
    view.setShown("jl3", false);
    view.setShown("jl4", true);
}

// Replaces the figure in "cwxx". Returns null, with nothing created, when the layout has no such
// part.
RoleShow* PetSpriteMange::updatePetAvatar(ui::UEPFileNode* node, int modelId) {
    engine::Node* holder = ui::Descendants(node).getUENode("cwxx");
    if (!holder) {
        return nullptr;
    }
    holder->removeAllChildren();
    return createPetAvatar(static_cast<unsigned short>(modelId), holder);
}

// Only adds: a caller that fills the same parent again must empty it first, as updatePetAvatar
// does. The figure takes the parent's size and sits at its middle, so in a parent of 200 by 100 it
// stands at (100, 50).
RoleShow* PetSpriteMange::createPetAvatar(unsigned short modelId, engine::Node* parent) {
    if (!parent) {
        return nullptr;
    }
    RoleShow* figure = RoleShow::createRoleShowBySprite(PetSprite::initPetSprite(modelId, kAvatarFacing), true, true);
    figure->setAnchorPoint({0.5f, 0.5f});
    figure->setContentSize(parent->getContentSize());
    figure->setOpenDirTouch(true);
    figure->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    parent->addChild(figure);
    return figure;
}

engine::Sprite* PetSpriteMange::createSkillIcon(unsigned short iconId, engine::Node* parent, bool grey) {
    if (!parent) {
        return nullptr;
    }
    // The old icon goes before the new picture is loaded, so when loading fails the parent is left
    // without an icon rather than with a wrong one.
    parent->removeChildByTag(kSkillIconTag, true);
    engine::Sprite* icon =
        ui::UIResourcesManage::create(stringFormat(grey ? "skillIconGray/{0%d}.png" : "skillicon/{0%d}.png", iconId));
    if (!icon) {
        return nullptr;
    }
    // Flips the icon top to bottom. The anchor in the middle keeps it in place while it is
    // flipped.
    icon->setScaleY(-1);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    // Must be the tag that is removed above, or icons would pile up with each call.
    parent->addChild(icon, 0, kSkillIconTag);
    return icon;
}

// An element without a picture in the table leaves the component's present frame as it is.
void PetSpriteMange::fillElementImg(unsigned char element, vl::UICompoment* component) {
    const auto image = elementImages_.find(element);
    if (!component || image == elementImages_.end() || !image->second) {
        return;
    }
    auto frame = std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER);
    frame->setImage(vl::IImage::wrap(image->second->getTexture2D()));  // the manager keeps the picture
    frame->setFillColor(vl::COLOR_NULL);
    frame->setBorderColor(vl::COLOR_NULL);
    component->setLayerRect(std::move(frame));
}

// The unnamed last parameter has no effect: large and small cards show the same mark.
void PetSpriteMange::updateFightState(ui::UEPFileNode* node, unsigned char fightFlag, bool) {
    ui::Descendants(node).setShown("zt", fightFlag != 0);
}

void PetSpriteMange::visiableNewImg(ui::UEPFileNode* node, bool visible) {
    ui::Descendants(node).setShown("new", visible);
}

}  // namespace velora
