#include "tests/support/game/SharedState.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/app/Session.h"
#include "Classes/net/NewSendHandler.h"

namespace rig {
namespace {

std::string nameOf(const std::type_index& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

// Once the login and the run have ended, nobody of them listens any more: one that still does was made outside their
// stores, is kept past their end, and would hear the next test's messages, or a whole program's next login's.
void failOnListenersLeftBehind() {
    for (const std::type_index& type : velora::NewSendHandler::listenerTypes()) {
        ADD_FAILURE() << "A " << nameOf(type)
                      << " still listens to the dispatcher after the login and the run have ended: a store that is "
                      << "kept in a static is held by the login's or the run's session (Classes/app/Session.h).";
    }
}

// The game as a new run finds it, through the game's own door, which `backToLoginScene` opens too. The login ends
// first, as at a logout (the player's quests, the stores of what the server told the player, the kept panels, the
// features it opened), then the run, in the order that it names (the controller with the account data and the
// connection, the player's record, the overlay, the screens' decoder, the figures and what the packages said, the
// account service, the downloads, the device's settings and sound, the configuration), but for the dispatcher, which
// is asked first whether anyone still listens.
void putBackTheGame() {
    velora::LoginSession::end();
    velora::RunSession::endBefore(velora::RunStore::scriptHandlers);
    failOnListenersLeftBehind();
    // The dispatcher lets go of its requests without a word: whoever listened belonged to the test that ended.
    velora::RunSession::end();
    // The next test is the next login of a new run.
    velora::LoginSession::open();
    velora::RunSession::open();
    // A store of a login that has ended, asked for again, would be the next login's: a fault in every fixture, also
    // one asked as the test's own logout or its put-back ends the game.
    velora::LoginSession::onAskedWhileClosed([](int slot, const std::string& caller) {
        ADD_FAILURE() << "Login store " << slot << " was asked for after its login ended, by " << caller
                      << ": nothing is to be made for a login that has ended (Classes/app/Session.h).";
    });
}

const Afresh game(Layer::game, &putBackTheGame);

}  // namespace
}  // namespace rig
