#include "desktop/host/LogWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/engine/Eventually.h"

namespace {

/// The lines that a pipe holds now, without waiting.
std::vector<std::string> linesIn(int pipe) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t count; (count = read(pipe, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, count);
    }
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LogWriterTest, EveryLineArrivesWholeAndEachThreadsInItsOrder) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    desktop::LogWriter writer(ends[1]);
    constexpr int kThreads = 4;
    constexpr int kLines = 1000;  // less than a pipe holds
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kLines; ++i) {
                    writer.write(std::to_string(t) + " " + std::to_string(i));
                }
            });
        }
    }
    writer.flush();
    std::map<int, int> next;
    const std::vector<std::string> lines = linesIn(ends[0]);
    ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
    for (const std::string& line : lines) {
        const int thread = std::stoi(line);
        EXPECT_EQ(std::stoi(line.substr(line.find(' '))), next[thread]++) << line;
    }

    // Once stopped, it writes each line before it returns.
    writer.write("last of the batch");
    writer.stop();
    writer.write("after the end");
    EXPECT_EQ(linesIn(ends[0]), (std::vector<std::string>{"last of the batch", "after the end"}));
    close(ends[0]);
    close(ends[1]);
}

// Lines that come while the writer stops go out behind those it still holds, and none is dropped.
TEST(LogWriterTest, LinesWrittenWhileItStopsKeepTheirOrder) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string written;
    std::jthread reader([&] {
        char chunk[4096];
        for (ssize_t count; (count = read(ends[0], chunk, sizeof chunk)) > 0;) {
            written.append(chunk, count);
        }
    });
    constexpr int kThreads = 4;
    constexpr int kLines = 20'000;
    {
        desktop::LogWriter writer(ends[1]);
        std::atomic<int> started = 0;
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < kLines; ++i) {
                    writer.write(std::to_string(t) + " " + std::to_string(i));
                    ++started;
                }
            });
        }
        EXPECT_TRUE(rig::eventually([&] { return started > kThreads * kLines / 10; }));
        writer.stop();
    }
    close(ends[1]);
    reader.join();
    std::map<int, int> next;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);) {
        const int thread = std::stoi(line);
        ASSERT_EQ(std::stoi(line.substr(line.find(' '))), next[thread]++) << line;
    }
    EXPECT_EQ(next, (std::map<int, int>{{0, kLines}, {1, kLines}, {2, kLines}, {3, kLines}}));
    close(ends[0]);
}

}  // namespace
