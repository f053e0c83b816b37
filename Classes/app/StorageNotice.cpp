#include "Classes/app/StorageNotice.h"

#include <string_view>

#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/StorageFault.h"

namespace velora {
namespace {

/// Room that a small file needs: the text counts in megabytes, so any size under one tells one.
constexpr int64_t kSmallFileKilobytes = 1;
/// As long as a warning shows: an overlay replaced sooner, as a new scene replaces it, took the warning with it.
constexpr int64_t kShownMillis = 2000;

/// The one warning of a run, from the first failed save until the player has seen it.
struct Notice {
    enum State { None, Kept, Shown, Told };
    State state = None;
    std::string text;
    engine::Weak<TopMessage> shownOn;
    int64_t shownAt = 0;
};

/// One warning for a run.
Notice& notice() {
    return *RunSession::hold<Notice>(RunStore::storageNotice, [] { return new Notice; });
}

void show(TopMessage& overlay) {
    Notice& kept = notice();
    kept.state = Notice::Shown;
    kept.shownOn = &overlay;
    kept.shownAt = engine::Clock::nowMillis();
    warn(kept.text);
}

}  // namespace

std::string shortOfSpaceText(int64_t neededKilobytes) {
    // Texts are data, so the conversion is replaced by hand instead of being given to printf.
    std::string text = kShortOfSpace.text();
    const size_t start = text.find('%');
    const size_t end = start == text.npos ? start : text.find_first_not_of("0123456789lLqjI", start + 1);
    if (end != text.npos && std::string_view("diu").find(text[end]) != text.npos) {
        text.replace(start, end + 1 - start, std::to_string(neededKilobytes / 1024 + 1));
    }
    return text;
}

void tellDataNotSaved(int error) {
    engine::logError("The data could not be saved (%d)", error);
    Notice& kept = notice();
    if (kept.state != Notice::None) {
        return;
    }
    kept.text = vl::storageFaultOf(error) == vl::StorageFault::NoRoom ? shortOfSpaceText(kSmallFileKilobytes)
                                                                      : kCannotWriteData.text();
    kept.state = Notice::Kept;
    tellKeptStorageNotice();
}

void tellKeptStorageNotice() {
    Notice& kept = notice();
    TopMessage* overlay = TopMessage::existing();
    if (kept.state == Notice::Shown && overlay != kept.shownOn.get() &&
        engine::Clock::nowMillis() - kept.shownAt >= kShownMillis) {
        kept.state = Notice::Told;
    }
    if ((kept.state == Notice::Kept || kept.state == Notice::Shown) && overlay && overlay != kept.shownOn.get()) {
        show(*overlay);
    }
}

}  // namespace velora
