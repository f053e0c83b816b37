// Whatever a server sends, as long as it parses, the game in its world survives: the sweep of every type that the world
// hears, each with bodies that a hostile server would choose, with time passing between them.
//
// The sweep runs in parts, each a range of types played into a scene and a process of its own, so that ctest runs them
// side by side. VELORA_SWEEP_TYPES=0x3317,0x8004 plays only those types, in the parts whose ranges hold them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/net/NetPackage.h"
#include "Classes/update/download/DownLoadResources.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

/// Beyond this a frame freezes the game: the player sees it stop. It is measured apart in the time that the game's
/// thread ran and in the time that it waited for something, leaving out the time that it was ready and waited for a
/// processor, which the machine's other programs take: the sweep runs beside the other tests.
constexpr auto kLongestFrame = std::chrono::seconds(1);
/// The live heap of a part may end this far above where it began: the looks and texts that the frames named are cached.
/// Each part ends within about 20 MB of its start, the one that goes back to the login and in again too.
constexpr size_t kHeapGrowth = size_t{48} << 20;
/// How many parts the sweep is cut into.
constexpr int kParts = 6;

/// Bodies of a type's fields: how many times a body of the fields known is played to find more, as each list then has
/// an entry; the text fields that get a long and a nested text; and how the repeated push goes.
constexpr int kLearningRounds = 4;
constexpr size_t kMostTextFields = 6;
constexpr size_t kLongText = 30000;
constexpr int kNesting = 10000;  // 30 KB
constexpr int kRepeats = 2000;
constexpr int kRepeatsABatch = 100;
/// A push repeated with new ids may slow the game's frames by this much, from its first batches to its last, and may
/// hold this much more a push, from its first quarter to its end: what it leaves must have a bound.
constexpr int kSlowing = 4;
constexpr auto kSlowestStart = std::chrono::milliseconds(20);
constexpr size_t kHeldAPush = 2048;

/// The change of map leaves the game scene for the loading scene, and one to a map whose scene the package lacks, as a
/// hostile body names, leads back to the login (WorldHooksTest): the sweep then takes the hero into the world again.
constexpr uint16_t kChangeOfMap = 0x9001;

/// Every heard type that the sweep plays, in rising order.
const std::vector<uint16_t>& sweptTypes() {
    static const std::vector<uint16_t> types = rig::everyHeardType();
    return types;
}

/// The types of one part: a range of the rising list, so that neighbouring types, often one feature's, share a scene.
std::vector<uint16_t> partTypes(int part) {
    const std::vector<uint16_t>& types = sweptTypes();
    const auto begin = types.begin() + static_cast<ptrdiff_t>(types.size() * part / kParts);
    const auto end = types.begin() + static_cast<ptrdiff_t>(types.size() * (part + 1) / kParts);
    return {begin, end};
}

/// The types that VELORA_SWEEP_TYPES names, or none when it is not set.
std::set<uint16_t> chosenTypes() {
    std::set<uint16_t> chosen;
    const char* value = std::getenv("VELORA_SWEEP_TYPES");
    std::istringstream list(value ? value : "");
    for (std::string word; std::getline(list, word, ',');) {
        chosen.insert(static_cast<uint16_t>(std::strtoul(word.c_str(), nullptr, 16)));
    }
    return chosen;
}

/// How long a step took: the time that the calling thread ran, and the time that it waited for something other than a
/// processor (a lock, a reply, a sleep).
struct Taken {
    std::chrono::nanoseconds run{};
    std::chrono::nanoseconds waited{};
};

/// The time that the calling thread has run and the time that it was ready to run, as the kernel keeps them.
struct Schedule {
    std::chrono::nanoseconds run{};
    std::chrono::nanoseconds ready{};
    std::chrono::steady_clock::time_point at;
};

Schedule schedule() {
    Schedule now;
    std::ifstream stats("/proc/thread-self/schedstat");
    long long run = 0;
    long long ready = 0;
    if (!(stats >> run >> ready)) {
        throw std::runtime_error("The kernel keeps no schedule of the thread.");
    }
    now.run = std::chrono::nanoseconds(run);
    now.ready = std::chrono::nanoseconds(ready);
    now.at = std::chrono::steady_clock::now();
    return now;
}

