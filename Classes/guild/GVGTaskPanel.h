#pragma once

#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "velorasoft/graphics/values/Color.h"

namespace ui {
class UEPCanvas;
}

namespace velora {

class GVGTargetGoNextNetMsg;
class GVGTargetChangeNetMsg;
class GVGTargetTileNetMsg;

/// In a battle between guilds, the HUD's panel of up to three targets in place of the tasks. A finished target is
/// struck through and fades into the next; a button points the way to the current one.
class GVGTaskPanel : public MenuController {
public:
    static constexpr int kRows = 3;
    static constexpr int kTextTag = 11;
    static constexpr int kLineTag = 12;

    static GVGTaskPanel* create();

    GVGTaskPanel();

    const std::vector<GVGTargetData>& getTargetListData() const { return targetList_; }
    /// Rows beyond the list keep what they show.
    void initTaskList(const std::vector<GVGTargetData>& list);
    /// Progress, or with a description the next target of a row.
    void updateTask(const GVGTargetData& data);
    ui::UEPCanvas* getRow(int index) const;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

    /// Writes a row's text for a target.
    static void writeRowText(engine::Node* text, const std::string& description, int current, int maximum,
                             uint32_t color);

private:
    bool init() override;
    void onProgress(GVGTargetChangeNetMsg& push);
    void onNext(GVGTargetGoNextNetMsg& push);
    void onTile(GVGTargetTileNetMsg& reply);
    uint32_t rowColor(int index) const;

    std::vector<GVGTargetData> targetList_;
    std::vector<engine::Weak<ui::UEPCanvas>> rows_;
    engine::Ref<engine::Node> animHolder_;
};

/// The change of one row from a finished target to the next: fade out, write, fade in.
class GVGChangeTargetAnim : public engine::Node {
public:
    static constexpr float kStrikeSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.6f;

    static GVGChangeTargetAnim* createAnim(ui::UEPCanvas* canvas, const GVGTargetData& data, uint32_t color);

    const GVGTargetData* getNextTargetData() const { return next_ ? &*next_ : nullptr; }
    void setNextTargetData(const GVGTargetData& data) { next_ = data; }
    /// Takes the numbers of a progress push that comes during the change.
    void takeProgress(const GVGTargetData& data);
    bool isFinished() const { return finished_; }

    void starAnim();
    void goRunFadeOutAnim(float);
    void goRunFadeInAnim();
    void allAnimFinish();

private:
    std::optional<GVGTargetData> next_;
    engine::Weak<ui::UEPCanvas> canvas_;
    uint32_t color_ = 0;
    bool finished_ = false;
};

/// A stroke through the lines of a text, drawn a little further every frame.
class GVGLineAnimNode : public engine::Node {
public:
    static GVGLineAnimNode* create(int lineWidth, int lineCount, float duration, const vl::Color& color);

    void draw() override;

    int getCurrentLine() const { return currentLine_; }

private:
    float speed_ = 1.0f;
    int lineWidth_ = 100;
    int lineCount_ = 1;
    int currentLine_ = 0;
    float currentX_ = 0;
    vl::Color color_ = vl::COLOR_WHITE;
};

}  // namespace velora
