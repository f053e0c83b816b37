#pragma once

namespace velora {

/// What a guide's UI object names: the window added last, a part of the HUD, the top layer's pop-up or an NPC. Any
/// other index is the tag of a window.
enum PlayerHelpUIIndex {
    kHelpLastWindow = 0,
    kHelpHeroPortrait = 1,
    kHelpTaskFrame = 4,
    kHelpShortcutBar = 6,
    kHelpPopUp = 7,
    kHelpRightPad = 8,
    kHelpChatFrame = 9,
    kHelpJoystick = 10,
    kHelpRewardIcons = 11,
    kHelpSmallMap = 12,
    kHelpNpc = 32,
};

}  // namespace velora
