/*
 * Decides when an action of a `SpriteAI` ends and which may follow. `satisfyCondition` passes the
 * unit to the `holdsFor` of the subclass, and once a condition holds, `getNextActionId` draws the
 * successor. The plain finished condition is built from the base class and is answered by the
 * running action instead.
 */
#include "Classes/units/ai/AIConditions.h"

#include "Classes/units/ai/AIActionListener.h"
#include "Classes/units/ai/AIActions.h"
#include "Classes/units/ai/SpriteAI.h"
#include "platform/engine/base/Random.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {

std::unique_ptr<AICondition> AICondition::read(SpriteAI& ai, const vl::XMLNode& element) {
    switch (element.getAttributeAsInt("cType")) {
        case kFinished:
            return std::make_unique<AICondition>(ai, element);
        case kTargetIn:
            return std::make_unique<AIConditionTargetIn>(ai, element);
        case kTargetOut:
            return std::make_unique<AIConditionTargetOut>(ai, element);
        case kTargetFighting:
            return std::make_unique<AIConditionTargetFighting>(ai, element);
        default:
            return nullptr;
    }
}

AICondition::AICondition(SpriteAI& ai, const vl::XMLNode& element)
    : ai_(ai), type_(element.getAttributeAsInt("cType")), identifier_(element.getAttributeAsInt("id")) {
    if (const vl::XMLNode* list = element.findChild("actionId")) {
        for (const auto& candidate : list->children()) {
            candidates_.push_back({static_cast<uint16_t>(candidate->getAttributeAsInt("id")),
                                   static_cast<uint8_t>(candidate->getAttributeAsInt("rand"))});
        }
    }
}

bool AICondition::satisfyCondition() const {
    AIActionListener* unit = ai_.getAIActionListener();
    return unit && holdsFor(*unit);
}

// One roll serves all candidates, so thresholds add up along the list: 30 and then 100 give the
// first 30 percent and the second 70. If the last is 60, rolls from 60 give `kNoAction`. A
// candidate is a position in the action list, while the result is that action's identifier.
int16_t AICondition::getNextActionId() const {
    const auto& actions = ai_.getAction();
    const int roll = engine::Random::below(100);
    for (const Candidate& candidate : candidates_) {
        if (candidate.action < actions.size() && candidate.threshold > roll) {
            return static_cast<int16_t>(actions[candidate.action]->getIdentifier());
        }
    }
    return kNoAction;
}

AIConditionTargetSearch::AIConditionTargetSearch(SpriteAI& ai, const vl::XMLNode& element)
    : AICondition(ai, element),
      targetType_(element.getAttributeAsInt("tType")),
      targetCamp_(static_cast<int16_t>(element.getAttributeAsInt("tCamp"))),
      range_(element.getAttributeAsInt("vision")) {}

bool AIConditionTargetIn::holdsFor(AIActionListener& unit) const {
    // A hit also records the target, which the next action can then use.
    return unit.searchTarget(targetType_, range_, targetCamp_);
}

bool AIConditionTargetOut::holdsFor(AIActionListener& unit) const {
    // Only tests the recorded target; it does not search, and the camp plays no part.
    return !unit.isTargetInRange(targetType_, range_);
}

AIConditionTargetFighting::AIConditionTargetFighting(SpriteAI& ai, const vl::XMLNode& element)
    : AICondition(ai, element), targetType_(element.getAttributeAsInt("tType")) {}

bool AIConditionTargetFighting::holdsFor(AIActionListener& unit) const {
    // When it holds, the attacker has already replaced the unit's enemy target.
    return unit.lockAttackEnemy(targetType_);
}

}  // namespace velora
