#include "Classes/pets/PetSpriteFightUI.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/PetSpritePreviewUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

/// Nothing in the game opens the preview's evolve type: this opens it for the card that the altar shows.
engine::Node* createEvolveType() {
    auto* altar = dynamic_cast<velora::PetSpriteFightUI*>(
        velora::PetSpriteMange::getInstance()->getPetUI(velora::PetSpriteMange::kAltar));
    velora::PetCardDetailNetMsg* detail = altar ? altar->getSelectedDetail() : nullptr;
    return detail
               ? velora::PetSpritePreviewUI::create(&detail->getDetail(), velora::PetSpritePreviewUI::kEvolve, nullptr)
               : nullptr;
}

const NamedWindow kEvolveType("PetEvolveType", &createEvolveType);

}  // namespace
}  // namespace desktop
