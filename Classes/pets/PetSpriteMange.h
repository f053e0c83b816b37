#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace vl {
class IImage;
class IniSimpleToolA;
class UICompoment;
}  // namespace vl
namespace ui {
class UEPFileNode;
}

namespace velora {

class MenuController;
class RoleShow;
struct PetCardInfo;
struct PetEvolveInfo;
struct PetMeltInfo;

/// The hub of the pet cards: it keeps the three pet pages of the main menu, sends every pet-card request, carries the
/// flags that tell the pages to reload, and fills the card views of all pet screens. Main thread only.
class PetSpriteMange : public NetMsgListener {
public:
    enum tEUIType : int { kAltar = 0, kDraw = 1, kAll = 2, kMelting = 3 };

    static PetSpriteMange* getInstance();
    /// Hides and lets go of every kept page first.
    static void destoryInstance();
    /// Whether there is one, without making it.
    static bool hasInstance() { return sm_pInstance != nullptr; }

    PetSpriteMange();
    ~PetSpriteMange() override;

    // Pages. A kept page keeps its state between visits; the caller adds it to the scene.

    /// The kept page of that type, made if there is none. Null for `kAll` and unknown types.
    MenuController* getPetUI(tEUIType type);
    MenuController* getPetUIInt(int type) { return getPetUI(static_cast<tEUIType>(type)); }
    MenuController* createMenuByUIType(tEUIType type);
    /// `kAll` hides and lets go of every page; any other type only forgets its page.
    void removePetUI(tEUIType type);
    void removePetUIInt(int type) { removePetUI(static_cast<tEUIType>(type)); }

    void setUpdateListOnNodeEnter(bool update) { updateList_ = update; }
    bool isUpdateListOnNodeEnter() const { return updateList_; }
    void setUpdateMeltListOnNodeEnter(bool update) { updateMeltList_ = update; }
    bool isUpdateMeltListOnNodeEnter() const { return updateMeltList_; }

    // Requests. Each reply goes to the listener given; the spinner covers the wait where it is asked for.

    /// Returns the request sent.
    NormalNetMsg* getPetList(NetMsgListener* listener, bool wait);
    void getTakeInfomation(NetMsgListener* listener);
    void cardTake(unsigned char kind, NetMsgListener* listener);
    void cardMultiTake(unsigned char kind, NetMsgListener* listener);
    void setFightState(bool fight, unsigned long long cardId, NetMsgListener* listener);
    void getUgradeSelectList(unsigned long long cardId, NetMsgListener* listener);
    void upgradePreview(unsigned long long cardId, unsigned int experience, NetMsgListener* listener);
    void upgrade(unsigned long long cardId, const std::vector<unsigned long long>& materials, NetMsgListener* listener);
    void evolve(unsigned long long cardId, const std::vector<unsigned long long>& materials, NetMsgListener* listener);
    /// With items alone.
    void evolve(unsigned long long cardId, NetMsgListener* listener);
    /// For scripts, whose handlers read the reply.
    void getSkillList(unsigned long long cardId);
    void lookSkillDetail(unsigned long long cardId, unsigned int skillId, unsigned char skillLevel,
                         NetMsgListener* listener, bool wait);
    void upgradeSkill(unsigned long long cardId, unsigned int skillId, NetMsgListener* listener);
    void lookDetail(unsigned long long cardId, NetMsgListener* listener, bool wait);
    void lookDetailList(NetMsgListener* listener);
    void getPetMeltList(NetMsgListener* listener);
    void meltPet(const std::vector<unsigned long long>& cardIds, NetMsgListener* listener);
    void getEvolveSelectList(unsigned long long cardId, NetMsgListener* listener);
    void evolvePreview(unsigned long long cardId, NetMsgListener* listener);

    /// Opens the skill screen of a card under `node` once its detail comes; does nothing while one is on its way. The
    /// id is decimal, as a chat link carries it.
    void checkPetSpriteSkill(engine::Node* node, const std::string& cardId);
    void onReceived(NormalNetMsg* message) override;

    // Texts of "newtxt/pet_card.txt".

    /// Null when the file is missing.
    vl::IniSimpleToolA* getTextConfig();
    /// A text of the file; empty when the file is missing.
    std::string getText(const std::string& section, const std::string& key);
    std::string getPetStateString(unsigned char state);
    std::string getElementText(unsigned char element);

    // Card views (PetCardViews.cpp). Each skips a component that the view lacks.

    /// `number` is written on a pet card when it is not 0; `plusSign` puts "+" before an experience card's value.
    void fillCard(ui::UEPFileNode* view, PetCardInfo* card, bool large, int number, bool plusSign);
    /// One side of an evolution, with the card's element.
    void fillCard(ui::UEPFileNode* view, PetEvolveInfo* side, unsigned char element, bool large, bool experienceCard);
    void fillPetMeltCard(ui::UEPFileNode* view, PetMeltInfo* card);
    /// Null without a holder "cwxx".
    RoleShow* updatePetAvatar(ui::UEPFileNode* view, int modelId);
    /// Centred in the parent, which must be given, and turned by horizontal drags.
    RoleShow* createPetAvatar(unsigned short modelId, engine::Node* parent);
    /// Replaces the parent's skill icon; null when the picture is missing.
    engine::Sprite* createSkillIcon(unsigned short iconId, engine::Node* parent, bool grey);
    /// Elements 1 to 5; any other changes nothing.
    void fillElementImg(unsigned char element, vl::UICompoment* component);
    void updateFightState(ui::UEPFileNode* view, unsigned char fightFlag, bool large);
    void visiableNewImg(ui::UEPFileNode* view, bool visible);

private:
    static PetSpriteMange* sm_pInstance;

    std::map<int, engine::Ref<MenuController>> screens_;
    bool updateList_ = true;
    bool updateMeltList_ = true;
    std::map<uint8_t, std::unique_ptr<vl::IImage>> elementImages_;
    /// Where the skill screen of `checkPetSpriteSkill` opens; set while its detail is on its way.
    engine::Ref<engine::Node> pendingSkillNode_;
};

}  // namespace velora
