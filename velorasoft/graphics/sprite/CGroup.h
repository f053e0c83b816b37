#pragma once

#include <span>
#include <vector>

#include "velorasoft/graphics/sprite/CCD.h"

namespace vl {

/// Base of a sprite's two tables: frames as lists of item indexes, and the area that all items cover. All indexes come
/// from files; one out of range stands for an item of size 0 that draws and touches nothing.
class CGroup {
public:
    using Frames = std::vector<std::vector<int>>;

    virtual ~CGroup() = default;

    /// Whether the two tables' areas touch when moved by the offsets.
    static bool touchArea(const CGroup* a, float ax, float ay, const CGroup* b, float bx, float by);

    void setFrames(const Frames& frames) { frames_ = frames; }
    void clearFrames() { frames_.clear(); }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    /// The number of items in a frame.
    int getComboFrameCount(int frame) const { return static_cast<int>(itemsOf(frame).size()); }
    const Frames& getFramesRef() const { return frames_; }

    /// Grows the area to include the box, cut to whole numbers.
    void fixArea(float left, float top, float right, float bottom);
    /// Writes the area's edges only; the type and mask stay.
    void getAllBounds(CCD& bounds) const;
    /// 0 until the first item is added.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

protected:
    std::span<const int> itemsOf(int frame) const;
    /// The k-th item index of a frame, or -1.
    int itemOf(int frame, int k) const;

private:
    Frames frames_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 1;
    int bottom_ = 1;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace vl
