#pragma once

#include <string>

#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Vertex.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/text/TextHolder.h"

namespace engine {

/// One line of text from a picture of equal cells, which hold consecutive characters row by row. It is anchored at its
/// bottom-left corner, and a character without a cell leaves a gap.
class CharMapLabel : public ColorNode, public TextHolder {
public:
    /// Null when the picture cannot be loaded.
    static CharMapLabel* create(const std::string& text, const std::string& path, int cellWidth, int cellHeight,
                                char firstCharacter);

    bool init(const std::string& text, const std::string& path, int cellWidth, int cellHeight, char firstCharacter);

    /// The width follows the text; the height is a cell's even when there is none.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    /// From one character to the next; a cell's width at first.
    void setAdvance(float advance);
    float getAdvance() const { return advance_; }

    Texture* getTexture() const { return texture_; }
    void draw() override;

private:
    using ColorNode::init;

    void layOut();

    Ref<Texture> texture_;
    Size cell_;
    uint8_t firstCharacter_ = 0;
    float advance_ = 0;
    std::string text_;
    std::vector<Quad> quads_;
};

}  // namespace engine
