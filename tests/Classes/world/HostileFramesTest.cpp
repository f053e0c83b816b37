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
#include "Classes/player/EntityId.h"
#include "Classes/update/download/DownLoadResources.h"
#include "desktop/host/StandIns.h"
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
/// How many parts the sweep is cut into: the bodies of a type's fields, played many times over, take longer than the
/// bodies that know nothing of them, and so run in smaller parts.
constexpr int kParts = 6;
constexpr int kFieldParts = 48;

/// Bodies of a type's fields: how many times a body of the fields known is played to find more, as each list then has
/// an entry; the text fields that get a long and a nested text; and how the repeated push goes.
constexpr int kLearningRounds = 4;
constexpr size_t kMostTextFields = 6;
constexpr size_t kLongText = 30000;
constexpr int kNesting = 10000;  // 30 KB
/// How a push is repeated: how often, in batches of how many, each timed and ended by a drawn frame, and with a step
/// of the game without drawing after every so many pushes within a batch, as it would take between frames: what they
/// leave to the next step (nodes to take off, timers to end) would otherwise pile up and be searched at every push. The
/// heap is weighed after the first quarter of the pushes, halfway through the rest and at the end.
struct Repeats {
    int pushes;
    int aBatch;
    int aStep;

    constexpr int firstWeighing() const { return pushes / 4; }
    constexpr int secondWeighing() const { return (pushes + firstWeighing()) / 2; }
    constexpr bool fits() const {
        return firstWeighing() % aBatch == 0 && secondWeighing() % aBatch == 0 && aBatch % aStep == 0 &&
               pushes / aBatch >= 6;
    }
};
/// Thousands of times with every naming of the ids, well past the most units that the view keeps.
constexpr Repeats kRepeats{2000, 250, 50};
static_assert(kRepeats.fits(),
              "the heap is weighed between two batches, and the first three batches are not the last three");
/// A push repeated with new ids may slow the game's frames by this much, from its first batches to its last, and may
/// hold this much more a push in both halves of what follows its first quarter: what it leaves must have a bound. A
/// growth in one half alone is a thing done once, such as a guide's black screen that the pushes started.
constexpr int kSlowing = 4;
constexpr auto kSlowestStart = std::chrono::milliseconds(20);
constexpr size_t kHeldAPush = 2048;

/// What the ids of eight bytes in a body name: units of a kind, counted up where ids are new, as an id's top byte says
/// what it names and often which fields follow it; or the hero, whom states, skills and blows name. A type whose
/// readers take no such id is played with the first alone.
struct Naming {
    const char* name;
    uint8_t kind;
    bool hero;
};
constexpr Naming kNamings[] = {
    {"", EntityId::kNpc, false},
    {" naming monsters", EntityId::kMonster, false},
    {" naming players", EntityId::kPlayer, false},
    {" naming the hero", EntityId::kPlayer, true},
};

/// The templates that the entries of a type name for units of a kind: a unit enters the view only under a template
/// that came before it, and each part runs in a process of its own, so the sweep sends them first.
struct Templates {
    uint16_t entries;
    uint8_t kind;
    uint16_t templates;
};
constexpr Templates kTemplates[] = {
    {0x9006, EntityId::kNpc, 0x9002},
    {0x9006, EntityId::kMonster, 0x9003},
    {0x900F, EntityId::kPlayer, 0x900E},
};
/// Where the numbers of the repeated pushes begin, ids and templates alike.
constexpr uint64_t kFirstRepeatedId = 1000;

/// The change of map leaves the game scene for the loading scene, and one to a map whose scene the package lacks, as a
/// hostile body names, leads back to the login (WorldHooksTest): the sweep then takes the hero into the world again.
constexpr uint16_t kChangeOfMap = 0x9001;

/// Every heard type that the sweep plays, in rising order.
const std::vector<uint16_t>& sweptTypes() {
    static const std::vector<uint16_t> types = rig::everyHeardType();
    return types;
}

