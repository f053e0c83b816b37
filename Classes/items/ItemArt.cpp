/*
 * Turns a quality into rich-text colour by writing its colour table entry in hexadecimal.
 */
#include "Classes/items/ItemArt.h"

#include "Classes/gameui/util/UtilExt.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora::itemart {

GameMarkup qualityColor(int quality) {
    return GameMarkup::format("{0%X}", UtilExt::getTABLE_ITEMCOLOR(quality));
}

}  // namespace velora::itemart
