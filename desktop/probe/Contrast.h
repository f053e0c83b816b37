#pragma once

#include "velorasoft/graphics/values/Color.h"

namespace desktop::probe {

/// The check reads a text by the measure that the game draws it by.
using vl::kLeastReadingContrast;
using vl::readingContrast;

}  // namespace desktop::probe