/// The types of one of `parts` parts: a range of the rising list, so that neighbouring types, often one feature's,
/// share a scene.
std::vector<uint16_t> partTypes(int part, int parts) {
    const std::vector<uint16_t>& types = sweptTypes();
    const auto begin = types.begin() + static_cast<ptrdiff_t>(types.size() * part / parts);
    const auto end = types.begin() + static_cast<ptrdiff_t>(types.size() * (part + 1) / parts);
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

bool takesIds(const std::vector<rig::ReadField>& fields) {
    return std::ranges::any_of(fields, [](const rig::ReadField& field) {
        return field.kind == NetPackage::Field::Integer && field.width == 8;
    });
}

class HostileFramesTest : public rig::WorldTest, public testing::WithParamInterface<int> {
protected:
    /// A number where an id may stand: one of eight bytes names what `naming` says.
    static uint64_t idOf(uint32_t width, const Naming& naming, uint64_t number) {
        if (width != 8) {
            return number;
        }
        return naming.hero ? hero().getUnitId() : EntityId::createFromType(naming.kind) | number;
    }

    /// Plain values, with ids of eight bytes that name what `naming` says.
    static rig::FieldValue plainNaming(const Naming& naming) {
        return [&naming](Wire& body, size_t index, const rig::ReadField& field) {
            field.kind == NetPackage::Field::Integer ? rig::number(body, field.width, idOf(field.width, naming, 1))
                                                     : rig::plainValue(body, index, field);
        };
    }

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
    std::vector<uint16_t> typesOfThisPart(int parts) const {
        std::vector<uint16_t> types = partTypes(GetParam(), parts);
        if (const std::set<uint16_t> chosen = chosenTypes(); !chosen.empty()) {
            std::erase_if(types, [&](uint16_t type) { return !chosen.contains(type); });
        }
        return types;
    }

    /// The live heap, less the host's calls that the rig's stand-ins keep for the tests to read: each line of text that
    /// the game draws is one, and the sweep reads none.
    static size_t heapOfTheGame() {
        desktop::StandIns::instance().startRecording();
        return rig::liveHeap();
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
    std::vector<rig::ReadField> learnFields(rig::FieldRecorder& recorder, uint16_t type, const rig::FieldValue& plain) {
        std::vector<rig::ReadField> fields = readsOf(recorder, type, {});
        for (int round = 0; round < kLearningRounds; ++round) {
            std::vector<rig::ReadField> more = readsOf(recorder, type, rig::bodyOf(fields, plain));
            if (more == fields) {
                break;
            }
            fields = std::move(more);
        }
        return fields;
    }

    /// The bodies of a type's fields: plain values; each of its lists filled to the largest frame; and with the first
    /// naming, in each of its first text fields a long text and a nested one, and beyond those both in every text field
    /// at once, which share the frame.
    std::vector<rig::HostileBody> bodiesOfFields(rig::FieldRecorder& recorder, uint16_t type,
                                                 const std::vector<rig::ReadField>& fields, const Naming& naming) {
        using Field = NetPackage::Field;
        const rig::FieldValue plain = plainNaming(naming);
        std::vector<rig::HostileBody> bodies{{"plain values", rig::bodyOf(fields, plain)}};
        // A count is a list's when two entries take more fields than one: the fields of one entry. A list inside an
        // entry of another is filled in the one entry that the outer list then has.
        for (size_t count = 0, lists = 0; count < fields.size(); ++count) {
            if (fields[count].kind != Field::Count) {
                continue;
            }
            const auto twice =
                readsOf(recorder, type, rig::bodyOf(fields, [&](Wire& body, size_t index, auto& field) {
                            index == count ? rig::number(body, field.width, 2) : plain(body, index, field);
                        }));
            // More fields than one entry's worth came from elsewhere than the list: no entry to fill it with.
            if (twice.size() > fields.size() && twice.size() - fields.size() < fields.size() - count) {
                bodies.push_back({"its list " + std::to_string(++lists) + " full",
                                  fullList(fields, count, twice.size() - fields.size(), naming)});
            }
        }
        if (&naming != &kNamings[0]) {
            return bodies;  // what the texts hold does not hang on what the ids name
        }
        const auto longText = [](size_t size) {
            std::string text;
            while (text.size() + 5 <= size) {
                text += "word ";
            }
            return text;
        };
        size_t texts = 0;
        for (size_t at = 0; at < fields.size() && texts < kMostTextFields; ++at) {
            if (fields[at].kind != Field::String) {
                continue;
            }
            ++texts;
            for (const auto& [name, text] : {std::pair{"a long text", longText(kLongText)},
                                             std::pair{"a nested text", rig::nestedText(kNesting)}}) {
                bodies.push_back({std::string(name) + " in text field " + std::to_string(texts),
                                  rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                                      index == at ? void(body.str(text)) : plain(body, index, field);
                                  })});
            }
        }
        const auto allTexts = static_cast<size_t>(std::ranges::count(fields, Field::String, &rig::ReadField::kind));
        if (allTexts > kMostTextFields) {
            const size_t share =
                (rig::kLargestBody - std::min(rig::bodyOf(fields, plain).size(), rig::kLargestBody)) / allTexts;
            for (const auto& [name, text] :
                 {std::pair{"a long text", longText(share)},
                  std::pair{"a nested text", rig::nestedText(static_cast<int>(share / 3))}}) {
                bodies.push_back({std::string(name) + " in every text field",
                                  rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                                      field.kind == Field::String ? void(body.str(text)) : plain(body, index, field);
                                  })});
            }
        }
        return bodies;
    }

    /// The fields with the list whose count stands at `count` and whose entry has `entry` fields filled with as many
    /// entries as the largest frame holds, numbers that can be ids counting up, those of eight bytes naming what
    /// `naming` says.
    static Wire fullList(const std::vector<rig::ReadField>& fields, size_t count, size_t entry, const Naming& naming) {
        const rig::FieldValue plain = plainNaming(naming);
        const auto entryAt = fields.begin() + static_cast<ptrdiff_t>(count) + 1;
        const std::vector<rig::ReadField> entryFields(entryAt, entryAt + static_cast<ptrdiff_t>(entry));
        const std::vector<rig::ReadField> after(entryAt + static_cast<ptrdiff_t>(entry), fields.end());
        const std::vector<rig::ReadField> before(fields.begin(), fields.begin() + static_cast<ptrdiff_t>(count));
        const size_t fixed = rig::bodyOf(before, plain).size() + rig::bodyOf(after, plain).size() + fields[count].width;
        const size_t entrySize = std::max<size_t>(rig::bodyOf(entryFields, plain).size(), 1);
        const uint64_t widest = fields[count].width >= 8 ? UINT64_MAX : (uint64_t{1} << (8 * fields[count].width)) - 1;
        const uint64_t entries =
            std::min<uint64_t>((rig::kLargestBody - std::min(fixed, rig::kLargestBody)) / entrySize, widest);
        Wire body = rig::bodyOf(before, plain);
        rig::number(body, fields[count].width, entries);
        for (uint64_t made = 0; made < entries; ++made) {
            body.add(rig::bodyOf(entryFields, [&](Wire& wire, size_t index, const rig::ReadField& field) {
                field.kind == NetPackage::Field::Integer&& field.width >= 4
                    ? rig::number(wire, field.width, idOf(field.width, naming, made + 1))
                    : plain(wire, index, field);
            }));
        }
        return body.add(rig::bodyOf(after, plain));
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
        // A map whose scene is missing leads back to the login once its world is built.
        for (int frame = 0; frame < 10 && world(); ++frame) {
            step(kFrameSeconds, true);
        }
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
    const std::vector<uint16_t> types = typesOfThisPart(kParts);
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

/// The sweep with bodies built from each type's own fields, in parts of its own.
class HostileFieldsTest : public HostileFramesTest {
protected:
    /// Plays a type's bodies of its fields, with ids that name what `naming` says, and pushes the plain body again and
    /// again. Whether its readers take ids, so that other namings may be played.
    bool sweepFieldsOf(uint16_t type, const Naming& naming) {
        sendTemplatesFor(type, naming);
        std::vector<rig::ReadField> fields;
        std::vector<rig::HostileBody> bodies;
        {
            // The recorder keeps each field that it hears of until it is asked, and so hears only while the fields are
            // learnt: the bodies played and pushed after would be weighed with the heap.
            rig::FieldRecorder recorder(type);
            fields = learnFields(recorder, type, plainNaming(naming));
            if (&naming != &kNamings[0] && !takesIds(fields)) {
                return false;
            }
            bodies = bodiesOfFields(recorder, type, fields, naming);
        }
        for (rig::HostileBody& body : bodies) {
            body.name += naming.name;
            playChecked(type, body);
            if (HasFatalFailure()) {
                return false;
            }
        }
        if (type == kChangeOfMap) {
            return false;  // each of its pushes goes through the loading scene
        }

        // The plain body again and again, each time with new numbers where ids may stand and new names.
        std::vector<std::chrono::nanoseconds> batches;
        size_t heapAtFirst = 0;
        size_t heapAtSecond = 0;
        const Repeats& repeats = kRepeats;
        for (int repeat = 0; repeat < repeats.pushes; repeat += repeats.aBatch) {
            if (repeat == repeats.firstWeighing()) {
                heapAtFirst = heapOfTheGame();
            } else if (repeat == repeats.secondWeighing()) {
                heapAtSecond = heapOfTheGame();
            }
            batches.push_back(
                timed([&] {
                    for (int pushed = repeat; pushed < repeat + repeats.aBatch; ++pushed) {
                        server.push(type,
                                    rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                                        if (field.kind == NetPackage::Field::Integer && field.width >= 4) {
                                            rig::number(body, field.width,
                                                        idOf(field.width, naming, kFirstRepeatedId + pushed));
                                        } else if (field.kind == NetPackage::Field::String) {
                                            body.str("N" + std::to_string(pushed));
                                        } else {
                                            rig::plainValue(body, index, field);
                                        }
                                    }));
                        if ((pushed + 1) % repeats.aStep == 0 && pushed + 1 < repeat + repeats.aBatch) {
                            step(kFrameSeconds, false);
                        }
                    }
                    step(kFrameSeconds, true);
                    if (repeat + repeats.aBatch >= repeats.pushes) {
                        // What the pushes left to do comes due in the last batch, not in the next type's first frame.
                        step(5, false);
                        step(kFrameSeconds, true);
                    }
                }).run);
            server.takeRequests();
            faults.take();
            if (!GameWorld::current()) {
                ADD_FAILURE() << "the world is gone after " << hex(type) << " repeated" << naming.name;
                return false;
            }
        }
        const size_t heapAtTheEnd = heapOfTheGame();
        if (const Templates* templates = templatesFor(type, naming)) {
            // The units came into view, up to the most that the view keeps, and the latest of them are there.
            EXPECT_NE(GameWorld::current()->getSpFromId(idOf(8, naming, kFirstRepeatedId + repeats.pushes - 1)),
                      nullptr)
                << hex(type) << " repeated" << naming.name << " after the templates of " << hex(templates->templates);
        }
        const auto early =
            std::max(*std::max_element(batches.begin(), batches.begin() + 3), std::chrono::nanoseconds(kSlowestStart));
        const auto late = *std::max_element(batches.end() - 3, batches.end());
        EXPECT_LE(late, early * kSlowing)
            << hex(type) << " repeated" << naming.name << ": batches of " << milliseconds(early) << " ms at first, "
            << milliseconds(late) << " ms at last";
        // What each half held a push, 0 where the heap fell.
        const auto heldAPush = [](size_t from, size_t to, int pushes) {
            return (to > from ? to - from : 0) / static_cast<size_t>(pushes);
        };
        const size_t firstHalf =
            heldAPush(heapAtFirst, heapAtSecond, repeats.secondWeighing() - repeats.firstWeighing());
        const size_t secondHalf = heldAPush(heapAtSecond, heapAtTheEnd, repeats.pushes - repeats.secondWeighing());
        EXPECT_LE(std::min(firstHalf, secondHalf), kHeldAPush) << hex(type) << " repeated" << naming.name << " holds "
                                                               << firstHalf << " bytes a push, then " << secondHalf;
        return takesIds(fields);
    }

    static const Templates* templatesFor(uint16_t type, const Naming& naming) {
        const auto found = std::ranges::find_if(kTemplates, [&](const Templates& templates) {
            return templates.entries == type && templates.kind == naming.kind && !naming.hero;
        });
        return found == std::end(kTemplates) ? nullptr : found;
    }

    /// For a type whose entries of units of that naming need a template, sends the templates that its bodies name: the
    /// first, which plain values and a list's first entry name, and those of the repeated pushes. Each template's
    /// numbers are its key, the first field that it reads.
    void sendTemplatesFor(uint16_t type, const Naming& naming) {
        const Templates* templates = templatesFor(type, naming);
        if (!templates) {
            return;
        }
        std::vector<rig::ReadField> fields;
        {
            rig::FieldRecorder recorder(templates->templates);
            fields = learnFields(recorder, templates->templates, plainNaming(naming));
        }
        const auto send = [&](uint64_t key) {
            server.push(templates->templates,
                        rig::bodyOf(fields, [&](Wire& body, size_t index, const rig::ReadField& field) {
                            field.kind == NetPackage::Field::Integer&& field.width >= 4
                                ? rig::number(body, field.width, idOf(field.width, naming, key))
                                : rig::plainValue(body, index, field);
                        }));
        };
        send(1);
        const Repeats& repeats = kRepeats;
        for (int pushed = 0; pushed < repeats.pushes; ++pushed) {
            send(kFirstRepeatedId + pushed);
            if ((pushed + 1) % repeats.aStep == 0) {
                step(kFrameSeconds, (pushed + 1) % repeats.aBatch == 0);
            }
        }
        server.takeRequests();
        faults.take();
    }
};

