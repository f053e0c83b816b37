#pragma once

#include <optional>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/GuildBattleResultMessages.h"

namespace velora {

/// The time left in a stronghold battle and the four best guilds, the player's own in yellow. It takes no touches; the
/// server fills it with its score pushes.
class LegionStrongholdScore : public MenuController {
public:
    static constexpr size_t kRows = 4;

    /// The live board, or null.
    static LegionStrongholdScore* getInstance();
    /// Null if the layout is missing. The game scene passes no message.
    static LegionStrongholdScore* create(const LegionStrongholdScoreNotifyNetMsg* message);
    /// The live board, or else a new one that is kept until `releaseKept`.
    static LegionStrongholdScore* keep();
    static void releaseKept();

    LegionStrongholdScore();
    ~LegionStrongholdScore() override;

    /// Builds the layout the first time, and shows the scores of a message.
    bool init(const LegionStrongholdScoreNotifyNetMsg* message);
    void onEnter() override;
    /// One second of the count-down.
    void updateTimer(float);
    /// The battle is decided: the time shown stands until the next scores are pushed.
    void stopClock();
    void updateShow();

    const std::optional<LegionStrongholdScoretData>& getScoreData() const { return scoreData_; }

private:
    std::optional<LegionStrongholdScoretData> scoreData_;
};

/// Whether `a` has the higher score.
bool StrongholdScoreRule(const LegionStrongholdScoreRand& a, const LegionStrongholdScoreRand& b);

}  // namespace velora
