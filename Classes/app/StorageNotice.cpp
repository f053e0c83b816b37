#include "Classes/app/StorageNotice.h"

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

bool told = false;

}  // namespace

void tellDataNotSaved() {
    // Where no overlay can show it yet, the next failure that can be seen is told instead.
    if (!told && TopMessage::existing()) {
        told = true;
        warn(kCannotWriteData);
    } else {
        engine::log("The data could not be saved");
    }
}

}  // namespace velora
