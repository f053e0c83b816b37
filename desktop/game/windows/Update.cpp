/*
 * Registers the download window.
 */
#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/SlicedDownloadUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kPartDownload("SlicedDownloadUI", [] {
    // The player's data is told first, so the request stands before the window is created.
    velora::MainController::userData->needToDownloadAllOthersRes();
    return velora::SlicedDownloadUI::create();
});

}  // namespace
}  // namespace desktop
