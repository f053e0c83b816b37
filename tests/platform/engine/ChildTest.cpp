#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "desktop/host/StandIns.h"
#include "platform/engine/services/Files.h"
#include "tests/support/engine/Afresh.h"
#include "tests/support/engine/Child.h"
#include "tests/support/engine/Eventually.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace files = engine::files;

// A child that hangs is killed at its bound, and the case fails saying which child hung, rather than the program
// waiting for it; so is one that acts as another user. A child that ends is reaped with its status.
TEST(ChildTest, AChildThatHangsIsKilledAndTheCaseSaysWhichHung) {
    static pid_t hung = -1;
    static int between = 0;  // what the test does while it waits goes on until the bound
    EXPECT_NONFATAL_FAILURE(
        {
            rig::Child child("a child that waits for a signal", [] {
                pause();
                return 0;
            });
            hung = child.pid();
            EXPECT_EQ(child.wait(300ms, [] { ++between; }), std::nullopt);
        },
        "a child that waits for a signal hung");
    ASSERT_GT(hung, 0);
    EXPECT_GT(between, 1);
    EXPECT_EQ(::kill(hung, 0), -1) << "the child was left behind";
    EXPECT_EQ(errno, ESRCH);

    rig::Child ended("a child that ends", [] { return 3; });
    EXPECT_EQ(rig::exitCodeOf(ended.wait()), 3);

    if (rig::canActAsAnotherUser()) {
        EXPECT_NONFATAL_FAILURE(rig::asAnotherUser(
                                    [] {
                                        pause();
                                        return 0;
                                    },
                                    300ms),
                                "a child acting as another user hung");
    }
}

// A wait looks at the child once each time round, and does what the test needs between looks: a child that ends
// while that runs is taken at the next look as it ended, with its code or the signal that ended it, not for one that
// hung. Each child here ends only once let, so that the first look finds it running, and the test's part waits until
// it has ended, without reaping it, before the wait looks again.
TEST(ChildTest, AChildThatEndsBetweenLooksIsTakenAsItEnded) {
    struct Case {
        const char* what;
        int (*end)();
        int code;
        int signal;
    };
    const Case cases[] = {
        {"a child that exits", [] { return 7; }, 7, 0},
        {"a child that a signal ends", [] { return ::raise(SIGTERM) == 0 ? 0 : 1; }, -1, SIGTERM},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        int let[2];
        ASSERT_EQ(::pipe(let), 0);
        rig::Child child(each.what, [&] {
            char byte = 0;
            return ::read(let[0], &byte, 1) == 1 ? each.end() : 1;
        });
        int between = 0;
        const std::optional<int> status = child.wait(5s, [&] {
            if (++between == 1) {
                EXPECT_EQ(::write(let[1], "go", 1), 1);
            }
            EXPECT_TRUE(rig::eventually([&] {
                siginfo_t info{};
                return ::waitid(P_PID, child.pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
            })) << "the child did not end once let";
        });
        ::close(let[0]);
        ::close(let[1]);
        if (!status) {
            ADD_FAILURE() << "taken for a child that hung";
            continue;
        }
        if (each.signal == 0) {
            EXPECT_EQ(rig::exitCodeOf(status), each.code);
        } else {
            EXPECT_EQ(rig::exitCodeOf(status), std::nullopt);
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == each.signal) << *status;
        }
        EXPECT_EQ(between, 1) << "the wait went on after the child had ended";
    }
}

