#include "tests/support/engine/Afresh.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/SimpleMessageBox.h"

namespace rig {
namespace {

// The widgets' own settings, as a program finds them when it starts: the message box knows no layout, names or
// captions, and a screen's backdrop is plain black. The widgets stand between the framework and the game, and go back
// with the framework.
void putBackTheWidgets() {
    ui::SimpleMessageBox::destroy();
    ui::UESurfaceNode::setBackBlackImgPath("");
}

const Afresh widgets(Layer::widgets, &putBackTheWidgets);

}  // namespace
}  // namespace rig
