#pragma once

#include <vector>

#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

struct DamagedData;

/// A number or a word that floats up from a unit. Its y axis points up, so the map must flip it. When it has faded it
/// leaves its parent for the pool.
class NumEffectShow : public vl::VLNode {
public:
    /// Null for a kind of record that is not shown.
    static NumEffectShow* getNode(const DamagedData& record);
    bool setNumEffect(const DamagedData& record);
    void finishShow();

    void visit() override { Node::visit(); }

private:
    void showHit(const DamagedData& record);
    void showState(const DamagedData& record);
    void showRecovery(const DamagedData& record);
    void showKill(const DamagedData& record);
    void showBonus(const DamagedData& record);
    /// Adds a piece, centred on a point, and finishes when its action has. A piece without a picture is null.
    void play(Node* piece, engine::Point position, engine::Action* action, int zOrder = 0);
};

/// Recycles the floating numbers, of which a fight makes many a second. Held by the login, whose end lets go of the
/// numbers and their pictures.
class NumEffectShowManager {
public:
    static NumEffectShowManager* getInstance();
    /// Null while the login holds none: after it ended, a number that has played is not kept.
    static NumEffectShowManager* existing();

    /// Autoreleased; null for a kind of record that is not shown.
    NumEffectShow* getNode(const DamagedData& record);
    void pushNode(NumEffectShow* node) { free_.emplace_back(node); }
    void clearList() { free_.clear(); }

private:
    std::vector<engine::Ref<NumEffectShow>> free_;
};

}  // namespace velora
