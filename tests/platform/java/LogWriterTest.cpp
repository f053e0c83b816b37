#include "desktop/host/LogWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/engine/Child.h"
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

/// A pipe that holds one page, filled with empty lines: the next write to it waits until it is read.
struct FullPipe {
    int ends[2] = {-1, -1};
    FullPipe() {
        if (pipe(ends) != 0) {
            return;
        }
        fcntl(ends[1], F_SETPIPE_SZ, 4096);
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        const std::string page(4096, '\n');
        while (write(ends[1], page.data(), page.size()) > 0) {
        }
        fcntl(ends[1], F_SETFL, 0);
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
    }
    ~FullPipe() {
        close(ends[0]);
        close(ends[1]);
    }
};

/// What a forked child did: how it ended, as `waitpid` gives it (nothing when it had not ended within its bound and
/// was killed), and every line in the pipe meanwhile.
struct Forked {
    std::optional<int> status;
    std::vector<std::string> lines;
};

/// Forks a child that runs `body` and `_exit`s with what it returns, reading the pipe while it runs. A child that has
/// not ended within a bound, far beyond what it needs, is killed.
Forked forkAndRead(int pipe, const std::function<int()>& body) {
    rig::Child child("a child that writes to the pipe", body);
    std::string bytes;
    const auto readSome = [&] {
        char chunk[4096];
        for (ssize_t count; (count = read(pipe, chunk, sizeof chunk)) > 0;) {
            bytes.append(chunk, count);
        }
    };
    Forked forked;
    forked.status = child.wait(std::chrono::seconds(20), readSome);
    readSome();  // what it wrote after the last read
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            forked.lines.push_back(line);
        }
    }
    return forked;
}

/// Waits until the thread of the kernel's id sleeps at every look for a while, as one caught in a write to a full pipe.
bool caught(long thread) {
    int asleep = 0;
    return rig::eventually([&] {
        asleep = desktop::LogWriter::canGoOn(thread) ? 0 : asleep + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return asleep == desktop::LogWriter::kLooksBeforeGivingUp;
    });
}

/// Expects the child to have ended of itself with 0, `stuck` telling what held it otherwise; gives its lines and those
/// that the pipe holds now, written after it ended.
std::vector<std::string> linesAfter(const Forked& forked, int pipe, const char* stuck) {
    EXPECT_TRUE(forked.status) << stuck;
    if (forked.status && WIFSIGNALED(*forked.status)) {
        ADD_FAILURE() << "the child was ended by signal " << WTERMSIG(*forked.status) << " ("
                      << strsignal(WTERMSIG(*forked.status)) << ")";
    } else if (forked.status) {
        EXPECT_EQ(rig::exitCodeOf(forked.status), 0);
    }
    std::vector<std::string> lines = forked.lines;
    const std::vector<std::string> after = linesIn(pipe);
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

size_t timesIn(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::ranges::count(lines, line));
}

// A child forked while another thread is in the middle of a line, holding the writer's lock, does not wait for a
// thread that did not come with it: its own line is written at once, and the other thread's only by the parent.
TEST(LogWriterTest, AChildForkedWhileAnotherThreadWritesLogsAndEnds) {
    const FullPipe pipe;
    ASSERT_GE(pipe.ends[0], 0);
    desktop::LogWriter writer(pipe.ends[1]);
    writer.stop();  // from here each line is written by its caller, which holds the lock while the pipe is full
    std::atomic<long> other = 0;
    std::jthread writing([&] {
        other = syscall(SYS_gettid);
        writer.write("the other thread's");
    });
    ASSERT_TRUE(rig::eventually([&] { return other != 0; }));
    ASSERT_TRUE(caught(other));
    const Forked forked = forkAndRead(pipe.ends[0], [&] {
        writer.write("the child's");
        return 0;
    });
    // The other thread's line goes on once the reading has made room, maybe only after the child has ended.
    writing.join();
    const std::vector<std::string> lines = linesAfter(forked, pipe.ends[0], "the child waited for the writer's lock");
    EXPECT_EQ(timesIn(lines, "the child's"), 1u);
    EXPECT_EQ(timesIn(lines, "the other thread's"), 1u);
}

// A child forked while the writer's thread holds a batch and more lines are queued writes its own line at once, and
// a flush there returns; the parent's lines are written once, by the parent.
TEST(LogWriterTest, AChildForkedWithLinesQueuedWritesOnlyItsOwn) {
    const FullPipe pipe;
    ASSERT_GE(pipe.ends[0], 0);
    desktop::LogWriter writer(pipe.ends[1]);
    writer.write("the batch");
    for (int i = 0; i < 3; ++i) {
        writer.write("queued " + std::to_string(i));
    }
    const Forked forked = forkAndRead(pipe.ends[0], [&] {
        writer.write("the child's");
        writer.flush();
        writer.write("the child's last");
        writer.stop();
        return 0;
    });
    writer.flush();
    const std::vector<std::string> lines = linesAfter(forked, pipe.ends[0], "the child waited for the writer's thread");
    for (const std::string line :
         {"the batch", "queued 0", "queued 1", "queued 2", "the child's", "the child's last"}) {
        EXPECT_EQ(timesIn(lines, line), 1u) << line;
    }
}

// A child forked from a process whose writer runs does not wait for a terminal that takes no more either, as a new
// process would not: its lines queue for a thread of its own, which it starts at its first.
TEST(LogWriterTest, AChildsLinesDoNotWaitForATerminalThatTakesNoMore) {
    const FullPipe pipe;
    ASSERT_GE(pipe.ends[0], 0);
    desktop::LogWriter writer(pipe.ends[1]);
    rig::Child child("a child that logs before a terminal that takes no more", [&] {
        for (int i = 0; i < 10; ++i) {
            writer.write("the child's " + std::to_string(i));
        }
        return 0;
    });
    EXPECT_EQ(rig::exitCodeOf(child.wait(std::chrono::seconds(5))), 0);
}

}  // namespace