/// Times what `steps` does.
template <typename Steps>
Taken timed(Steps&& steps) {
    const Schedule before = schedule();
    steps();
    const Schedule after = schedule();
    const auto run = after.run - before.run;
    return {run, (after.at - before.at) - run - (after.ready - before.ready)};
}

long long milliseconds(std::chrono::nanoseconds time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

std::string hex(uint16_t type) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", type);
    return text;
}

class HostileFramesTest : public rig::WorldTest, public testing::WithParamInterface<int> {
protected:
    /// Sends the frame and lets time pass after it; the longest that handling it and drawing, or a step of the game
    /// after it, took.
    Taken play(uint16_t type, const Wire& body) {
        const Taken handled = timed([&] {
            server.push(type, body);
            step(kFrameSeconds, true);
        });
        // Long enough for any count-down to reach its end, or to run over, in one step of the game.
        const Taken stepped = timed([&] {
            step(5, false);
            step(kFrameSeconds, true);
        });
        server.takeRequests();
        faults.take();
        return {std::max(handled.run, stepped.run), std::max(handled.waited, stepped.waited)};
    }

    /// The part's types, less those that VELORA_SWEEP_TYPES leaves out.
    std::vector<uint16_t> typesOfThisPart() const {
        std::vector<uint16_t> types = partTypes(GetParam());
        if (const std::set<uint16_t> chosen = chosenTypes(); !chosen.empty()) {
            std::erase_if(types, [&](uint16_t type) { return !chosen.contains(type); });
        }
        return types;
    }

    /// Plays the body, and fails on a frame that took too long or a world that is gone.
    void playChecked(uint16_t type, const rig::HostileBody& body) {
        const Taken taken = play(type, body.wire);
        EXPECT_TRUE(taken.run < kLongestFrame && taken.waited < kLongestFrame)
            << hex(type) << " with " << body.name << ": " << milliseconds(taken.run) << " ms of running, "
            << milliseconds(taken.waited) << " ms of waiting";
        if (type == kChangeOfMap) {
            ASSERT_TRUE(afterChangeOfMap()) << "no world after " << hex(type) << " with " << body.name;
        }
        ASSERT_NE(GameWorld::current(), nullptr) << "the world is gone after " << hex(type) << " with " << body.name;
    }

    /// Plays a body and gives its fields, as the type's readers took them.
    std::vector<rig::ReadField> readsOf(rig::FieldRecorder& recorder, uint16_t type, const Wire& body) {
        recorder.take();
        deliver(type, body);
        return recorder.take();
    }

    /// Hands a frame to the game and lets one frame pass, after which its readers have run.
    void deliver(uint16_t type, const Wire& body) {
        server.push(type, body);
        step(kFrameSeconds, true);
        server.takeRequests();
        faults.take();
        if (type == kChangeOfMap) {
            ASSERT_TRUE(afterChangeOfMap()) << "no world after " << hex(type);
        }
    }

    /// The fields that the type's readers take: those of an empty body, then of bodies of the fields known, with one
    /// entry in each list, until no more come.
    std::vector<rig::ReadField> learnFields(rig::FieldRecorder& recorder, uint16_t type) {
        std::vector<rig::ReadField> fields = readsOf(recorder, type, {});
        for (int round = 0; round < kLearningRounds; ++round) {
            std::vector<rig::ReadField> more = readsOf(recorder, type, rig::bodyOf(fields, rig::plainValue));
            if (more == fields) {
                break;
            }
            fields = std::move(more);
        }
        return fields;
    }

