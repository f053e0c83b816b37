#pragma once

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/text/TextEditing.h"

namespace vl {

/// A label of rich text, whose lines break only at line feeds. Its content size follows the text when it is drawn.
class SimpleTextLayer : public VLNode, public TextEditing<SimpleTextLayer> {
public:
    static SimpleTextLayer* node() { return engine::make<SimpleTextLayer>(); }

    SimpleTextLayer() : TextEditing(0) {}

    /// Where the node's origin lies on the top edge of the text. The lines stay aligned as the text layer says.
    void setAnchor(TextAnchor anchor) { anchor_ = anchor; }

    void draw() override;

private:
    TextAnchor anchor_ = TextAnchor::Left;
};

}  // namespace vl
