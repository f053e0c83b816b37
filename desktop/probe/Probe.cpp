/*
 * Finds nodes in the running scene by name, class or shown text, and describes what is on screen.
 * `findAll` splits a target at its slashes and narrows a set of nodes segment by segment, starting
 * from the scene itself. Each segment goes through `matchIndexed` to `match`, which tries a strict
 * comparison before a looser one. Searches and the outline both rest on `walk`, so they share one
 * rule for visibility and order.
 */
#include "desktop/probe/Probe.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/builder/BuiltScene.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/TextHolder.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::probe {
namespace {

using engine::Node;

/// Without its namespaces.
const std::string& classOf(const Node* node) {
    static std::unordered_map<std::type_index, std::string> names;
    // One entry for each dynamic type, filled on first sight. The reference returned stays valid,
    // since a rehash does not move the map's elements.
    std::string& name = names[typeid(*node)];
    if (name.empty()) {
        const std::unique_ptr<char, decltype(&std::free)> full(
            abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, nullptr), std::free);
        name = full.get();
        // "engine::Node" loses everything up to its last colon. Without a colon `rfind` gives
        // npos, npos + 1 wraps to 0, and nothing is erased.
        name.erase(0, name.rfind(':') + 1);
    }
    return name;
}

std::vector<std::function<std::string(Node*)>>& namers() {
    // Built at first use, so a namer can be added even while other static objects are being
    // initialised.
    static std::vector<std::function<std::string(Node*)>> all;
    return all;
}

// The first source that applies decides, even when its answer is empty: a component's own name,
// then the nearest `BuiltScene` at or above the node. Namers are asked only about nodes that have
// neither, in the order in which they were added.
std::string nameOf(Node* node) {
    if (const auto* component = dynamic_cast<vl_uiedit::UEComponent*>(node)) {
        return component->getName();
    }
    for (const Node* above = node; above; above = above->getParent()) {
        if (const auto* scene = dynamic_cast<const engine::BuiltScene*>(above)) {
            return scene->getMemberName(node);
        }
    }
    for (const auto& namer : namers()) {
        if (std::string name = namer(node); !name.empty()) {
            return name;
        }
    }
    return {};
}

/// Calls `visit(node, depth)` for the visible tree, in drawing order except that parents come first.
void walk(Node* node, const std::function<void(Node*, int)>& visit, int depth = 0) {
    // A hidden node hides everything below it, whatever its children say of themselves.
    if (!node || !node->isVisible()) {
        return;
    }
    visit(node, depth);
    std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
    // Sorts a copy and leaves the node's own list alone; children of equal z-order keep their
    // order in that list.
    std::ranges::stable_sort(children, {}, &Node::getZOrder);
    for (Node* child : children) {
        walk(child, visit, depth + 1);
    }
}

/// Nested matches, such as a button and the label that draws its caption, count once.
std::vector<Node*> collect(const std::vector<Node*>& roots, const std::function<bool(Node*)>& matches) {
    std::vector<Node*> found;
    for (Node* root : roots) {
        // The walk visits the root too, so a segment can match the very node that the segment
        // before it found.
        walk(root, [&](Node* node, int) {
            // Comparing with the last match is enough: the walk goes depth first, and nothing
            // inside a match is added before the walk has left it.
            if (matches(node) && (found.empty() || !found.back()->findChildRecursion(node))) {
                found.push_back(node);
            }
        });
    }
    return found;
}

std::vector<Node*> match(const std::vector<Node*>& roots, std::string_view word) {
    const std::optional<std::string_view> text = quoted(word);
    const std::string_view wanted = text.value_or(word);
    // Exact text or a node's name comes first; only if no node at all fits does part of a text or
    // a class name count. With "Light" and "Light up" on screen, a quoted Light finds just the
    // former.
    auto found = collect(roots, [&](Node* node) { return text ? textOf(node) == wanted : nameOf(node) == wanted; });
    if (!found.empty()) {
        return found;
    }
    return collect(roots, [&](Node* node) {
        return text ? textOf(node).value_or("").find(wanted) != std::string::npos : classOf(node) == wanted;
    });
}

std::vector<Node*> matchIndexed(const std::vector<Node*>& roots, std::string_view segment) {
    // A quoted text ends in its quote, so a bracket within the quotes is not taken for an index.
    if (!segment.ends_with(']')) {
        return match(roots, segment);
    }
    const size_t bracket = segment.rfind('[');
    const std::vector<Node*> found = match(roots, segment.substr(0, bracket));
    // For `row[1]` the number is read from "1]", where `strtoul` stops at the bracket. The index
    // counts from 0 across the matches under all roots together, and one past the end gives no
    // match.
    const size_t index = std::strtoul(std::string(segment.substr(bracket + 1)).c_str(), nullptr, 10);
    return index < found.size() ? std::vector{found[index]} : std::vector<Node*>{};
}

}  // namespace

std::optional<std::string_view> quoted(std::string_view word) {
    // A lone quote mark both starts and ends with one; without the size check, its size minus 2
    // would wrap around.
    if (word.size() < 2 || !word.starts_with('"') || !word.ends_with('"')) {
        return std::nullopt;
    }
    return word.substr(1, word.size() - 2);
}

void addNamer(std::function<std::string(Node*)> namer) {
    namers().push_back(std::move(namer));
}

std::vector<Node*> findAll(std::string_view target) {
    std::vector<Node*> found{engine::Director::instance().getRunningScene()};
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i <= target.size(); ++i) {
        // The step past the end closes the last segment. A slash between quotes belongs to the
        // text: `LanternUI/"1/2"` has two segments, not three.
        if (i == target.size() || (target[i] == '/' && !quoted)) {
            found = matchIndexed(found, target.substr(start, i - start));
            start = i + 1;
        } else {
            quoted ^= target[i] == '"';
        }
    }
    return found;
}

Node* find(std::string_view target) {
    const std::vector<Node*> found = findAll(target);
    return found.empty() ? nullptr : found.back();
}

std::optional<std::string> textOf(Node* node) {
    if (const auto* holder = dynamic_cast<engine::TextHolder*>(node)) {
        return holder->getShownText();
    }
    return std::nullopt;
}

std::vector<std::string> textsIn(Node* node) {
    std::vector<std::string> texts;
    // `collect` skips matches inside a match, so text nested in a node that already shows some is
    // left out.
    for (Node* shown : collect({node}, [](Node* each) { return !textOf(each).value_or("").empty(); })) {
        texts.push_back(*textOf(shown));
    }
    return texts;
}

engine::Point centreOf(const Node* node) {
    // The centre is taken in the node's own space, which is what the conversion expects.
    return node->convertToWorldSpace(node->getContentSize().center());
}

std::string nameOrClassOf(Node* node) {
    const std::string name = nameOf(node);
    return name.empty() ? classOf(node) : name;
}

std::string describeScreen() {
    std::string outline;
    walk(engine::Director::instance().getRunningScene(), [&](Node* node, int depth) {
        const std::string name = nameOf(node);
        const std::string text = textOf(node).value_or("");
        // Type names are mangled here: a class `velora::Row` reads "N6velora3RowE", where 6 is the
        // length of the namespace's name.
        const bool isGameClass = std::string_view(typeid(*node).name()).starts_with("N6velora");
        if (!name.empty() || !text.empty() || isGameClass) {
            // One space for each level of the tree. Levels that are left out still count, so an
            // indent can jump by more than one.
            outline += std::string(depth, ' ') + (name.empty() ? classOf(node) : name);
            outline += text.empty() ? "\n" : " \"" + text + "\"\n";
        }
    });
    return outline;
}

}  // namespace desktop::probe
