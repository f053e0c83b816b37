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

TEST(JavaTest, AClassFallbackAnswersWhatTheClassDoesNotList) {
    desktop::StandIns& standIns = desktop::StandIns::instance();
    standIns.setFallback("com/example/Fall", [](const java::Method& method, std::span<const java::Value>) {
        return std::optional<java::Value>(method.name);
    });
    standIns.set("com/example/Fallen", "own", [] { return std::string("listed"); });

    EXPECT_EQ(java::call<std::string>("com/example/Fallen", "own"), "listed");
    EXPECT_EQ(java::call<std::string>("com/example/Fallen", "other"), "other");
    EXPECT_TRUE(java::exists({"com/example/Fallback", "any", "()V"}));
    EXPECT_FALSE(java::exists({"com/example/Elsewhere", "own", "()Ljava/lang/String;"}));
    standIns.remove("com/example/Fallen", "own");
    EXPECT_EQ(java::call<std::string>("com/example/Fallen", "own"), "own");
}

}  // namespace
