#pragma once

#include <string>

namespace vl {

/// Steps something through the frames of its animations. Indexes that are set wrap into range.
class ICellSpriteController {
public:
    virtual int getCurrentFrame() const = 0;
    virtual int getCurrentAnimate() const = 0;

    /// An unknown name changes nothing.
    virtual void setCurrentAnimate(const std::string& name) = 0;
    virtual void setCurrentAnimate(int animation) = 0;
    virtual void setCurrentFrame(int animation, int frame) = 0;

    virtual bool isEndFrame() const = 0;

    /// True when the last frame was already shown; it then holds.
    virtual bool nextFrame() = 0;
    virtual void nextCycFrame() = 0;
    /// After the last frame, goes on at `restart`.
    virtual void nextCycFrame(int restart) = 0;

    virtual bool prewFrame() = 0;
    virtual void prewCycFrame() = 0;
    virtual void prewCycFrame(int restart) = 0;

protected:
    ~ICellSpriteController() = default;
};

}  // namespace vl
