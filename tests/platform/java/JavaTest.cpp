#include "platform/java/Java.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/Device.h"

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

/// Answers every call with its number, and counts how often it was asked to bind.
class NumberedHost : public java::Host {
public:
    explicit NumberedHost(int32_t number) : number_(number) {}

    std::optional<java::Value> callStatic(const java::Method&, std::span<const java::Value>) override {
        return number_;
    }
    bool hasMethod(const java::Method&) override { return true; }
    Bound bind(const java::Method& method) override {
        ++binds;
        return Host::bind(method);
    }

    int binds = 0;

private:
    int32_t number_;
};

TEST(JavaTest, ABindingFindsItsMethodOnceForEachHostThatIsSet) {
    NumberedHost first(1);
    NumberedHost second(2);
    java::Binding binding({kClass, "number", "()I"});
    java::setHost(&first);
    EXPECT_EQ(binding({}), java::Value(int32_t{1}));
    EXPECT_EQ(binding({}), java::Value(int32_t{1}));
    EXPECT_EQ(first.binds, 1);
    java::setHost(&second);
    EXPECT_EQ(binding({}), java::Value(int32_t{2}));
    EXPECT_EQ(second.binds, 1);
    java::setHost(nullptr);
    EXPECT_EQ(binding({}), std::nullopt);
    java::setHost(&desktop::StandIns::instance());
}

// A bound stand-in answers as a call would, also once the table has changed or calls are being recorded.
TEST(JavaTest, ABoundStandInFollowsTheTable) {
    desktop::StandIns host;
    std::vector<std::string> heard;
    host.set(kClass, "hear", [&](const std::string& text) { heard.push_back("first " + text); });
    const java::Host::Bound bound = host.bind({kClass, "hear", java::signatureOf<void, const std::string&>()});
    const java::Host::Bound missing = host.bind({kClass, "hear", "()V"});
    const java::Value text = std::string("a line longer than a short string");

    EXPECT_EQ(bound(std::span(&text, 1)), java::Value());
    host.set(kClass, "hear", [&](const std::string& text) { heard.push_back("second " + text); });
    EXPECT_EQ(bound(std::span(&text, 1)), java::Value());
    host.startRecording();
    bound(std::span(&text, 1));
    EXPECT_EQ(host.calls("hear").size(), 1u);
    host.remove(kClass, "hear");
    EXPECT_EQ(bound(std::span(&text, 1)), std::nullopt);
    EXPECT_EQ(missing({}), std::nullopt);
    EXPECT_THAT(heard, testing::ElementsAre("first a line longer than a short string",
                                            "second a line longer than a short string",
                                            "second a line longer than a short string"));
}

// What a test lists goes with it: the table comes back as it was kept, what the test's functions held is let go, and
// the stand-ins forget what they were asked.
TEST(JavaTest, ARestoredTableAnswersAsTheKeptOne) {
    desktop::StandIns host;
    int forgotten = 0;
    host.atRestore([&] { ++forgotten; });
    host.set(kClass, "name", [] { return std::string("kept"); });
    host.keepTable();
    const java::Method name{kClass, "name", java::signatureOf<std::string>()};
    const java::Method added{kClass, "added", java::signatureOf<int32_t>()};
    const java::Method fallen{"com/example/Fallen", "any", java::signatureOf<int32_t>()};
    const java::Host::Bound bound = host.bind(name);

    const auto held = std::make_shared<int>(0);
    host.set(kClass, "name", [held] { return std::string("replaced"); });
    host.set(kClass, "added", [held] { return int32_t{1}; });
    host.setFallback("com/example/Fallen", [held](const java::Method&, std::span<const java::Value>) {
        return std::optional<java::Value>(int32_t{2});
    });
    EXPECT_EQ(bound({}), java::Value(std::string("replaced")));
    EXPECT_EQ(held.use_count(), 4);

    EXPECT_EQ(forgotten, 0);
    host.restoreTable();
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(bound({}), java::Value(std::string("kept")));
    EXPECT_EQ(host.callStatic(name, {}), java::Value(std::string("kept")));
    EXPECT_FALSE(host.hasMethod(added));
    EXPECT_FALSE(host.hasMethod(fallen));
}

// Lines of every length reach the host whole, one after another from the same thread's text; what the host's log writes
// through the log itself goes to the standard error and leaves the line at hand as it was.
TEST(JavaTest, TheLogHandsTheHostEveryLineWhole) {
    std::vector<std::pair<std::string, int32_t>> lines;
    desktop::StandIns::instance().set(engine::kDeviceClass, "log", [&](const std::string& line, int32_t level) {
        engine::log("from inside the host's log");
        lines.emplace_back(line, level);
    });
    const std::string longLine(300, 'x');
    engine::log("a line of %d", 5);
    engine::logWarning("%s", longLine.c_str());
    engine::logError("lost %s", "it");
    engine::logText("Recv Type 0x1101");
    engine::logText("", engine::LogLevel::kWarning);
    using Line = std::pair<std::string, int32_t>;
    // As the phone's log ranks them: debug, warning, error.
    EXPECT_THAT(lines, testing::ElementsAre(Line("a line of 5", 3), Line(longLine, 5), Line("lost it", 6),
                                            Line("Recv Type 0x1101", 3), Line("", 5)));
}

// What a thread logs as it ends, once its own way to the host has gone, goes to the standard error.
TEST(JavaTest, AThreadMayStillLogAsItEnds) {
    struct LogsAtTheEnd {
        ~LogsAtTheEnd() { engine::log("the last line of a thread"); }
    };
    std::thread([] {
        thread_local LogsAtTheEnd last;  // made before the log's own state, so destroyed after it
        (void)&last;
        engine::log("a line");
    }).join();
}

}  // namespace
