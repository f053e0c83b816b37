/*
 * Lays a string out as one quad per character, cut from a grid of equal cells. Each change of text
 * or advance runs layOut(), which needs the texture and the cell size, so init() must have
 * succeeded first. Colour is left out of the layout and filled in by draw().
 */
#include "platform/engine/text/CharMapLabel.h"

#include "platform/engine/render/TextureCache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& path, int cellWidth, int cellHeight,
                                   char firstCharacter) {
    return engine::create<CharMapLabel>(text, path, cellWidth, cellHeight, firstCharacter);
}

bool CharMapLabel::init(const std::string& text, const std::string& path, int cellWidth, int cellHeight,
                        char firstCharacter) {
    texture_ = TextureCache::shared().addImage(path);
    if (!texture_ || cellWidth <= 0 || cellHeight <= 0) {
        return false;
    }
    cell_ = {cellWidth, cellHeight};
    advance_ = cell_.width;
    // Unsigned, like the characters in layOut(), so that codes above 127 do not turn negative.
    firstCharacter_ = static_cast<uint8_t>(firstCharacter);
    setOpacityModifyRGB(texture_->hasPremultipliedAlpha());
    setString(text);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    layOut();
}

void CharMapLabel::setAdvance(float advance) {
    advance_ = advance;
    layOut();
}

void CharMapLabel::layOut() {
    const Size picture = texture_->getContentSize();
    // At least 1, so that a picture smaller than a cell cannot cause a division by zero below.
    const int columns = std::max(1, static_cast<int>(picture.width / cell_.width));
    const int rows = std::max(1, static_cast<int>(picture.height / cell_.height));
    quads_.clear();
    float pen = 0;
    for (const char character : text_) {
        // With '0' as the first character and 5 columns, '7' has index 55 - 48 = 7, which is row
        // 1, column 2.
        if (const int index = static_cast<uint8_t>(character) - firstCharacter_; index >= 0 && index < columns * rows) {
            const int row = index / columns;
            const Rect source(Point(index % columns * cell_.width, row * cell_.height), cell_);
            quads_.push_back(makeQuad({{pen, 0}, cell_}, texture_->toTexCoords(source), {}));
        }
        pen += advance_;
    }
    // The last character takes a full cell instead of an advance: 3 characters with advance 10 and
    // cell width 12 give 30 - 10 + 12 = 32.
    setContentSize({text_.empty() ? 0 : pen - advance_ + cell_.width, cell_.height});
}

void CharMapLabel::draw() {
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), isOpacityModifyRGB());
    for (Quad& quad : quads_) {
        for (Vertex& vertex : quad) {
            vertex.color = color;
        }
    }
    drawQuads(quads_, *texture_, texture_->getBlendFunc());
}

}  // namespace engine
