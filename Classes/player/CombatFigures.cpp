/*
 * Fills the figures from a network message, one run of fields per method.
 */
#include "Classes/player/CombatFigures.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void CombatFigures::readBasics(NetPackage* package) {
    strength = package->popU16();
    skill = package->popU16();
    speed = package->popU16();
    endurance = package->popU16();
}

void CombatFigures::readRatings(NetPackage* package) {
    // The list's order is the order in which the message is read, so moving an entry shifts each
    // later figure. `attackMin`, `attackMax` and `defense` are in none of the runs and keep their
    // 0 until the owner sets them.
    for (uint32_t* rating :
         {&deadliness, &tenacity, &dodge, &accuracy, &fireAttack, &iceAttack, &thunderAttack, &lightAttack, &darkAttack,
          &fireDefense, &iceDefense, &thunderDefense, &lightDefense, &darkDefense}) {
        *rating = package->popU32();
    }
}

void CombatFigures::readModifiers(NetPackage* package) {
    for (uint32_t* modifier : {&deadlinessAddition, &deadlinessRemission, &commonAddition, &commonRemission,
                               &pvpAddition, &pvpRemission, &addCritRate, &decCritRate, &addDodgeRate, &decDodgeRate}) {
        *modifier = package->popU32();
    }
}

}  // namespace velora
