/*
 * Hooks into the calls to Java, the reading of replies and the login stores, and turns what they
 * report into lines of text that gather until take collects them.
 */
#include "desktop/game/FaultWatch.h"

#include <utility>

#include "Classes/app/Session.h"
#include "Classes/net/NetPackage.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/Device.h"

namespace desktop {

FaultWatch::FaultWatch() {
    StandIns::instance().setObserver([this](const java::Method& method, std::span<const java::Value> arguments) {
        // Null when there are no arguments or the first is not a string; such calls are passed
        // over.
        const auto* text = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments.front());
        if (!text || method.className != engine::kDeviceClass) {
            return;
        }
        if (method.name == "showMessageBox") {
            add("message box: " + *text);
        } else if (text->starts_with("[LUA ERROR]") || text->starts_with("not found string")) {
            add(*text);
        }
    });
    velora::NetPackage::setOverrunHandler([this](const velora::NetPackage& package) {
        add(engine::format("reply 0x%04X was read past its end", package.getType()));
    });
    // Setting this handler returns the one before it, which the destructor puts back.
    closedAsks_ = velora::LoginSession::onAskedWhileClosed([this](int slot, const std::string& caller) {
        add(engine::format("login store %d was asked for after its login ended, by %s", slot, caller.c_str()));
    });
}

// The handlers hold this object's address, so they must be gone before its members are.
FaultWatch::~FaultWatch() {
    velora::LoginSession::onAskedWhileClosed(std::move(closedAsks_));
    velora::NetPackage::setOverrunHandler(nullptr);
    StandIns::instance().setObserver(nullptr);
}

void FaultWatch::add(std::string fault) {
    const std::scoped_lock lock(mutex_);
    faults_.push_back(std::move(fault));
}

std::vector<std::string> FaultWatch::take() {
    const std::scoped_lock lock(mutex_);
    // Leaves an empty list behind under the same lock, so each fault is handed out once.
    return std::exchange(faults_, {});
}

}  // namespace desktop
