#include "Classes/world/GameWorld.h"

namespace velora {

bool GameWorld::receiveRolePush(NormalNetMsg&) {
    // TODO(world): this group of messages, after the pattern of ViewPushes.cpp
    return false;
}

}  // namespace velora