/// A zip of the resources: many small entries, so that reading its index takes a while, and one large one, so that
/// reading it does too.
std::string resourcesZip(const rig::TempFolder& folder) {
    const std::string path = folder.path("resources.zip");
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (int entry = 0; entry < 20000; ++entry) {
        const std::string name = "assets/small/" + std::to_string(entry) + ".txt";
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1);
        zipWriteInFileInZip(zip, "S", 1);
        zipCloseFileInZip(zip);
    }
    const std::string large(32 << 20, 'L');
    zipOpenNewFileInZip(zip, "assets/large.bin", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1);
    zipWriteInFileInZip(zip, large.data(), static_cast<unsigned>(large.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    return path;
}

// A child forked while another thread holds the lock of one of the process's tables finds it free and the table
// whole: it does not wait for a thread that did not come with it. The host's stand-ins while another thread calls the
// host, the places of the files while another sets them, a package while another reads from it. Each thread holds its
// lock most of the time, and the child is forked several times, so that it comes while the lock is held.
TEST(ChildTest, AChildForkedWhileAnotherThreadHoldsATablesLockFindsItFree) {
    const rig::TempFolder folder;
    const std::string zip = resourcesZip(folder);
    files::setResourceDirectory(zip);
    desktop::StandIns& host = desktop::StandIns::instance();
    host.set("rig/Held", "hold", [] {});
    const java::Method held{"rig/Held", "hold", "()V"};
    std::atomic<bool> inTheHost = false;
    host.setObserver([&](const java::Method& method, std::span<const java::Value>) {
        if (method.className == held.className) {
            inTheHost = true;
            std::this_thread::sleep_for(100ms);  // under the stand-ins' lock
        }
    });
    struct Case {
        const char* what;
        std::function<void()> holdOnce;
        std::function<int()> inChild;
    };
    const Case cases[] = {
        {"the host's stand-ins", [&] { host.callStatic(held, {}); }, [&] { return host.hasClass("rig/Held") ? 0 : 1; }},
        {"the places of the files", [&] { files::setResourceDirectory(zip); },
         [&] { return files::getResourceDirectory() == zip ? 0 : 1; }},
        {"a package", [&] { (void)files::loadBundled("large.bin"); },
         [&] {
             const auto bytes = files::loadBundled("small/7.txt");
             return bytes && bytes->size() == 1 && (*bytes)[0] == 'S' ? 0 : 1;
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        for (int fork = 0; fork < 5; ++fork) {
            std::atomic<int> held = 0;
            std::jthread holder([&](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    each.holdOnce();
                    ++held;
                    std::this_thread::sleep_for(1ms);  // room for the fork to take the lock
                }
            });
            // Into a while of holding, rather than just after one.
            ASSERT_TRUE(rig::eventually([&] { return held > 1; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + fork * 7 % 13));
            rig::Child child(std::string("a child forked while another thread held ") + each.what, each.inChild);
            holder.request_stop();
            holder.join();
            EXPECT_EQ(rig::exitCodeOf(child.wait(5s)), 0) << "fork " << fork;
        }
    }
    host.setObserver(nullptr);
    host.remove("rig/Held", "hold");
    EXPECT_TRUE(inTheHost);
}

// A child reads the package while its parent does: each reads its own entries whole, since neither moves where the
// other reads in the file that they share.
TEST(ChildTest, AChildAndItsParentReadThePackageAtOnceAndEachReadsItsOwnEntriesWhole) {
    const rig::TempFolder folder;
    files::setResourceDirectory(resourcesZip(folder));
    // Entries read one after another over the package, for a while: how many came back other than they were written.
    const auto misreadsOver = [](std::chrono::milliseconds span, int first) {
        int misread = 0;
        const auto end = std::chrono::steady_clock::now() + span;
        for (int entry = first; std::chrono::steady_clock::now() < end; entry = (entry + 7) % 20000) {
            const auto bytes = files::loadBundled("small/" + std::to_string(entry) + ".txt");
            misread += bytes && bytes->size() == 1 && (*bytes)[0] == 'S' ? 0 : 1;
        }
        return misread;
    };
    rig::Child child("a child reading the package beside its parent",
                     [&] { return std::min(misreadsOver(1500ms, 1), 100); });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(misreadsOver(1500ms, 2), 0) << "in the parent";
    EXPECT_EQ(rig::exitCodeOf(child.wait()), 0) << "entries misread in the child";
}

// The package or folder that a test named for the resources, which goes with it, is not the next test's: the
// put-back between tests leaves the resources where the program found them.
TEST(ChildTest, TheResourcesThatATestNamedArePutBackAsTheProgramFoundThem) {
    const std::string found = files::getResourceDirectory();
    {
        const rig::TempFolder folder;
        files::setResourceDirectory(folder.path());
    }
    rig::startAfresh();
    EXPECT_EQ(files::getResourceDirectory(), found);
}

}  // namespace