    /// The bodies of a type's fields: plain values; its first list filled to the largest frame; and in each text field
    /// a long text and a nested one.
    std::vector<rig::HostileBody> bodiesOfFields(rig::FieldRecorder& recorder, uint16_t type,
                                                 const std::vector<rig::ReadField>& fields) {
        using Field = NetPackage::Field;
        std::vector<rig::HostileBody> bodies{{"plain values", rig::bodyOf(fields, rig::plainValue)}};
        const auto first = std::ranges::find(fields, Field::Count, &rig::ReadField::kind);
        if (first != fields.end()) {
            const auto count = static_cast<size_t>(first - fields.begin());
            const auto twice =
                readsOf(recorder, type, rig::bodyOf(fields, [&](Wire& body, size_t index, auto& field) {
                            index == count ? rig::number(body, field.width, 2) : rig::plainValue(body, index, field);
                        }));
            if (twice.size() > fields.size()) {
                bodies.push_back({"its first list full", fullList(fields, count, twice.size() - fields.size())});
            }
        }
        size_t texts = 0;
        for (size_t at = 0; at < fields.size() && texts < kMostTextFields; ++at) {
            if (fields[at].kind != Field::String) {
                continue;
            }
            ++texts;
            std::string longText;
            while (longText.size() < kLongText) {
                longText += "word ";
            }
            for (const auto& [name, text] :
                 {std::pair{"a long text", longText}, std::pair{"a nested text", rig::nestedText(kNesting)}}) {
                bodies.push_back({std::string(name) + " in text field " + std::to_string(texts),
                                  rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                                      index == at ? void(body.str(text)) : rig::plainValue(body, index, field);
                                  })});
            }
        }
        return bodies;
    }

    /// The fields with the list whose count stands at `count` and whose entry has `entry` fields filled with as many
    /// entries as the largest frame holds, numbers that can be ids counting up.
    static Wire fullList(const std::vector<rig::ReadField>& fields, size_t count, size_t entry) {
        const auto entryAt = fields.begin() + static_cast<ptrdiff_t>(count) + 1;
        const std::vector<rig::ReadField> entryFields(entryAt, entryAt + static_cast<ptrdiff_t>(entry));
        const std::vector<rig::ReadField> after(entryAt + static_cast<ptrdiff_t>(entry), fields.end());
        const std::vector<rig::ReadField> before(fields.begin(), fields.begin() + static_cast<ptrdiff_t>(count));
        const size_t fixed = rig::bodyOf(before, rig::plainValue).size() + rig::bodyOf(after, rig::plainValue).size() +
                             fields[count].width;
        const size_t entrySize = std::max<size_t>(rig::bodyOf(entryFields, rig::plainValue).size(), 1);
        const uint64_t widest = fields[count].width >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * fields[count].width)) - 1;
        const uint64_t entries =
            std::min<uint64_t>((rig::kLargestBody - std::min(fixed, rig::kLargestBody)) / entrySize, widest);
        Wire body = rig::bodyOf(before, rig::plainValue);
        rig::number(body, fields[count].width, entries);
        for (uint64_t made = 0; made < entries; ++made) {
            body.add(rig::bodyOf(entryFields, [&](Wire& wire, size_t index, const rig::ReadField& field) {
                field.kind == NetPackage::Field::Integer&& field.width >= 4 ? rig::number(wire, field.width, made + 1)
                                                                            : rig::plainValue(wire, index, field);
            }));
        }
        return body.add(rig::bodyOf(after, rig::plainValue));
    }

    /// After a change of map: the new map's world, or, for a map whose scene is missing, the login, which has hung up,
    /// and from which the hero is taken into the world again. False if neither came.
    bool afterChangeOfMap() {
        const auto in = [](GAMESTATE state) { return MainController::getInstance()->getGameSceneIndex() == state; };
        const auto login = [&] { return in(GAMESTATE_LOGIN) && !GameScene::getInstance(); };
        const auto world = [&] { return in(GAMESTATE_GAME) && GameScene::getInstance() && GameWorld::current(); };
        if (!passUntil([&] { return world() || login(); })) {
            return false;
        }
        if (login()) {
            server.connectClient();
            enterWorld();
        }
        faults.take();
        return GameWorld::current() != nullptr;
    }
};

