/*
 * Decides whether the hero may open a function of the game and foretells which functions open
 * next. The gate table lives in the login session: setFunctionLimitInfo replaces it, and the
 * checks and forecasts read it through gates(). canOpenGameUI adds the current hero's level and
 * passes on to canOpenAtLevel, which judges the gate and, if asked, shows why it is shut.
 * createTaskDataByLev does the same for createTaskDataForLevel, which words a forecast as a task.
 * With no table held, canOpenAtLevel refuses and no forecast is made.
 */
#include <algorithm>
#include <optional>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/input/TouchRouter.h"

namespace velora {
namespace {

// Entry 0 holds the common words, and explainLock adds a function's id to it, so function 7 asks
// for entry 7.
constexpr TextId kLockedUntilLevel{TextTable::LimitAlert, 0};
constexpr TextId kForecastTitle{TextTable::TaskList, 60};
constexpr TextId kForecastFirst{TextTable::TaskList, 61};
constexpr TextId kForecastMore{TextTable::TaskList, 62};
/// How the text tables' answer for a missing entry begins.
constexpr const char* kMissingText = "not found string";

constexpr int kLoneOkIcon = 48;
// The search in forecastAfter starts from this level, so a gate at 998 can still be foretold and
// one at 999 cannot.
constexpr uint32_t kHighestAnnouncedLevel = 998;

using FunctionGates = std::vector<FuncionLimitInfo>;

/// What the server last said of this login's gates; null until it has said anything.
const FunctionGates* gates() {
    return LoginSession::existing<FunctionGates>(LoginStore::functionGates);
}

const User* findHero() {
    const GameWorld* world = GameWorld::current();
    return world ? world->user.get() : nullptr;
}

void explainLock(const FuncionLimitInfo& limit) {
    const TextId own = kLockedUntilLevel + static_cast<int>(limit.getFunctionLimitId());
    // A function without words of its own takes the common ones, rather than the tables' note of a missing entry.
    const bool hasOwn = !own.text().empty() && !own.text().starts_with(kMissingText);
    const std::string text = (hasOwn ? own : kLockedUntilLevel).format(limit.getFunctionLimitLevel());
    PopUpUI* dialog = PopUpUI::createPopUpUI("cancelWait", "", text, nullptr);
    dialog->setShowAnimUI(true, engine::TouchRouter::instance().getTouchingPoint());
    dialog->setOkIcon(kLoneOkIcon);
    dialog->enqueue();
}

/// The next level at which functions open, and their names.
struct Forecast {
    uint32_t level = kHighestAnnouncedLevel;
    std::vector<std::string> names;
};

// Finds the lowest gate level above the hero's in one pass, with the names that share it. For a
// hero of level 10 and gates at 30, 20, 20 and 15, the level drops from 998 to 30, then 20,
// gathers the second 20, and ends at 15 with that gate's name alone.
Forecast forecastAfter(uint32_t heroLevel, const std::vector<FuncionLimitInfo>& table) {
    Forecast next;
    for (const FuncionLimitInfo& limit : table) {
        const uint32_t level = limit.getFunctionLimitLevel();
        if (level <= heroLevel || level > next.level) {
            continue;
        }
        const std::string& name = TextId{TextTable::LimitName, static_cast<int>(limit.getFunctionLimitId())}.text();
        // A gate without a name is passed over before it can lower the level, or it would hide
        // later gates that do have names.
        if (name.starts_with(kMissingText)) {
            continue;
        }
        // A lower level makes the names gathered so far wrong, so the list starts again empty.
        if (level < next.level) {
            next = {level, {}};
        }
        // Several gates may carry the same name; it is announced once.
        if (std::ranges::count(next.names, name) == 0) {
            next.names.push_back(name);
        }
    }
    return next;
}

}  // namespace

// A null table forgets the gates, after which canOpenAtLevel refuses everything. An empty table is
// held like any other and locks nothing.
void UtilExt::setFunctionLimitInfo(const std::vector<FuncionLimitInfo>* table) {
    // Copied first: the table may be the one held.
    std::optional<FunctionGates> next = table ? std::optional(*table) : std::nullopt;
    LoginSession::drop(LoginStore::functionGates);
    if (next) {
        // The store makes an empty table and takes over the copy's contents by the swap, which
        // spares copying the elements a second time.
        LoginSession::hold<FunctionGates>(LoginStore::functionGates, [] { return new FunctionGates; })->swap(*next);
    }
}

const std::vector<FuncionLimitInfo>* UtilExt::getFunctionLimitInfo() {
    return gates();
}

bool UtilExt::canOpenGameUI(uint32_t function, bool warns, const std::string& message) {
    const User* hero = findHero();
    // Without a world or a hero there is no level to judge by, and the answer is yes, even while
    // no gates are known.
    return !hero || canOpenAtLevel(hero->getLevel(), function, warns, message);
}

bool UtilExt::canOpenGameUI(const engine::Node& window, uint32_t function, const std::string& message) {
    const User* hero = findHero();
    return !hero || canOpenAtLevel(hero->getLevel(), function, message, &window);
}

bool UtilExt::canOpenAtLevel(uint32_t level, uint32_t function, bool warns, const std::string& message) {
    // Without warning the message becomes nullopt, which is not the same as an empty one: nullopt
    // keeps silent, an empty text asks for the standard explanation.
    return canOpenAtLevel(level, function, warns ? std::optional(message) : std::nullopt, nullptr);
}

bool UtilExt::canOpenAtLevel(uint32_t level, uint32_t function, const std::optional<std::string>& message,
                             const engine::Node* window) {
    const FunctionGates* known = gates();
    // Refuses without a dialog, since there is no gate whose level could be explained.
    if (!known) {
        return false;
    }
    // The first entry for the function decides; a function that has no entry is open.
    const auto limit = std::ranges::find(*known, function, &FuncionLimitInfo::getFunctionLimitId);
    // One unmet condition is enough to lock. With a gate at level 20 and VIP level 2, a hero of
    // level 25 and VIP level 1 stays locked out.
    const bool locked =
        limit != known->end() &&
        (limit->getFunctionLimitTask() == FuncionLimitInfo::kTaskNotDone || level < limit->getFunctionLimitLevel() ||
         MainController::userData->getVipInfo().m_nVipLv < limit->getFunctionLimitVipLv());
    if (!locked || !message) {
        return !locked;
    }
    if (message->empty()) {
        explainLock(*limit);
    } else if (window) {
        warnAbout(*window, *message);
    } else {
        warn(*message);
    }
    return false;
}

std::unique_ptr<TaskData> UtilExt::createTaskDataByLev() {
    // Without gates or a hero there is no forecast, and the caller gets null.
    const User* hero = gates() ? findHero() : nullptr;
    return hero ? createTaskDataForLevel(hero->getLevel()) : nullptr;
}

std::unique_ptr<TaskData> UtilExt::createTaskDataForLevel(uint32_t level) {
    // The default forecast has no names, so missing gates end in the same null as a hero with
    // nothing left to unlock.
    const Forecast next = gates() ? forecastAfter(level, *gates()) : Forecast();
    if (next.names.empty()) {
        return nullptr;
    }
    // Each further name wraps the text built so far. For names A, B and C, the first pattern takes
    // the level and A, the next takes that text and B, and the last takes the result and C.
    std::string text = kForecastFirst.format(next.level, next.names.front());
    for (size_t i = 1; i < next.names.size(); ++i) {
        text = kForecastMore.format(text, next.names[i]);
    }
    auto task = std::make_unique<TaskData>();
    task->kind = TaskData::kForecast;
    task->name = kForecastTitle.format(level, next.level);
    task->conditions.push_back({.text = text});
    return task;
}

bool UtilExt::checkUserVipMax() {
    const VipNotifyData& vip = MainController::userData->getVipInfo();
    return vip.m_nVipLv == vip.m_nMaxVipLv;
}

}  // namespace velora
