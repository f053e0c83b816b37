/*
 * Registers two mount windows; their create functions need no arguments, so they serve as makers
 * directly.
 */
#include "Classes/mounts/HorseList.h"
#include "Classes/mounts/HorseTrained.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kMountList("HorseList", &velora::HorseList::create);
const NamedWindow kMountTraining("HorseTrained", &velora::HorseTrained::create);

}  // namespace
}  // namespace desktop
