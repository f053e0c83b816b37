#pragma once

#include <functional>

namespace engine {
class Node;
}
namespace ui {
class NamedComponents;
}

/// What the result screens of the guild's battles share.
namespace velora::guild {

/// The rows of a result list carry these tags, from the first row on.
constexpr int kFirstResultRowTag = 1000;

/// Puts a row 30 units above its place, hidden, and has it wait for its turn, appear and slide into place. `done`, if
/// given, runs once it is there.
void revealRow(engine::Node& row, int index, float originY, float rowHeight, std::function<void()> done);
/// How many rows of a result list to make: as many as the canvas, which does not scroll, shows, and one that it cuts.
/// A row past them would only be drawn outside the window, and a server's list can be thousands long. `row` is the
/// template; without either, a few.
int rowsThatFit(const engine::Node* canvas, const engine::Node* row);
/// Ends the slide of a row at once.
void placeRow(engine::Node& row, int index, float originY, float rowHeight);
/// Has the root of a window's layout report every touch that no component takes.
void hearTouchesAnywhere(const ui::NamedComponents& window);
/// Gives a box two lights that turn in opposite directions, over whatever frame it has.
void addTurningLights(engine::Node* box, float scaleX, float scaleY);

}  // namespace velora::guild
