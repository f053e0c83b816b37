#pragma once

#include <cstdint>

#include "Classes/quests/records/ActivityMessages.h"
#include "platform/engine/base/Geometry.h"
#include "ui/decoder/NamedComponents.h"

namespace velora {

/// The ini file with the activities' texts, and the screens of their details.
inline constexpr const char* kActivityConfig = "newtxt/activity.txt";

/// One row of the activity list: a header that unfolds into a picture and a description.
class ActivityItem {
public:
    /// `node` is a copy of the template, and as large as the unfolded row.
    explicit ActivityItem(vl_uiedit::UEComponent* node);
    ~ActivityItem();

    /// Whether the layout has all that a row cannot do without.
    bool isWhole() const;
    vl_uiedit::UEComponent* getNode() const { return node_; }
    uint32_t getKind() const { return kind_; }
    /// The main index of the screen with the details, or 0.
    int getDetailScreen() const { return detailScreen_; }

    /// What belongs to the activity rather than its state; a row shown before for another activity shows this one.
    void describe(const ActivityUnit& unit, const std::string& hours) const;
    void showState(uint32_t kind, uint8_t state, int detailScreen);

    /// At once.
    void setUnFold(bool unfold) const;
    void beginUnfolding() const;
    /// As the steps leave it on the way, `height` high, to unfolded or to folded.
    void showPartly(bool unfold, float height) const;
    /// How high the row is, folded or unfolded.
    float heightWhen(bool unfolded) const { return sizeWhen(unfolded).height; }

private:
    engine::Size sizeWhen(bool unfolded) const;
    float yOf(const char* name) const;
    void setY(const char* name, float y) const;

    engine::Ref<vl_uiedit::UEComponent> node_;
    ui::Descendants parts_;
    float fullWidth_;
    float fullHeight_;
    // Where the layout has the parts that move.
    float stateY_;
    float unfoldedLineY_;
    float foldedLineY_;
    uint32_t kind_ = 0;
    int detailScreen_ = 0;
    bool over_ = false;
};

}  // namespace velora
