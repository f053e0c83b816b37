#pragma once

#include <string>

#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {

class TextShow;

/// Builds one section of an item's detail, a line below the other. Colours are 0xRRGGBB.
class DetailSection {
public:
    static constexpr int kFontSize = 22;
    static constexpr float kLineGap = 10;
    /// By how much some sections are narrower than the list.
    static constexpr float kNarrowing = 4;

    static constexpr uint32_t kWhite = 0xFFFFFF;
    /// For what is not met: the readable red, as pure red sank into the lines' dark outline.
    static constexpr uint32_t kRed = UtilExt::kTextRed;
    static constexpr uint32_t kGreen = 0x00FF00;
    static constexpr uint32_t kYellow = 0xFFFF00;
    static constexpr uint32_t kAmber = 0xE8B01A;
    /// For a requirement.
    static constexpr uint32_t metOrNot(bool met) { return met ? kWhite : kRed; }

    /// Upright, and anchored at its top-left corner.
    static engine::Label* createLabel(const std::string& text, uint32_t rgb = kWhite);
    static vl::UICompoment* createLine(float width);

    explicit DetailSection(float width);

    /// At the left edge, and goes on below it.
    void add(engine::Node* node, float gap = kLineGap);
    void addLabel(const std::string& text, uint32_t rgb = kWhite) { add(createLabel(text, rgb)); }
    void addLabelAtRight(const std::string& text, uint32_t rgb);
    TextShow* addText(const std::string& text, uint32_t rgb, int fontSize = 0, const std::string& face = {});
    void addLine() { add(createLine(width_)); }
    /// On the next line, without ending it.
    void put(engine::Node* node, float x);
    /// "+12" or "-3" towards the right of the next line; nothing for 0.
    void putDifference(int difference, uint32_t gainColor);
    void skip(float height) { y_ += height; }

    float width() const { return width_; }
    /// Gives the section its height.
    vl::UICompoment* finish() const;

private:
    vl::UICompoment* component_;
    float width_;
    float y_ = 0;
};

}  // namespace velora
