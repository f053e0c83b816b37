#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// A row of small icons: damaged equipment, mail, a skill to raise, a ripe harvest and better equipment. It reads the
/// player's record only when it is made.
class RepairWarning : public ui::UIComponent, public ui::UECompTouchListener {
public:
    /// Gives the existing one, if there is one.
    static RepairWarning* create();
    static RepairWarning* getInstance();
    /// Whether any equipment is damaged.
    static bool equipIconShow();

    bool init() override;
    /// Bounces the mail.
    void update(float seconds) override;

    void setMailIcon(bool show);
    /// Not before level 10.
    void setLvUpShow(bool show);
    void showManorMatureIcon(bool show);
    /// Only on ordinary maps.
    void setEquipChangePopupShow(bool show);
    void updateEquipIcon();
    /// Moves each icon by the widths of the hidden ones before it.
    void updatePosition();
    void showIconAnimat(bool show, const std::string& canvas, const std::string& path, const std::string& spriteId);

private:
    ui::UESurfaceNode* surface_ = nullptr;
    std::map<std::string, engine::Point> homes_;
    float bounceOffset_ = 5;
    float bounceTimer_ = 0;
};

/// The red edge of the screen, which pulses with a heartbeat while the hero's health is low.
class AttackWarning : public MenuController {
public:
    /// Made on first use, and kept by the scene that adds it. Null if its picture is missing.
    static AttackWarning* getInstance();
    /// Ends the pulse, if there is one.
    static void dismiss();
    /// The fight is over and the danger with it: the pulse ends, and no call shows it again at the level it beat at or
    /// a lesser one until one puts it out, as a change of map or hit points above the warning's share do; a deeper
    /// level shows it, and so does any blow taken after the fight (`showForBlow`). Every fight's result comes here,
    /// whatever window, dialog or script shows it.
    ///
    /// Left to itself the edge beats for as long as the hero's health stays low, and only hit points above the share,
    /// none at all, a change of map or the alert switched off put it out: a hurt hero who had won or lost stood at his
    /// result with the screen's edge beating red and its heartbeat sounding, for a danger that was no longer there. So
    /// the result puts it out too. What the edge is for still holds: while the fight goes on nothing but those puts it
    /// out, however many blows land, and a blow after the result, as a monster's or the next fight's when the result
    /// came from a contest fought elsewhere, shows the edge again, deeper or not; the portrait keeps its own mark of
    /// low health after the fight.
    static void endWithTheFight();

    bool init() override;
    /// It beats faster from level 1 to 3. The same call again changes nothing.
    void setShow(bool show, uint8_t level);
    /// A blow has left the hero's health low at `level`: shown as `setShow(true, level)` is, and also at or under the
    /// level that a fight ended at, since the hurt came after the fight's end.
    void showForBlow(uint8_t level);
    /// 0 while it is hidden.
    uint8_t getLevel() const { return level_; }

private:
    ui::UEPImageBox* overlay_ = nullptr;
    bool shown_ = true;
    uint8_t level_ = 0;
};

}  // namespace velora
