#include "platform/java/Java.h"

#include <gtest/gtest.h>

#include "desktop/host/StandIns.h"

namespace {

constexpr const char* kClass = "com/example/Probe";

TEST(JavaTest, TheSignatureFollowsTheTypes) {
    EXPECT_EQ((java::signatureOf<void>()), "()V");
    EXPECT_EQ((java::signatureOf<std::string, const char*, int32_t, int64_t, bool, java::Strings, java::Bytes>()),
              "(Ljava/lang/String;IJZ[Ljava/lang/String;[B)Ljava/lang/String;");
}

TEST(JavaTest, OnlyAMethodOfTheSameSignatureAnswers) {
    desktop::StandIns::instance().set(kClass, "tag",
                                      [](const std::string& text, int32_t n) { return text + std::to_string(n); });

    EXPECT_EQ(java::call<std::string>(kClass, "tag", "row", 2), "row2");
    EXPECT_FALSE(java::tryCall<std::string>(kClass, "tag", "row", int64_t{2}));
    EXPECT_EQ(java::call<int32_t>(kClass, "missing"), 0);
    EXPECT_EQ(desktop::StandIns::instance().calls("tag").size(), 1u);
}

}  // namespace
