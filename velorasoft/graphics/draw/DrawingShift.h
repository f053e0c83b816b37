#pragma once

#include "platform/engine/base/Geometry.h"

namespace vl {

/// Moves what is drawn next by a plain translation and takes it back afterwards, exactly. The opposite translation,
/// which is cheap, takes back any finite one; one of no finite value, as a place measured while a window grows from
/// nothing may be, it does not undo, and would leave everything drawn after it nowhere: for such a one the matrix is
/// saved before and given back whole. GL thread only.
class DrawingShift {
public:
    void apply(engine::Point by);
    /// Takes back the last `apply`.
    void undo();

private:
    engine::Point by_;
    bool saved_ = false;
};

/// A `DrawingShift` for the length of a scope.
class ScopedDrawingShift {
public:
    explicit ScopedDrawingShift(engine::Point by) { shift_.apply(by); }
    ~ScopedDrawingShift() { shift_.undo(); }

    ScopedDrawingShift(const ScopedDrawingShift&) = delete;
    ScopedDrawingShift& operator=(const ScopedDrawingShift&) = delete;

private:
    DrawingShift shift_;
};

}  // namespace vl
