#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace engine {
class Node;
}

/// Looks at the running scene as a player would, for replays and tests. Only visible nodes count.
///
/// A target names a node:
///     close            a layout component or a scene-builder member of that name, or a name that a namer gives, or
///                      else a node of that class
///     "Light"          a node whose text contains this; nodes that show exactly this win
///     row[1]           the second match in drawing order; without an index, the front-most
///     LanternUI/close  a match inside another
namespace desktop::probe {

/// Names nodes that have no name of their own, for what a player sees on them; an empty name is none. Any layer of the
/// host may add one, as the game's item cells do.
void addNamer(std::function<std::string(engine::Node*)> namer);

/// The words of a text as a target or a replay's step writes it, in double quotes, without them; nothing for a word
/// that is not quoted, such as a name.
std::optional<std::string_view> quoted(std::string_view word);

/// The matches of the target, in drawing order.
std::vector<engine::Node*> findAll(std::string_view target);
/// Null when nothing matches.
engine::Node* find(std::string_view target);

/// What the node itself shows, or nothing if it is not a kind that shows text.
std::optional<std::string> textOf(engine::Node* node);
/// The texts that the node and its descendants show, without the empty ones.
std::vector<std::string> textsIn(engine::Node* node);
/// The middle of the node, in GL coordinates.
engine::Point centreOf(const engine::Node* node);
/// The node's name or class, for a report.
std::string nameOrClassOf(engine::Node* node);

/// An outline of the names and texts on screen, for a failure's report.
std::string describeScreen();

}  // namespace desktop::probe
