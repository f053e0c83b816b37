#include "desktop/replay/Replay.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "Classes/app/GameApplication.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/world/GameWorld.h"
#include "desktop/game/Activity.h"
#include "desktop/game/Windows.h"
#include "desktop/host/GameLog.h"
#include "desktop/host/StandIns.h"
#include "desktop/host/Window.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "desktop/replay/Layout.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/script/LuaEngine.h"

namespace desktop {

Replay::Replay(Window& window, Settings settings)
    : window_(window), settings_(std::move(settings)), startWidth_(window.width()), startHeight_(window.height()) {}

namespace {

using engine::Director;
using engine::Point;
using engine::TouchPhase;
using RealClock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 45;
constexpr std::chrono::duration<float> kFrameDuration{kFrameSeconds};
/// Without a window most frames are not drawn, which is what makes a replay quick.
constexpr unsigned kFramesPerDrawing = 6;
/// A wait fails only when both the frames and the real time of the patience have run out, so that a busy machine does
/// not fail it. A replay may ask for more.
constexpr int kLongestPatienceSeconds = 3600;
constexpr int kFramesAtRest = 8;
constexpr int kHoldFrames = 45;
constexpr int kDragFrames = 12;

using Failure = Replay::Failure;

const std::string& word(const Step& step, size_t index) {
    if (index >= step.words.size()) {
        throw Failure("something is missing after the command");
    }
    return step.words[index];
}

int count(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos) {
        throw Failure(text + " is not a number of frames");
    }
    return std::stoi(text);
}

int countOr(const Step& step, size_t index, int fallback) {
    return index < step.words.size() ? count(step.words[index]) : fallback;
}

/// "x,y" in design points from the top-left corner, as on a screenshot.
std::optional<Point> parsePoint(const std::string& text) {
    Point point;
    char more = 0;
    if (std::sscanf(text.c_str(), "%f,%f%c", &point.x, &point.y, &more) != 2) {
        return std::nullopt;
    }
    return Point(point.x, Director::instance().getWinSize().height - point.y);
}

/// "map:x,y" in map pixels, as the hero's position is given: the ground there, wherever the camera has put it.
std::optional<Point> parseMapPoint(const std::string& text) {
    constexpr std::string_view kPrefix = "map:";
    Point point;
    char more = 0;
    if (!text.starts_with(kPrefix) ||
        std::sscanf(text.c_str() + kPrefix.size(), "%f,%f%c", &point.x, &point.y, &more) != 2) {
        return std::nullopt;
    }
    return point;
}

/// A replay's word to the townsfolk of the sample server's quiet world, which the game itself never sends: a stroller
/// comes out at a point of the town, or walks on to one, and the game hears of it as of any stroller, in the frames of
/// a role that comes into view and of a unit's move. The reply is the stroller's unit id, or why the server would not.
class StrollerWordNetMsg : public velora::NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xF001;
    static constexpr uint16_t kResponse = 0xF002;
    enum What : uint8_t { kBring = 1, kWalk = 2 };

    StrollerWordNetMsg(What what, std::string name, Point mapPoint)
        : NormalNetMsg(kRequest, kResponse), what_(what), name_(std::move(name)), mapPoint_(mapPoint) {}

    void write(velora::NetPackage* package) override {
        package->pushAnByte(what_);
        package->pushString(name_);
        package->pushU16(static_cast<uint16_t>(mapPoint_.x));
        package->pushU16(static_cast<uint16_t>(mapPoint_.y));
    }
    void read(velora::NetPackage* package) override { unitId_ = package->popU64(); }
    void unhappyResult(velora::NetPackage* package) override { setWarningText(package->popString()); }

    uint64_t getUnitId() const { return unitId_; }

private:
    What what_;
    std::string name_;
    Point mapPoint_;
    uint64_t unitId_ = 0;
};

/// A replay's word to the mall of the sample server's quiet world, which the game itself never sends: the player's
/// timed sale of the item of that name ends that many seconds from now, so that a journey watches a sale end without
/// the server's sales being short for it. The reply is the seconds left, as the mall's list tells them from then on,
/// or why the server would not.
class SaleEndWordNetMsg : public velora::NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xF003;
    static constexpr uint16_t kResponse = 0xF004;

    SaleEndWordNetMsg(std::string name, uint32_t seconds)
        : NormalNetMsg(kRequest, kResponse), name_(std::move(name)), seconds_(seconds) {}

    void write(velora::NetPackage* package) override {
        package->pushString(name_);
        package->pushU32(seconds_);
    }
    void read(velora::NetPackage* package) override { secondsLeft_ = package->popU32(); }
    void unhappyResult(velora::NetPackage* package) override { setWarningText(package->popString()); }

    uint32_t getSecondsLeft() const { return secondsLeft_; }

