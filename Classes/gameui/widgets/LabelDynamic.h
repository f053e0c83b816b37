#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/NodeRGB.h"

namespace engine {
class Label;
}

namespace velora {

/// A row of one label for each character, so that they can move one by one.
class LabelDynamic : public engine::NodeRGB {
public:
    using Labels = std::vector<engine::Ref<engine::Label>>;

    static LabelDynamic* labelWithStr(const std::string& text, float gap, const std::string& fontName, float fontSize,
                                      bool bordered);
    bool initWitStr(const std::string& text, float gap, const std::string& fontName, float fontSize, bool bordered);

    virtual const Labels& getLabels() const { return labels_; }
    virtual void setLabels(Labels labels) { labels_ = std::move(labels); }
    virtual void arrangeChildrenPosition();

    void startAction();
    void finishAction();
    bool isStarted() const { return started_; }

    using NodeRGB::setColor;
    /// 0xRRGGBB; the second is only for bordered characters.
    void setColor(uint32_t color, uint32_t borderColor);

private:
    void initLabelsWithStrWS(const std::u32string& text, const std::string& fontName, float fontSize);

    Labels labels_;
    float gap_ = 0;
    bool bordered_ = false;
    bool started_ = false;
};

/// While started, one whole sine wave travels along the text.
class LabelDynamicSin : public LabelDynamic {
public:
    /// `speed` is in radians a second.
    static LabelDynamicSin* labelWithStr(const std::string& text, float gap, float amplitude, float speed,
                                         const std::string& fontName, float fontSize, bool bordered);

    void update(float seconds) override;

private:
    LabelDynamicSin(float amplitude, float speed) : amplitude_(amplitude), speed_(speed) {}

    float amplitude_;
    float speed_;
};

}  // namespace velora
