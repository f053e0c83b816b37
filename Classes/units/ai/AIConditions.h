#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {
class XMLNode;
}

namespace velora {

class AIActionListener;
class SpriteAI;

/// A reason to leave an action, with the actions that may follow. This plain one holds when the running action has
/// finished, which only that action can tell.
class AICondition {
public:
    enum Type : uint8_t { kFinished = 0, kTargetIn = 1, kTargetOut = 2, kTargetFighting = 3 };
    static constexpr int16_t kNoAction = -1;

    /// Null for an unknown type.
    static std::unique_ptr<AICondition> read(SpriteAI& ai, const vl::XMLNode& element);
    AICondition(SpriteAI& ai, const vl::XMLNode& element);
    virtual ~AICondition() = default;

    uint8_t getType() const { return type_; }
    uint16_t getIdentifier() const { return identifier_; }
    /// False while the AI has no unit.
    bool satisfyCondition() const;
    /// Rolls for one of the candidates, and gives its identifier or `kNoAction`.
    int16_t getNextActionId() const;

private:
    struct Candidate {
        uint16_t action;
        uint8_t threshold;  ///< it wins the rolls from 0 to 99 that lie below this, unless an earlier one does
    };

    virtual bool holdsFor(AIActionListener&) const { return false; }

    SpriteAI& ai_;
    uint8_t type_;
    uint16_t identifier_;
    std::vector<Candidate> candidates_;
};

/// The base of the conditions that look for a target.
class AIConditionTargetSearch : public AICondition {
public:
    AIConditionTargetSearch(SpriteAI& ai, const vl::XMLNode& element);

protected:
    uint8_t targetType_;
    int16_t targetCamp_;
    uint16_t range_;
};

/// The unit finds a target in sight.
class AIConditionTargetIn : public AIConditionTargetSearch {
public:
    using AIConditionTargetSearch::AIConditionTargetSearch;

private:
    bool holdsFor(AIActionListener& unit) const override;
};

/// The unit's target is out of sight, or it has none.
class AIConditionTargetOut : public AIConditionTargetSearch {
public:
    using AIConditionTargetSearch::AIConditionTargetSearch;

private:
    bool holdsFor(AIActionListener& unit) const override;
};

/// Somebody attacks the unit or its friend, and becomes the enemy target.
class AIConditionTargetFighting : public AICondition {
public:
    AIConditionTargetFighting(SpriteAI& ai, const vl::XMLNode& element);

private:
    bool holdsFor(AIActionListener& unit) const override;

    uint8_t targetType_;
};

}  // namespace velora
