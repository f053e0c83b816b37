/*
 * Presses the back key over an open question, then checks the screen and the scripted server once
 * the windows have settled.
 */
#include "tests/support/game/BackKey.h"

#include "tests/support/game/GameTest.h"

namespace rig {

void expectTheBackKeyCancels(GameTest& test, const std::string& shown, const std::string& question,
                             std::source_location where) {
    const testing::ScopedTrace caller(where.file_name(), static_cast<int>(where.line()), "the back key over " + shown);
    // A failure leaves only this function; the caller's test goes on.
    ASSERT_TRUE(GameTest::sees(shown)) << "no question to answer";
    test.pressBack();
    test.settle();
    EXPECT_FALSE(GameTest::sees(question)) << "the question stays";
    test.server.expectNothing(where);
}

}  // namespace rig
