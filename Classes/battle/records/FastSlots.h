#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/base/Ref.h"

namespace velora {

class Fast;

inline constexpr size_t kFastSlotCount = 24;
inline constexpr size_t kSoulSkillSlot = 22;
inline constexpr size_t kNormalAttackSlot = 23;

/// The player's shortcut slots. An empty one holds a `NULLFast` or null: readers must expect both.
using FastSlots = std::array<engine::Ref<Fast>, kFastSlotCount>;

}  // namespace velora
