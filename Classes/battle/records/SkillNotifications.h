#pragma once

#include <vector>

#include "Classes/app/NotificationMsg.h"
#include "Classes/battle/records/SkillRecords.h"

namespace velora {

using SkillList = std::vector<engine::Ref<SkillData>>;

/// The server has confirmed a skill's new level.
class NotificationSkillLevelUp : public TypedNotification<NotificationSkillLevelUp, 3> {
public:
    explicit NotificationSkillLevelUp(uint32_t available = 0, uint32_t used = 0)
        : availablePoints(available), usedPoints(used) {}

    uint32_t availablePoints;
    uint32_t usedPoints;
};

/// The skills of the book.
class NotificationSkillList : public TypedNotification<NotificationSkillList, 4> {
public:
    explicit NotificationSkillList(SkillList skills = {}) : skills(std::move(skills)) {}

    SkillList skills;
};

/// The runes of one skill.
class NotificationRuneList : public TypedNotification<NotificationRuneList, 5> {
public:
    explicit NotificationRuneList(SkillRuneListdata* runes = nullptr) : runes(runes) {}

    engine::Ref<SkillRuneListdata> runes;
};

/// A rune has been switched, and the server is about to be told.
class NotificationRuneOP : public TypedNotification<NotificationRuneOP, 6> {
public:
    explicit NotificationRuneOP(SkillRuneListdata* runes = nullptr, uint8_t state = 0) : runes(runes), state(state) {}

    engine::Ref<SkillRuneListdata> runes;
    uint8_t state;
};

/// A skill is to be drawn again.
class NotificationSkillData : public TypedNotification<NotificationSkillData, 7> {
public:
    explicit NotificationSkillData(SkillData* skill = nullptr) : skill(skill) {}

    engine::Ref<SkillData> skill;
};

/// The detail of one skill.
class NotificationSkillDetail : public TypedNotification<NotificationSkillDetail, 8> {
public:
    explicit NotificationSkillDetail(SkillDetailData* detail = nullptr, SkillData* skill = nullptr)
        : detail(detail), skill(skill) {}

    engine::Ref<SkillDetailData> detail;
    engine::Ref<SkillData> skill;  ///< null if the book lacks it
};

/// The rune window of a skill is closing.
class NotificationRuneClosed : public TypedNotification<NotificationRuneClosed, 9> {
public:
    explicit NotificationRuneClosed(uint32_t skillId = 0) : skillId(skillId) {}

    uint32_t skillId;
};

/// The player's skill points have changed, and with them what can be learnt.
class NotificationSkillLearnInfoUpdated : public TypedNotification<NotificationSkillLearnInfoUpdated, 42> {};

/// The book after the skill points have been reset.
class NotificationResetSkillList : public NotificationSkillList {
public:
    static constexpr int kType = 44;

    static NotificationResetSkillList* create(uint32_t available, uint32_t used, SkillList skills) {
        return engine::make<NotificationResetSkillList>(available, used, std::move(skills));
    }
    NotificationResetSkillList(uint32_t available, uint32_t used, SkillList skills)
        : NotificationSkillList(std::move(skills)), availablePoints(available), usedPoints(used) {}

    int getMsgType() const override { return kType; }

    uint32_t availablePoints;
    uint32_t usedPoints;
};

}  // namespace velora