private:
    std::string name_;
    uint32_t seconds_;
    uint32_t secondsLeft_ = 0;
};

/// Where a tap lands on the ground at that point of the map; nothing while no map is shown.
std::optional<Point> groundAt(Point mapPoint) {
    // The unit that takes taps on the open map reads a touch in its own space, which is the map's.
    const velora::MapTouchUnit* ground = velora::MapTouchUnit::getInstance();
    if (!ground->isRunning()) {
        return std::nullopt;
    }
    return ground->convertToWorldSpace(mapPoint);
}

}  // namespace

bool Replay::play(std::span<const Step> steps) {
    watchLayout();
    for (const Step& step : steps) {
        // The layout step reads what clipped each text in the frame drawn last, and draws nothing itself: the frame
        // before it is drawn, as the game draws each of its frames.
        beforeLayout_ = &step + 1 != steps.data() + steps.size() && (&step + 1)->command == "layout";
        try {
            perform(step);
        } catch (const Failure& failure) {
            report(step, failure.what());
            return false;
        }
    }
    return true;
}

void Replay::perform(const Step& step) {
    static const std::map<std::string, void (Replay::*)(const Step&)> commands = {
        {"tap", &Replay::tap},
        {"hold", &Replay::hold},
        {"drag", &Replay::drag},
        {"type", &Replay::type},
        {"key", &Replay::key},
        {"frames", &Replay::frames},
        {"wait", &Replay::wait},
        {"until", &Replay::until},
        {"open", &Replay::open},
        {"lua", &Replay::lua},
        {"shake", &Replay::shake},
        {"background", &Replay::background},
        {"foreground", &Replay::foreground},
        {"lose-context", &Replay::loseContext},
        {"size", &Replay::size},
        {"server", &Replay::server},
        {"screenshot", &Replay::screenshot},
        {"layout", &Replay::layout},
        {"wander", &Replay::wander},
        {"patience", &Replay::patience},
    };
    const auto command = commands.find(step.command);
    if (command == commands.end()) {
        throw Failure("there is no such command");
    }
    (this->*command->second)(step);
    runFrame(false, std::exchange(beforeLayout_, false));
}

void Replay::report(const Step& step, const std::string& reason) {
    GameLog::flush();  // the game's lines that came before the failure stand before its report
    if (Director::instance().isStarted()) {
        std::fprintf(stderr, "On screen:\n%s", probe::describeScreen().c_str());
        saveScreenshot("failure");
    }
    std::fprintf(stderr, "%s: %s %s: %s\n", step.place.c_str(), step.command.c_str(), step.rest.c_str(),
                 reason.c_str());
}

void Replay::runFrame(bool mustDraw, bool drawAsWell) {
    StandIns::instance().runPosted();
    // Drawn as well, it is counted all the same, and the frames drawn after it are those that would be.
    const bool draw = mustDraw || settings_.show || ++frameNumber_ % kFramesPerDrawing == 0 || drawAsWell;
    Director::instance().step(kFrameSeconds, draw);
    // The layout step reads what lies under the texts in the pixels of this frame, read before it is presented.
    if (drawAsWell && Director::instance().isStarted()) {
        keepFrameForLayout();
    }
    if (!Director::instance().isStarted() || (settings_.show && !settings_.show())) {
        throw Failure("the game has ended");
    }
    if (draw && !settings_.show) {
        // Nobody sees it, but the frame is presented all the same: the pictures that it drew and the game let go are
        // freed only once the driver has drawn it.
        window_.present();
    }
    // A warning fades after a few seconds, so each is printed as it comes, for a reader of the output.
    if (std::string warning = shownWarning(); warning != shownWarning_) {
        if (!warning.empty()) {
            std::fprintf(GameLog::terminal(), "shown: %s\n", warning.c_str());
            std::fflush(GameLog::terminal());
        }
        shownWarning_ = std::move(warning);
    }
    if (!settings_.show && isWaitingForOthers()) {
        // Game time must not outrun a server or a worker, or the game's own time-outs would fire.
        std::this_thread::sleep_for(kFrameDuration);
    }
    if (settings_.faults) {
        if (const std::vector<std::string> faults = settings_.faults->take(); !faults.empty()) {
            throw Failure(faults.front());
        }
    }
}

void Replay::runFrames(int count) {
    while (count-- > 0) {
        runFrame();
    }
}

