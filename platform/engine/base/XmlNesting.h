#pragma once

class TiXmlDocument;

namespace engine {

/// The XML parser reads an element by calling itself for each element inside it, so a document nested as deep as
/// its text allows would overflow the stack. It is linked so that every element's parse, in every document of the
/// program, passes `XmlNesting` first (cmake/Dependencies.cmake): an element more than `kDeepestNesting` levels
/// deep is not read, and the parse ends there with the document's error set, having built the elements before it.
/// The count is the parser's own: the elements that it has open, by the parents that it gives each one as it begins.
class XmlNesting {
public:
    /// More levels of elements than any document of the game holds, and few enough for a phone's stack.
    static constexpr int kDeepestNesting = 64;

    /// Has the parse of `document` record its nesting here: the record stands in the document's user data, which
    /// nothing else of the program uses. Make it before the document parses; it must outlive the parse.
    explicit XmlNesting(TiXmlDocument& document);
    XmlNesting(const XmlNesting&) = delete;
    XmlNesting& operator=(const XmlNesting&) = delete;

    /// The most levels of elements that the parser had open at once, the element that it refused included.
    int deepest() const { return deepest_; }
    /// Whether the parse met an element deeper than `kDeepestNesting`, and so ended there.
    bool refused() const { return deepest_ > kDeepestNesting; }

    /// The depth of the tree of elements in the document, every element at its top level included: what the parser
    /// built, measured on the tree once the parse is done, without recursion.
    static int depthOf(const TiXmlDocument& document);

    /// Whether the parser's parse of each element passes this bound in the program as it was linked, found once by
    /// parsing one element. Where it does not (a build of the parser whose element parse is not reached through the
    /// wrapped name), no document is parsed: every reader gives what it gives for a damaged one, and the log says why.
    static bool inEffect();

    /// Called as the parser begins an element `depth` levels deep: whether it may read it.
    bool enter(int depth);

private:
    int deepest_ = 0;
};

}  // namespace engine
