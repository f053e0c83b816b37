#pragma once

#include "platform/engine/sprites/Sprite.h"

namespace engine {

/// Shows a share of a sprite's picture. It has the sprite's size and colour, and is anchored at its centre.
class ProgressTimer : public Node, public CascadingColor {
public:
    enum class Type {
        /// Sweeps clockwise from twelve o'clock.
        Radial,
        /// Grows from the midpoint; left to right unless told otherwise.
        Bar,
    };

    /// Starts at 0 percent. The sprite is not added to the scene; with null nothing is drawn.
    static ProgressTimer* create(Sprite* sprite, Type type = Type::Radial);

    ProgressTimer(Sprite* sprite, Type type);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }

    /// Kept within 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    /// Where a bar starts, as a fraction of the size.
    void setMidpoint(const Point& midpoint) { midpoint_ = midpoint; }
    /// How far each side of a bar follows the percentage: 1 wholly, 0 not at all.
    void setBarChangeRate(const Point& rate) { changeRate_ = rate; }

    void draw() override;

private:
    /// Draws a fan whose corners are fractions of the size.
    void drawFan(std::span<const Point> corners);
    void drawRadial(float share);
    void drawBar(float share);

    Ref<Sprite> sprite_;
    Type type_;
    float percentage_ = 0;
    Point midpoint_{0, 0.5f};
    Point changeRate_{1, 0};
};

}  // namespace engine