void Replay::runUntil(const std::function<bool()>& condition, const std::string& failure) {
    const auto deadline = RealClock::now() + std::chrono::seconds(patienceSeconds_);
    for (int waited = 0; !condition(); ++waited) {
        if (waited > static_cast<int>(static_cast<float>(patienceSeconds_) / kFrameSeconds)) {
            if (RealClock::now() > deadline) {
                throw Failure(failure);
            }
            std::this_thread::sleep_for(kFrameDuration);
        }
        runFrame();
    }
}

Point Replay::aim(const std::string& target) {
    const std::optional<Point> fixed = parsePoint(target);
    const std::optional<Point> onMap = parseMapPoint(target);
    const engine::Node* node = nullptr;
    const auto locate = [&]() -> std::optional<Point> {
        if (fixed) {
            return fixed;
        }
        if (onMap) {
            return groundAt(*onMap);
        }
        node = probe::find(target);
        return node ? std::optional(probe::centreOf(node)) : std::nullopt;
    };
    Point point;
    int resting = 0;
    std::string cover;
    const auto atRest = [&] {
        const std::optional<Point> found = locate();
        const Point previous = std::exchange(point, found.value_or(Point()));
        // A player's finger lands on whatever lies in front, such as a notice passing over a window's button.
        engine::Node* over = found && node ? coverAt(node, point) : nullptr;
        cover = over ? probe::nameOrClassOf(over) : std::string();
        const bool isReady = found && !over && !isInputBlocked() && previous.distanceTo(point) < 1;
        resting = isReady ? resting + 1 : 0;
        return resting >= kFramesAtRest;
    };
    constexpr std::string_view kNotAtRest = "it did not appear and come to rest";
    try {
        runUntil(atRest, std::string(kNotAtRest));
    } catch (const Failure& failure) {
        if (cover.empty() || failure.what() != kNotAtRest) {
            throw;
        }
        throw Failure(cover + " stays over it");
    }
    return point;
}

void Replay::touch(TouchPhase phase, Point point) {
    const Point view = Director::instance().convertToUI(point);
    engine::host::touch(phase, view.x, view.y);
    runFrame(true);
}

void Replay::tap(const Step& step) {
    const Point point = aim(word(step, 0));
    touch(TouchPhase::Began, point);
    // What took the touch, when it is neither the target nor holds it nor lies inside it nor shares its window, was in
    // front of it there: the step fails rather than play on with a tap that went astray.
    // The router remembers the taker of an earlier touch that was freed before it ended, such as a list's drag that
    // turned a page: only a node that holds a touch now took this one.
    const engine::TouchRouter& router = engine::TouchRouter::instance();
    engine::Node* taker = router.getTouchingNode();
    const engine::Node* target =
        parsePoint(word(step, 0)) || parseMapPoint(word(step, 0)) ? nullptr : probe::find(word(step, 0));
    if (taker && target && router.IsGetTouchingNode(taker) && tookInstead(taker, target)) {
        touch(TouchPhase::Cancelled, point);
        throw Failure("the touch went to " + probe::nameOrClassOf(taker) + ", which lies over it");
    }
    touch(TouchPhase::Ended, point);
}

void Replay::hold(const Step& step) {
    const Point point = aim(word(step, 0));
    touch(TouchPhase::Began, point);
    runFrames(countOr(step, 1, kHoldFrames));
    touch(TouchPhase::Ended, point);
}

