#pragma once

// For the source file of a window: the decoder, its screens and the kinds of component. Scroll panes are in ui/scroll.

#include "ui/components/UEPButton.h"
#include "ui/components/UEPCanvas.h"
#include "ui/components/UEPComponents.h"
#include "ui/components/UEPFileNode.h"
#include "ui/components/UEPImageBox.h"
#include "ui/components/UEPToggleButton.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
