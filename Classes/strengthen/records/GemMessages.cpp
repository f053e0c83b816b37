/*
 * Turns the bodies of the gem messages into recipes, holes and colour tables, and writes the
 * requests that set or remove a gem. Values carry no names in the package, so the order of the
 * calls is the format and must match the server's.
 */
#include "Classes/strengthen/records/GemMessages.h"

namespace velora {

void GemItem::read(NetPackage* package) {
    sourceTemplateId = package->popU32();
    productTemplateId = package->popU32();
    productIcon = package->popU32();
    productName = package->popString();
    productQuality = package->popAnByte();
    cost.read(package);
}

void GemHole::read(NetPackage* package) {
    index = package->popAnByte();
    colour = package->popAnByte();
    gemTemplateId = package->popU32();
}

// The first recipe for a source gem wins; a later duplicate is read in full, to keep the position
// right, and then dropped.
void StrengGemCompConfigNetMsg::read(NetPackage* package) {
    for (auto left = package->popCount<uint32_t>(); left > 0; --left) {
        GemItem recipe;
        recipe.read(package);
        recipes_.try_emplace(recipe.sourceTemplateId, recipe);
    }
}

// The pointer leads into this message's map, so it must not outlive the message.
const GemItem* StrengGemCompConfigNetMsg::findGemCompInfo(uint32_t templateId) const {
    const auto recipe = recipes_.find(templateId);
    return recipe != recipes_.end() ? &recipe->second : nullptr;
}

void StrengHoleAndGemConfigNetMsg::read(NetPackage* package) {
    for (auto left = package->popCount<uint8_t>(); left > 0; --left) {
        const uint8_t colour = package->popAnByte();
        // Read before the insertion, so a repeated colour still consumes its list.
        std::vector<uint8_t> subtypes;
        package->popList<uint8_t>(subtypes);
        subtypesByColour_.try_emplace(colour, std::move(subtypes));
    }
}

void StrengEquipMountNetMsg::write(NetPackage* package) {
    // The base class's part goes first, ahead of the hole.
    StrengItemNetMsg::write(package);
    package->pushAnByte(hole_);
    package->pushU32(gemTemplateId_);
}

void StrengGemUnMountNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushAnByte(hole_);
}

}  // namespace velora
