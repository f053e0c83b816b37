#include <gmock/gmock.h>

#include <cstdlib>

#include "desktop/host/Memory.h"
#include "desktop/host/StandIns.h"
#include "tests/support/engine/Afresh.h"

namespace {

// Every test starts from what the rig's layers put back, whether the program runs whole or one test at a time, and
// each is put back as soon as it ends too, so that what it left behind fails that test itself, even in a process of
// its own: a listener still registered, or an engine object that it made and that outlives the put-back.
class StartAfresh : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        rig::startAfresh();
        rig::watchWhatTheTestMakes();
    }
    void OnTestEnd(const testing::TestInfo&) override { rig::endAfresh(); }
};

}  // namespace

int main(int argc, char** argv) {
    desktop::keepLargeBlocksOutOfTheHeap();
    testing::InitGoogleMock(&argc, argv);
    // Tests run side by side, so the software renderer's own threads would only get in each other's way.
    setenv("LP_NUM_THREADS", "0", 0);
    java::setHost(&desktop::StandIns::instance());
    desktop::StandIns::instance().startRecording();
    // What the host's classes listed as the program started is what every test finds there.
    desktop::StandIns::instance().keepTable();
    // Ahead of the printer, so that a failure of the put-back at a test's end is printed as that test's.
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new StartAfresh);
    if (printer) {
        listeners.Append(printer);
    }
    const int result = RUN_ALL_TESTS();
    desktop::StandIns::instance().shutDown();
    return result;
}
