/*
 * Fetches the cards that can be melted, lets the player choose some of them, shows their yield and
 * cost, and sends the chosen ids to the manager. Requests go out with this page as the receiver
 * and come back to onReceived, which replaces `list_` and empties the selection. The picker is
 * given the address of `selection_`, so when it closes childRemoved has only to redraw the slots.
 * The selection holds raw pointers into the list, so the two have to be dropped together.
 */
#include "Classes/pets/PetSpriteMeltUI.h"

#include <algorithm>

#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetCardSelect.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chongwu/ui_chongwu_ronglian.gui.xml";
constexpr const char* kMeltAction = "melt";
constexpr const char* kEmptySlot = "ts";
constexpr int kTag = 303;
/// Melting a card above this level is asked first.
constexpr int kAskAboveLevel = 19;

}  // namespace

PetSpriteMeltUI* PetSpriteMeltUI::create() {
    return engine::initialised(new PetSpriteMeltUI, [](auto* screen) { return screen->init(); });
}

PetSpriteMeltUI::~PetSpriteMeltUI() {
    // Requests pass this page as the receiver, so it takes itself off the handler before a late
    // reply can reach a destroyed object.
    NewSendHandler::removeCallBack(this);
}

bool PetSpriteMeltUI::init() {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    setEnabled("totalcontainers", false);
    return true;
}

void PetSpriteMeltUI::onEnter() {
    MenuController::onEnter();
    if (pets::manager().isUpdateMeltListOnNodeEnter()) {
        // The pointers are cleared before the list they point into is let go, and the redraw
        // between the two shows five empty slots and zero totals.
        selection_.clear();
        updateSeletedUI(false);
        list_ = nullptr;
        pets::manager().getPetMeltList(this);
    }
}

std::vector<PetMeltInfo*> PetSpriteMeltUI::cardsOf(const PetMeltListMsg& list) const {
    std::vector<PetMeltInfo*> cards;
    for (size_t index = 0; index < list.getCards().size(); ++index) {
        cards.push_back(list.getCard(index));
    }
    return cards;
}

void PetSpriteMeltUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name == "ksrl") {
        // A card of level 19 melts at once, one of level 20 brings up the question; the answer
        // comes to messageAction, which goes on to doMelt.
        const bool ask =
            std::ranges::any_of(selection_, [](const PetMeltInfo* card) { return card->level > kAskAboveLevel; });
        if (ask) {
            confirm(pets::text("warning", "18"), kMeltAction, "cancel");
        } else {
            doMelt();
        }
    } else if (name == "ksxz") {
        quickMode_ = true;
        if (list_) {
            updateSeletedUI(true);
        } else {
            pets::manager().getPetMeltList(this);
        }
    } else if (name.starts_with(kEmptySlot) && dynamic_cast<ui::UEPButton*>(component)) {
        quickMode_ = false;
        if (list_) {
            showSelectUI(list_, true);
        } else {
            pets::manager().getPetMeltList(this);
        }
    }
}

void PetSpriteMeltUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kMeltAction) {
        doMelt();
    }
}

void PetSpriteMeltUI::doMelt() {
    std::vector<unsigned long long> ids;
    for (const PetMeltInfo* card : selection_) {
        ids.push_back(card->cardId);
    }
    pets::manager().meltPet(ids, this);
}

void PetSpriteMeltUI::showSelectUI(PetMeltListMsg* list, bool refill) {
    if (!list || !list->succeeded()) {
        return;
    }
    if (list->getCards().empty()) {
        pets::warnWith(*this, "17");
        return;
    }
    if (PetMeltSelectUI* screen = selectionScreen_) {
        screen->setVisible(true);
        if (refill) {
            screen->fillUIData(cardsOf(*list));
        }
        return;
    }
    if (PetMeltSelectUI* screen = PetMeltSelectUI::create(cardsOf(*list), &selection_, kSlots)) {
        selectionScreen_ = screen;
        addComponent(screen, false);
    }
}

void PetSpriteMeltUI::updateSeletedUI(bool quick) {
    if (quick) {
        if (!list_ || list_->getCards().empty()) {
            pets::warnWith(*this, "17");
            return;
        }
        std::vector<PetMeltInfo*> cards = cardsOf(*list_);
        // The smaller size is taken so that resize can only cut: seven cards become five, while
        // three stay three and are not padded with null pointers.
        cards.resize(std::min<size_t>(cards.size(), kSlots));
        selection_ = cards;
    }
    // Each redraw counts the selection from zero; going on from the old totals would add the same
    // cards twice.
    yieldTotal_ = 0;
    costTotal_ = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string placeholder = vl::stringFormat("ts{0%d}", slot);
        const std::string viewName = vl::stringFormat("fpk{0%d}", slot);
        // Slots count from 1 and the selection from 0: with two cards chosen, slots 1 and 2 show a
        // card and 3 to 5 their placeholder.
        const bool filled = static_cast<size_t>(slot) <= selection_.size();
        if (filled) {
            PetMeltInfo* card = selection_[static_cast<size_t>(slot - 1)];
            yieldTotal_ = vl::sumOfCounts(yieldTotal_, card->meltYield);
            costTotal_ = vl::sumOfCounts(costTotal_, card->meltCost);
            pets::manager().fillCard(getUEFileNode(viewName), card, false, 0, true);
        }
        setShown(viewName, filled);
        setShown(placeholder, !filled);
    }
    setText("jbs", Money{costTotal_});
    setText("jpsl", yieldTotal_);
}

void PetSpriteMeltUI::updateItem() {
    engine::Node* box = getUENode("jptp");
    if (!box || !list_) {
        return;
    }
    // A later list may name another product, so the old cell goes before the new one is added;
    // otherwise cells would pile up in the box.
    box->removeAllChildren();
    ItemShow* cell = ItemShow::createItemShow(-1, true, box->getContentSize());
    cell->updateItem(list_->productIcon, 0, static_cast<int8_t>(list_->productQuality));
    cell->setItemAction(static_cast<int>(list_->productId), this, "TagAction");
    box->addChild(cell);
}

void PetSpriteMeltUI::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    if (source) {
        addComponent(ItemDetail::create(new VipItemDetailNetMsg(source->getEventActionTag())), false);
    }
}

void PetSpriteMeltUI::onReceived(NormalNetMsg* message) {
    if (auto* list = message->as<PetMeltListMsg>()) {
        const bool hadList = list_ != nullptr;
        list_ = list;
        selection_.clear();
        // When no list was held, the reply fills the product cell and opens nothing, as with the
        // list that onEnter asks for.
        if (!hadList) {
            updateItem();
        } else if (quickMode_) {
            updateSeletedUI(true);
        } else {
            showSelectUI(list, true);
        }
    } else if (message->as<MeltPetMsg>()) {
        // The melted cards are still in the held list, so it is dropped, and the next touch on
        // quick select or an empty slot asks for a new one.
        list_ = nullptr;
        selection_.clear();
        updateSeletedUI(false);
    }
}

void PetSpriteMeltUI::childRemoved(ui::VLFormBase* form) {
    MenuController::childRemoved(form);
    if (dynamic_cast<PetMeltSelectUI*>(form)) {
        updateSeletedUI(false);
    }
}

}  // namespace velora
