#pragma once

namespace vl {

/// How a frame is drawn. The digits name the cells of a three-by-three grid, counted in reading order.
enum UILayerStyle : int {
    UILAYER_STYLE_NULL = 0,
    UILAYER_STYLE_COLOR = 1,                ///< The fill colour inside a border.
    UILAYER_STYLE_SPRITE = 2,               ///< An animation, centred.
    UILAYER_STYLE_IMAGE_ALL_9 = 3,          ///< Nine-patch.
    UILAYER_STYLE_IMAGE_ALL_8 = 4,          ///< Nine-patch whose centre is the fill colour.
    UILAYER_STYLE_IMAGE_H_012 = 5,          ///< Three-patch across.
    UILAYER_STYLE_IMAGE_V_036 = 6,          ///< Three-patch down.
    UILAYER_STYLE_IMAGE_HLM = 7,            ///< Nine-patch whose right column is the left one mirrored.
    UILAYER_STYLE_IMAGE_VTM = 8,            ///< Nine-patch whose bottom row is the top one mirrored.
    UILAYER_STYLE_IMAGE_BACK_4 = 9,         ///< Stretched.
    UILAYER_STYLE_IMAGE_BACK_4_CENTER = 10  ///< At its own size, centred.
};

}  // namespace vl
