#pragma once

#include "Classes/app/NotificationMsg.h"

namespace velora {

/// The player's skill points have changed, and with them what can be learnt.
class NotificationSkillLearnInfoUpdated : public TypedNotification<NotificationSkillLearnInfoUpdated, 42> {};

}  // namespace velora
