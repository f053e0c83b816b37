#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

/// What is wrong with how the running scene lays its texts out, one line a fault, naming the texts: a text that leaves
/// the screen (or, in the world, the map), the component that holds it or the box of its label; two texts that lie on
/// each other, a passing notice on a window's title or on its buttons, or the map's banner on a window's words; the
/// same words shown twice in two sizes, one right under the other; a text that runs under a picture of its own
/// component drawn after it; a wrapped line that begins with a space; a screen with no text at all; a picture of a
/// panel, window or notice over a control of another that a touch there still reaches; a text that a view cuts short at
/// an edge, as it was cut in the last frame drawn. Texts hidden under a window, scrolled out of a clipped view, in a
/// row of a list that the view's top or bottom edge cuts through its height, or standing in the world beyond the
/// screen's edge, do not count.
std::vector<std::string> layoutFaults();

/// What the player sees of one part of the running scene, such as a window, as the check reads the last frame drawn:
/// each text with its words, and each picture, that no view has scrolled away; and what is wrong with each of those
/// texts on its own, as `layoutFaults` names it: cut short, cut by its view or at the foot of its label, or running out
/// of its box, its label or the screen.
struct Seen {
    std::vector<std::pair<engine::Node*, std::string>> texts;
    std::vector<engine::Node*> pictures;
    std::vector<std::string> faults;
};
Seen seenIn(engine::Node& part);

/// From the next frame on, watches what one frame cannot tell: since when each figure drawn after a unit, the hero or
/// any other, has stood over a text over its head that shows. `layoutFaults` names such a figure only once it has stood
/// there for longer than the moment that the game waits before the text gives way. Each frame drawn from then on also
/// notes what clips each node, which `layoutFaults` reads of the last: it draws nothing itself. A replay starts this
/// before its first step.
void watchLayout();

/// Keeps the pixels of the frame just drawn, before it is presented, for `layoutFaults` to read what a text without an
/// outline is seen on where it lies on a picture rather than on a panel of one colour. A replay keeps the frame that it
/// draws before each layout step; where the last frame drawn was not kept, such a text is not judged.
void keepFrameForLayout();

}  // namespace desktop
