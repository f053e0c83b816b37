#include "Classes/player/records/UserData.h"

namespace velora {

void UserData::loadUserData([[maybe_unused]] User* hero) {
    // TODO(player): hand the hero, in this order, userId_, mapId_ (setSendMapId), name_, gen_, pro_, nation_, level_,
    // speed_ (move data), allFast_, hp_, maxHp_, maxMp_, mp_, maxExp_, exp_, maxPower_, power_; move autoRunData_ to
    // it; if autoRunMapId_ is not 0, setAutoRunTarget(autoRunMapId_, autoRunX_, autoRunY_)
}

void UserData::saveUserData([[maybe_unused]] User* hero) {
    // TODO(player): take back pro_, level_, shadowId_, the points and their maxima, speed_, the mount (the avatar's
    // saved one while dismounted), equipArray_, the automatic-run target and autoRunData_
}

}  // namespace velora
