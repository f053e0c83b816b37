/*
 * Gives a row's benchmarks one shared hero in the field and one in town, and lets the field show a
 * pushed message and clear it away.
 */
#include "bench/support/Hero.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "bench/support/Rows.h"
#include "tests/support/game/WorldWire.h"

namespace bench {

void Field::show(uint16_t type, const rig::Wire& body) {
    server.push(type, body);
    frames();
}

void Field::clear() {
    clear(false);
}

void Field::clearWithMessages() {
    clear(true);
}

void Field::clear(bool messages) {
    velora::GameScene::getInstance()->removeAllUIComponent();
    if (messages) {
        velora::TopLayer::getInstance()->releaseMessage(true);
    }
    pass(0.5f);
    // Comes last, so that requests made during the half second above are dropped too.
    server.takeRequests();
}

Field& field() {
    return sharedByTheRow<Field>();
}

InTown::InTown() : WorldTest(rig::townMap()) {}

InTown& town() {
    return sharedByTheRow<InTown>();
}

}  // namespace bench
