#pragma once

#include <vector>

#include "Classes/app/NotificationMsg.h"
#include "ui/controls/UIComponent.h"

namespace velora {

/// Follows a touch that its owner hands it until the finger lifts or moves up or down, which tells a tap from a scroll.
class TouchLayer : public ui::UIComponent {
public:
    explicit TouchLayer(engine::Node* owner);

    /// Never claims the touch.
    bool TouchBegan(engine::Touch* touch);
    void TouchOver() { touch_.reset(); }
    bool isFollowing() const { return touch_ != nullptr; }
    engine::Node* getOwner() const { return owner_; }

    void update(float seconds) override;
    bool takesTouch(const vl::TouchEvent&) const override { return false; }

private:
    engine::Weak<engine::Node> owner_;
    engine::Weak<engine::Touch> touch_;
    engine::Point startPoint_{-1, -1};
};

/// One straight stroke of a finger.
struct SlideLine {
    static SlideLine create(engine::Point start, engine::Point end);

    bool isValid(float leastSquaredLength) const { return leastSquaredLength <= squaredLength; }

    engine::Point start;
    engine::Point end;
    float squaredLength;
};

/// The strokes of a gesture.
class SlideLineGroup {
public:
    void addOneLine(const SlideLine& line) { lines_.push_back(line); }
    const std::vector<SlideLine>& getLines() const { return lines_; }
    int size() const { return static_cast<int>(lines_.size()); }
    /// Whether at least `count` strokes are long enough.
    bool isValid(int count, float leastSquaredLength) const;

private:
    std::vector<SlideLine> lines_;
};

inline constexpr int kNotiMsgTypeSlideOk = 14;

/// A `SlideLayer` has been rubbed enough.
class NotificationSlideOk : public TypedNotification<NotificationSlideOk, kNotiMsgTypeSlideOk> {
public:
    explicit NotificationSlideOk(int strokes = 0) : strokeCount(strokes) {}

    /// The short ones too.
    int strokeCount;
};

/// Cuts a finger's path into strokes at its turns. After enough long ones it leaves and posts `NotificationSlideOk`.
class SlideLayer : public ui::UIComponent {
public:
    static SlideLayer* create(float width, float height);

    virtual int getSlideCount() const { return slideCount_; }
    virtual void setSlideCount(int count) { slideCount_ = count; }
    /// The square of the least length of a stroke.
    virtual float getLength() const { return length_; }
    virtual void setLength(float squaredLength) { length_ = squaredLength; }

    bool takesTouch(const vl::TouchEvent& event) const override;
    bool testCacheTouchEnded(const vl::TouchEvent&) override { return true; }
    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    void endStroke(engine::Point end);
    void slideOk();

    SlideLineGroup lines_;
    engine::Point segmentStart_;
    engine::Point lastPoint_;
    int slideCount_ = 0;
    float length_ = 150 * 150;
    bool done_ = false;
};

}  // namespace velora