TEST_P(HostileFramesTest, EveryHeardTypeWithHostileBodiesNeitherCrashesNorFreezesNorFills) {
    ASSERT_GT(rig::everyHeardType().size(), 200u);  // the tables were all read
    const std::vector<uint16_t> types = typesOfThisPart();
    if (types.empty()) {
        GTEST_SKIP() << "VELORA_SWEEP_TYPES names none of this part's types";
    }
    // The login scene that a change of map can lead to chooses the art as the update told it: the sample's update asks
    // for the full-size art, the only kind that the sample has.
    DownLoadResources::choices().forceHDResFlag = true;
    const std::vector<rig::HostileBody> bodies = rig::hostileBodies();
    play(0x9904, {});  // the first frame loads what every frame needs
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        for (const rig::HostileBody& body : bodies) {
            ASSERT_NO_FATAL_FAILURE(playChecked(type, body));
        }
    }
    const size_t heapAfter = rig::liveHeap();
    EXPECT_LT(heapAfter, heapBefore + kHeapGrowth)
        << (heapBefore >> 20) << " MB before, " << (heapAfter >> 20) << " MB after";
}

TEST_P(HostileFramesTest, EveryHeardTypeWithBodiesOfItsFieldsAndRepeatedNeitherFreezesNorFills) {
    const std::vector<uint16_t> types = typesOfThisPart();
    if (types.empty()) {
        GTEST_SKIP() << "VELORA_SWEEP_TYPES names none of this part's types";
    }
    DownLoadResources::choices().forceHDResFlag = true;
    play(0x9904, {});
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        rig::FieldRecorder recorder(type);
        const std::vector<rig::ReadField> fields = learnFields(recorder, type);
        for (const rig::HostileBody& body : bodiesOfFields(recorder, type, fields)) {
            ASSERT_NO_FATAL_FAILURE(playChecked(type, body));
        }
        if (type == kChangeOfMap) {
            continue;  // each of its pushes goes through the loading scene
        }

        // The plain body again and again, each time with new numbers where ids may stand and new names.
        std::vector<std::chrono::nanoseconds> batches;
        size_t heapAtAQuarter = 0;
        for (int repeat = 0; repeat < kRepeats; repeat += kRepeatsABatch) {
            if (repeat == kRepeats / 4) {
                heapAtAQuarter = rig::liveHeap();
            }
            batches.push_back(
                timed([&] {
                    for (int pushed = repeat; pushed < repeat + kRepeatsABatch; ++pushed) {
                        server.push(type,
                                    rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                                        if (field.kind == NetPackage::Field::Integer && field.width >= 4) {
                                            rig::number(body, field.width, 1000 + static_cast<uint64_t>(pushed));
                                        } else if (field.kind == NetPackage::Field::String) {
                                            body.str("N" + std::to_string(pushed));
                                        } else {
                                            rig::plainValue(body, index, field);
                                        }
                                    }));
                    }
                    step(kFrameSeconds, true);
                    if (repeat + kRepeatsABatch >= kRepeats) {
                        // What the pushes left to do comes due in the last batch, not in the next type's first frame.
                        step(5, false);
                        step(kFrameSeconds, true);
                    }
                }).run);
            server.takeRequests();
            faults.take();
            ASSERT_NE(GameWorld::current(), nullptr) << "the world is gone after " << hex(type) << " repeated";
        }
        const size_t heapAtTheEnd = rig::liveHeap();
        const auto early =
            std::max(*std::max_element(batches.begin(), batches.begin() + 3), std::chrono::nanoseconds(kSlowestStart));
        const auto late = *std::max_element(batches.end() - 3, batches.end());
        EXPECT_LE(late, early * kSlowing) << hex(type) << " repeated: batches of " << milliseconds(early)
                                          << " ms at first, " << milliseconds(late) << " ms at last";
        EXPECT_LE(heapAtTheEnd, heapAtAQuarter + kHeldAPush * kRepeats * 3 / 4)
            << hex(type) << " repeated holds " << (heapAtTheEnd - heapAtAQuarter) / (kRepeats * 3 / 4)
            << " bytes a push";
    }
    const size_t heapAfter = rig::liveHeap();
    EXPECT_LT(heapAfter, heapBefore + kHeapGrowth)
        << (heapBefore >> 20) << " MB before, " << (heapAfter >> 20) << " MB after";
}

INSTANTIATE_TEST_SUITE_P(Sweep, HostileFramesTest, testing::Range(0, kParts),
                         [](const testing::TestParamInfo<int>& part) {
                             const std::vector<uint16_t> types = partTypes(part.param);
                             return hex(types.front()).substr(2) + "To" + hex(types.back()).substr(2);
                         });

}  // namespace
}  // namespace velora
