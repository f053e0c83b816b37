#pragma once

#include <cstdint>
#include <string>

namespace velora {

/// The effects that have a number. Several numbers share a file.
enum class Sound : uint8_t {
    UseItem = 0,
    Close = 1,
    Button = 2,
    UiBack = 3,
    UiGo = 4,
    EquipUp = 5,
    AvatarUp = 6,
    EquipDown = 7,
    AvatarDown = 8,
    RuneOn = 11,
    ButtonSkill = 12,
    LevelUp = 26,
    CoinDrop = 27,
    GetCoin = 28,
    GetExp = 29,
    StageClear = 30,
    UnderCard = 31,
    TaskGet = 32,
    TaskComplete = 33,
    TaskCommit = 34,
    Ok = 35,
    PetCoin = 38,
    PetDiamond = 39,
    PopUp = 46,
    DialogClick = 48,
    TagOpen = 49,
    BagDrag = 52,
    StageWin = 58,
    Target = 60,
    TurnPage = 61,
    Success = 63,
    Failure = 64,
    Fight = 71,
    Harvest = 72,
    Heart = 73,
    Danger = 74,
    StageLose = 75,
    SkillFlash = 77,
    BossDead = 78,
    CardFlip = 79,
};

/// The one place through which the game plays music and effects. It turns numbers and names into files and keeps the
/// player's two switches. Whatever plays an effect gives the id of that playing, or 0 if nothing is played.
class SoundController {
public:
    /// What `checkCanPlay` is asked about.
    enum Kind : unsigned { kMusic, kHeroVoice, kBossVoice, kMountVoice, kNpcVoice, kNamedEffect, kTone, kTalkVoice };

    /// With `create` false, null until somebody has asked with true.
    static SoundController* getInstance(bool create = true);
    virtual ~SoundController();

    /// Chooses the piece that `playBGMusic` loops; 0 is none.
    void loadBGMusic(unsigned number);
    /// Also puts the music's volume back to 100.
    void playBGMusic();
    void stopBGMusic();
    void pauseBGMusic();
    void resumeBGMusic();
    unsigned getBGIndex() const { return bgIndex_; }
    /// A temporary change starts or stops the music but leaves the switch as it is.
    void setIsBGMusic(bool on, bool temporary);
    bool getIsBg() const;
    void setBGVolume(int16_t percent);
    int16_t getBGVolume() const;

    void setIsEFFECTMusic(bool on, bool temporary);
    bool getIsEff() const;
    void setEffectVolume(int16_t percent);
    int16_t getEffectVolume() const;

    void loadEffect(unsigned tone);
    void loadOggEffect(const std::string& name);
    unsigned playEffect(unsigned tone, bool loop = false);
    unsigned playOggEffect(const std::string& name, bool loop = false);
    unsigned playOggEffectEffectByIndex(uint8_t index);
    unsigned playBossSoundEffect(const std::string& name, bool loop = false);
    unsigned playCreateHeroSoundEffect(const std::string& name, bool loop = false);
    unsigned playNpcSoundEffect(const std::string& name, bool loop = false);
    unsigned playMountSoundEffect(const std::string& name, bool loop = false);
    unsigned playTalkSoundEffect(const std::string& name);

    void stopEffect(unsigned id);
    void pauseEfffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffect();

    /// One device model plays music only.
    bool checkCanPlay(unsigned kind, unsigned id) const;
    /// A downloaded file wins over the packaged one.
    static std::string validateSoundFilePath(const std::string& path);

private:
    unsigned play(Kind kind, const std::string& name, bool loop) const;

    unsigned bgIndex_ = 0;
    bool musicOn_ = true;
    bool effectsOn_ = true;
};

/// Plays a numbered effect. For a number that `Sound` lacks, write a constant: `constexpr Sound kAlchemy{81};`.
inline unsigned playSound(Sound sound) {
    return SoundController::getInstance()->playOggEffectEffectByIndex(static_cast<uint8_t>(sound));
}

}  // namespace velora
