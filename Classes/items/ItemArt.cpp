#include "Classes/items/ItemArt.h"

#include "Classes/gameui/util/UtilExt.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora::itemart {

std::string qualityColor(int quality) {
    return vl::stringFormat("{0%X}", UtilExt::getTABLE_ITEMCOLOR(quality));
}

}  // namespace velora::itemart
