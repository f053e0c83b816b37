#include "tests/support/game/Unanswered.h"

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/NewSendHandler.h"

namespace rig {
namespace {

/// Past a wait's ten seconds.
constexpr float kPastTheWait = 10.5f;
constexpr float kAgeingStep = 20;
constexpr int kStepsToSixMinutes = 18;
/// More waits than any screen stacks: a wait that a listener opens again as it runs out must not hold the test.
constexpr int kMostWaits = 64;

}  // namespace

void leaveUnanswered(Unanswered how) {
    if (velora::TopMessage* overlay = velora::TopMessage::existing()) {
        for (int wait = 0; wait < kMostWaits && overlay->hasWaits(); ++wait) {
            overlay->update(kPastTheWait);
            overlay->endRunOutWait();
        }
    }
    velora::NewSendHandler::checkNetMsgTimeout(kPastTheWait);
    if (how == Unanswered::agesOut) {
        for (int step = 0; step < kStepsToSixMinutes; ++step) {
            velora::NewSendHandler::checkNetMsgTimeout(kAgeingStep);
        }
    }
}

}  // namespace rig
