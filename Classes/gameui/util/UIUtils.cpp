/*
 * Helpers for windows built from layouts: they change a component found by name, load pictures by
 * path and write durations as text. The setters look the name up and hand the result to one shared
 * function per task, which reports through its return value whether there was something to change.
 * The time functions all split their seconds through `Duration`, so they round alike and differ
 * only in which units they show.
 */
#include "Classes/gameui/util/UIUtils.h"

#include "Classes/app/config/TextId.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr TextId kHours{TextTable::Manor, 20};
constexpr TextId kMinutes{TextTable::Manor, 21};
constexpr TextId kSeconds{TextTable::Manor, 22};
/// Followed by the words for hours, minutes and seconds.
constexpr TextId kDayWord{TextTable::Legion, 25};

// Rounds to the nearest second and splits it: 3725.4 gives 1 hour, 2 minutes and 5 seconds, and
// 3599.5 gives a full hour. Negative lengths and NaN fail the comparison and count as 0. The cap
// comes before the cast, as converting a value beyond the range of `uint32_t` is undefined. Hours
// are not folded into days.
struct Duration {
    explicit Duration(float length) {
        constexpr double kLongest = UINT32_MAX;
        const auto total = length > 0 ? static_cast<uint32_t>(std::min(length + 0.5, kLongest)) : 0;
        hours = total / 3600;
        minutes = total / 60 % 60;
        seconds = total % 60;
    }

    uint32_t hours;
    uint32_t minutes;
    uint32_t seconds;
};

// A null layout is treated like an unknown name, so callers need not test for either.
vl_uiedit::UEComponent* findIn(const ui::NamedComponents* layout, const std::string& name) {
    return layout ? layout->getUENode(name) : nullptr;
}

bool show(vl_uiedit::UEComponent* component, bool visible) {
    if (component) {
        component->setVisible(visible);
    }
    return component != nullptr;
}

bool enable(vl_uiedit::UEComponent* component, bool itself, bool children) {
    if (component) {
        component->setEnable(itself);
        component->setEnableChildren(children);
    }
    return component != nullptr;
}

bool write(vl_uiedit::UEComponent* component, const std::string& text, vl::Color color, bool underline) {
    // False covers both a missing component and one that is not a label.
    auto* label = dynamic_cast<ui::UEPLabel*>(component);
    if (!label) {
        return false;
    }
    label->setText(text);
    if (color != vl::COLOR_NULL) {
        label->setTextColor(color);
    }
    // Comes after the colour change, so that the line takes the label's new colour. Without
    // `underline`, a line that is already there is left as it is.
    if (underline) {
        label->setUnderLine(vl::Color::fromARGB(engine::Color4B::from(label->getLabel()->getColor()).toARGB()));
    }
    return true;
}

}  // namespace

bool UIUtils::setVisibleUENode(ui::UESurfaceNode* surface, const std::string& name, bool visible) {
    return show(findIn(surface, name), visible);
}

bool UIUtils::setVisibleFileNode(ui::UEPFileNode* file, const std::string& name, bool visible) {
    return show(findIn(file, name), visible);
}

bool UIUtils::setEnableUENode(ui::UESurfaceNode* surface, const std::string& name, bool enabled, bool enableChildren) {
    return enable(findIn(surface, name), enabled, enableChildren);
}

bool UIUtils::setEnableFileNode(ui::UEPFileNode* file, const std::string& name, bool enabled, bool enableChildren) {
    return enable(findIn(file, name), enabled, enableChildren);
}

bool UIUtils::setLabelTextUENode(ui::UESurfaceNode* surface, const std::string& name, const std::string& text,
                                 vl::Color color, bool underline) {
    return write(findIn(surface, name), text, color, underline);
}

bool UIUtils::setLabelTextFileNode(ui::UEPFileNode* file, const std::string& name, const std::string& text,
                                   vl::Color color, bool underline) {
    return write(findIn(file, name), text, color, underline);
}

std::unique_ptr<vl::UILayerRect> UIUtils::createLayerRectFromPath(const std::string& path, vl::UILayerStyle style) {
    return ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(path, style, vl::UILayerRect::kDefaultClip);
}

engine::Sprite* UIUtils::spriteWithPath(const std::string& path) {
    return ui::UIResourcesManage::create(path);
}

std::string UIUtils::standardTimeWithSeccons(float seconds) {
    const Duration time(seconds);
    return vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", time.hours, time.minutes, time.seconds);
}

// Leaves out leading units that are zero, after rounding: 45 gives "45", while 59.6 rounds up to a
// minute and gives "01:00".
std::string UIUtils::formatTimeWithSeccons(float seconds) {
    const Duration time(seconds);
    if (time.hours > 0) {
        return standardTimeWithSeccons(seconds);
    }
    return time.minutes > 0 ? vl::stringFormat("{0%02d}:{1%02d}", time.minutes, time.seconds)
                            : vl::stringFormat("{0%02d}", time.seconds);
}

std::string UIUtils::formatTimeWithSecconsInChinese(float seconds) {
    const Duration time(seconds);
    // A unit of zero is dropped wherever it stands: 3605 shows hours and seconds without minutes,
    // and a length of 0 gives an empty string.
    const auto part = [](uint32_t count, TextId word) { return count > 0 ? std::to_string(count) + word.text() : ""; };
    return part(time.hours, kHours) + part(time.minutes, kMinutes) + part(time.seconds, kSeconds);
}

// Shows the largest unit that is not zero and the one below it, even if that is zero, and cuts off
// the rest: 90061 gives 1 day and 1 hour, 3600 gives 1 hour and 0 minutes.
std::string UIUtils::formatTimeWithSecconsInChinese2(float seconds) {
    const Duration time(seconds);
    const uint32_t counts[] = {time.hours / 24, time.hours % 24, time.minutes, time.seconds};
    const auto part = [&](int unit) { return std::to_string(counts[unit]) + (kDayWord + unit).text(); };
    constexpr int kLastUnit = 3;
    // Stops before the seconds, which have no smaller unit to pair with; they are shown alone
    // below, also for a length of 0.
    for (int unit = 0; unit < kLastUnit; ++unit) {
        if (counts[unit] > 0) {
            return part(unit) + part(unit + 1);
        }
    }
    return part(kLastUnit);
}

}  // namespace velora
