#pragma once

#include <cstdint>

namespace engine {
class Node;
}

namespace ui {
class NamedComponents;
class UEPFileNode;
class UEPToggleButton;
}  // namespace ui

namespace velora {

class SkillData;
struct NormalAttackSkillData;

/// One skill in its slot of the skill window. The slot's toggle carries the skill as its user object.
class SkillShowNode {
public:
    explicit SkillShowNode(ui::UEPFileNode& slot) : slot_(&slot) {}

    ui::UEPToggleButton* getToggBtn() const;
    bool isReferTo(const SkillData& skill) const;
    void onUpdate(SkillData& skill) const;

private:
    ui::UEPFileNode* slot_;
};

/// One of the normal attacks to choose from. Its toggle and its button are tagged with its place in the list.
class NormalSkillShowNode {
public:
    explicit NormalSkillShowNode(ui::UEPFileNode& slot) : slot_(&slot) {}

    void init(const NormalAttackSkillData& attack, int index) const;
    ui::UEPToggleButton* getToggBtn() const;

    /// The level and the experience, which a choice and the window itself show under the same names.
    static void showProgress(const ui::NamedComponents& parts, const NormalAttackSkillData& attack);

private:
    ui::UEPFileNode* slot_;
};

/// Centres a skill's icon on a component, in the place of the last one. The holder may be null.
void showSkillIcon(engine::Node* holder, uint16_t icon, bool greyed = false);

}  // namespace velora