TEST_P(HostileFieldsTest, EveryHeardTypeWithBodiesOfItsFieldsAndRepeatedNeitherFreezesNorFills) {
    const std::vector<uint16_t> types = typesOfThisPart(kFieldParts);
    if (types.empty()) {
        GTEST_SKIP() << "VELORA_SWEEP_TYPES names none of this part's types";
    }
    DownLoadResources::choices().forceHDResFlag = true;
    play(0x9904, {});
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        for (const Naming& naming : kNamings) {
            const bool takesIds = sweepFieldsOf(type, naming);
            if (HasFatalFailure() || !GameWorld::current()) {
                return;
            }
            if (!takesIds) {
                break;
            }
        }
    }
    const size_t heapAfter = rig::liveHeap();
    EXPECT_LT(heapAfter, heapBefore + kHeapGrowth)
        << (heapBefore >> 20) << " MB before, " << (heapAfter >> 20) << " MB after";
}

/// A part's name is the range of its types.
template <int Parts>
std::string partName(const testing::TestParamInfo<int>& part) {
    const std::vector<uint16_t> types = partTypes(part.param, Parts);
    return hex(types.front()).substr(2) + "To" + hex(types.back()).substr(2);
}

INSTANTIATE_TEST_SUITE_P(Sweep, HostileFramesTest, testing::Range(0, kParts), partName<kParts>);
INSTANTIATE_TEST_SUITE_P(Sweep, HostileFieldsTest, testing::Range(0, kFieldParts), partName<kFieldParts>);

}  // namespace
}  // namespace velora