void Replay::drag(const Step& step) {
    const Point from = aim(word(step, 0));
    const Point to = aim(word(step, 1));
    // A finger glides over a frame each, or jumps in fewer moves, as a quick flick that the screen reads once.
    const int moves = std::max(countOr(step, 3, kDragFrames), 1);
    touch(TouchPhase::Began, from);
    for (int i = 1; i <= moves; ++i) {
        touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    runFrames(countOr(step, 2, 0));
    touch(TouchPhase::Ended, to);
}

void Replay::type(const Step& step) {
    if (!engine::ime::attached()) {
        throw Failure("no text field has the keyboard");
    }
    engine::host::insertText(step.rest);
}

void Replay::key(const Step& step) {
    const std::string& name = word(step, 0);
    if (name == "back" || name == "menu") {
        engine::host::keyPressed(name == "back" ? engine::Key::Back : engine::Key::Menu);
    } else if (name == "enter") {
        engine::host::insertText("\n");
    } else if (name == "delete") {
        for (int left = countOr(step, 1, 1); left > 0; --left) {
            engine::host::deleteBackward();
        }
    } else {
        throw Failure("the keys are back, menu, enter and delete");
    }
}

void Replay::frames(const Step& step) {
    runFrames(count(word(step, 0)) - 1);
}

void Replay::wait(const Step& step) {
    if (word(step, 0) == "gone") {
        runUntil([&] { return !probe::find(word(step, 1)); }, "it is still there");
        return;
    }
    // "wait A or B ..." takes whichever comes first, and says which, for a script that must tell outcomes apart.
    std::vector<std::string> targets = {word(step, 0)};
    for (size_t index = 1; index < step.words.size(); index += 2) {
        if (step.words[index] != "or") {
            throw Failure("targets are separated by \"or\"");
        }
        targets.push_back(word(step, index + 1));
    }
    const std::string* found = nullptr;
    runUntil(
        [&] {
            const auto there =
                std::ranges::find_if(targets, [](const std::string& target) { return probe::find(target); });
            found = there == targets.end() ? nullptr : &*there;
            return found != nullptr;
        },
        "it did not appear");
    if (targets.size() > 1) {
        std::fprintf(GameLog::terminal(), "replay: %s is there\n", found->c_str());
        std::fflush(GameLog::terminal());
    }
}

void Replay::until(const Step& step) {
    const std::string code = "return " + step.rest;
    engine::LuaEngine* lua = engine::LuaEngine::getDefault();
    runUntil(
        [&] {
            const int result = lua->executeBuffer(code.data(), static_cast<int>(code.size()), "until");
            // Not a true value: a condition that cannot be read would otherwise pass at once.
            if (result == engine::LuaEngine::kCompileError) {
                throw Failure("the condition does not compile");
            }
            return result != 0;
        },
        "it stayed false");
}

void Replay::patience(const Step& step) {
    const std::string& text = word(step, 0);
    const int seconds =
        text.size() <= 4 && text.find_first_not_of("0123456789") == text.npos ? std::atoi(text.c_str()) : 0;
    if (seconds < 1 || seconds > kLongestPatienceSeconds) {
        throw Failure(text + " is not a number of seconds from 1 to 3600");
    }
    patienceSeconds_ = seconds;
}

void Replay::open(const Step& step) {
    if (!openWindow(word(step, 0))) {
        throw Failure("the desktop has no window of that name");
    }
}

void Replay::lua(const Step& step) {
    if (engine::LuaEngine::getDefault()->executeString(step.rest.c_str()) != 0) {
        throw Failure("the code failed");
    }
}

void Replay::shake(const Step& step) {
    constexpr double kForce = 3;
    for (int left = countOr(step, 0, kHoldFrames); left > 0; --left) {
        const double force = left % 2 == 0 ? kForce : -kForce;
        engine::host::accelerated({force, force, force, Director::instance().getTotalFrames() * kFrameSeconds});
        runFrame();
    }
}

void Replay::background(const Step&) {
    engine::host::pause();
}

void Replay::foreground(const Step&) {
    engine::host::resume();
}

void Replay::loseContext(const Step&) {
    if (!window_.replaceContext()) {
        throw Failure("no new GL context could be made");
    }
    GameApplication::surfaceCreated(window_.width(), window_.height());
}

void Replay::size(const Step& step) {
    int width = startWidth_;
    int height = startHeight_;
    char more = 0;
    if (word(step, 0) != "start" && (std::sscanf(word(step, 0).c_str(), "%dx%d%c", &width, &height, &more) != 2 ||
                                     width < 320 || height < 240 || width > 8192 || height > 8192)) {
        throw Failure(word(step, 0) + " is not a size such as 960x640, nor start");
    }
    if (!window_.resize(width, height)) {
        throw Failure("the window did not take that size");
    }
    engine::host::surfaceResized(window_.width(), window_.height());
}

void Replay::server(const Step& step) {
    // The launcher names the sample server that it started. A replay may freeze it and let it go on, as a server that
    // stops answering and starts again, and in its quiet world it may bring a stroller out and walk him, and end a
    // timed sale of the mall, through the game's own connection to it.
    const char* named = std::getenv("VELORA_SAMPLE_SERVER");
    const int pid = named ? std::atoi(named) : 0;
    const std::string& what = word(step, 0);
    static const std::map<std::string, StrollerWordNetMsg::What> kWords = {{"bring", StrollerWordNetMsg::kBring},
                                                                           {"walk", StrollerWordNetMsg::kWalk}};
    const auto stroll = kWords.find(what);
    if (what != "freeze" && what != "thaw" && what != "end" && stroll == kWords.end()) {
        throw Failure("the server can be frozen and thawed, bring and walk a stroller, and end a sale");
    }
    if (pid <= 0) {
        throw Failure("no sample server was started for this run");
    }
    if (stroll != kWords.end()) {
        strollerWord(stroll->second, word(step, 1), word(step, 2));
    } else if (what == "end") {
        // A name as a replay writes a text, in double quotes where it holds a space, or bare.
        const std::string& name = word(step, 1);
        saleEndWord(std::string(probe::quoted(name).value_or(name)), word(step, 2));
    } else if (kill(pid, what == "freeze" ? SIGSTOP : SIGCONT) != 0) {
        throw Failure("the sample server cannot be reached");
    }
}

void Replay::askTheServer(velora::NormalNetMsg& request) {
    // The server hears a replay's word only from a game that has entered the world: before, it would leave it
    // unanswered.
    if (!velora::GameWorld::current()) {
        throw Failure("the game has not entered the world, where the server hears a replay's word");
    }
    velora::NewSendHandler::sendNetMsg(&request);
    // Game time waits for the answer as it waits for any server, so that what the frames before it began, as a walk,
    // has not run on while the server answered.
    const auto deadline = RealClock::now() + std::chrono::seconds(patienceSeconds_);
    while (!request.isComplete()) {
        if (RealClock::now() > deadline) {
            throw Failure("the sample server did not answer");
        }
        std::this_thread::sleep_for(kFrameDuration);
        runFrame();
    }
    if (!request.succeeded()) {
        throw Failure("the sample server would not: " + request.getWarningText());
    }
}

void Replay::strollerWord(uint8_t what, const std::string& name, const std::string& place) {
    const std::optional<Point> mapPoint = parseMapPoint(place);
    if (!mapPoint || mapPoint->x < 0 || mapPoint->y < 0 || mapPoint->x > UINT16_MAX || mapPoint->y > UINT16_MAX) {
        throw Failure(place + " is not a point of the map such as map:560,712");
    }
    const engine::Ref<StrollerWordNetMsg> request(
        new StrollerWordNetMsg(static_cast<StrollerWordNetMsg::What>(what), name, *mapPoint));
    askTheServer(*request);
    // The frames that told the game of him came before the answer, on the same connection.
    const velora::GameWorld* world = velora::GameWorld::current();
    if (!world || !world->getSpFromId(request->getUnitId())) {
        throw Failure("the game has no " + name + " in view");
    }
}

void Replay::saleEndWord(const std::string& name, const std::string& seconds) {
    if (seconds.empty() || seconds.size() > 9 || seconds.find_first_not_of("0123456789") != seconds.npos) {
        throw Failure(seconds + " is not a number of seconds");
    }
    const engine::Ref<SaleEndWordNetMsg> request(
        new SaleEndWordNetMsg(name, static_cast<uint32_t>(std::stoul(seconds))));
    askTheServer(*request);
    if (request->getSecondsLeft() != std::stoul(seconds)) {
        throw Failure("the sale of " + name + " ends in " + std::to_string(request->getSecondsLeft()) + " s");
    }
}

void Replay::screenshot(const Step& step) {
    // A picture of the game busy, as under the spinner of a wait, is taken as it stands; any other waits for the game
    // to take input again.
    const bool busy = step.words.size() > 1 && word(step, 1) == "busy";
    if (step.words.size() > (busy ? 2 : 1)) {
        throw Failure("a screenshot takes a name, and busy to be taken while the game is busy");
    }
    if (!busy) {
        runUntil([] { return !isInputBlocked(); }, "the game stays busy");
    } else if (!isInputBlocked()) {
        throw Failure("the game is not busy");
    }
    saveScreenshot(word(step, 0));
}

void Replay::layout(const Step&) {
    runUntil([] { return !isInputBlocked(); }, "the game stays busy");
    const std::vector<std::string> faults = layoutFaults();
    if (faults.empty()) {
        return;
    }
    std::string all;
    for (const std::string& fault : faults) {
        all += "\n  " + fault;
    }
    throw Failure("the texts are badly laid out:" + all);
}

void Replay::saveScreenshot(const std::string& name) {
    const std::filesystem::path file = settings_.screenshots / (name + ".png");
    Director::instance().step(0, true);
    const bool saved = window_.screenshot().save(file);
    std::fprintf(GameLog::terminal(), "%s %s\n", saved ? "Wrote" : "Could not write", file.c_str());
    std::fflush(GameLog::terminal());
    if (!saved && name != "failure") {
        throw Failure("the file could not be written");
    }
}

}  // namespace desktop
