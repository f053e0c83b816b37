/*
 * Makes and holds the pet pages, turns pet-card calls into net messages, and reads the pet texts.
 * A page is looked up in `screens_` first and built only on a miss, and building it can also raise
 * the reload flag. Requests go out through `send`, with the caller's listener taking the reply.
 * Two name this object as listener instead: the skill list, whose reply is ignored here, and
 * `checkPetSpriteSkill`, which parks a node until `onReceived` opens the skill screen under it.
 */
#include "Classes/pets/PetSpriteMange.h"

#include <cctype>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetSpriteFightUI.h"
#include "Classes/pets/PetSpriteMeltUI.h"
#include "Classes/pets/PetSpriteSkillUI.h"
#include "Classes/pets/PetSpriteTakeUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/graphics/draw/IImage.h"

namespace velora {
namespace {

constexpr const char* kTextFile = "newtxt/pet_card.txt";
constexpr const char* kStates = "state";
constexpr const char* kElements = "elements";
constexpr uint8_t kFirstElement = 1;
// Inclusive, so the constructor loads pictures under the keys 1 to 5.
constexpr uint8_t kLastElement = 5;

// `wait` is true unless passed on; `getPetList`, `lookSkillDetail` and `lookDetail` leave that
// choice to their callers.
void send(NormalNetMsg* message, NetMsgListener* listener, bool wait = true) {
    NewSendHandler::sendNetMsg(message, listener, wait, true);
}

/// Decimal digits after any blanks, up to the first other character; 0 without any.
uint64_t leadingNumber(const std::string& text) {
    size_t at = 0;
    // The cast matters: `isspace` and `isdigit` are undefined for a negative `char`, which a byte
    // of non-ASCII text can be.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    uint64_t number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // For " 42x" the number goes 0, 4, 42 and the loop stops at the "x". A value beyond 64
        // bits wraps around.
        number = number * 10 + static_cast<uint64_t>(text[at] - '0');
    }
    return number;
}

}  // namespace

PetSpriteMange* PetSpriteMange::sm_pInstance = nullptr;

PetSpriteMange* PetSpriteMange::getInstance() {
    // Owned by hand, since the child menu and scripts end it by name with `destoryInstance`.
    if (!sm_pInstance) {
        sm_pInstance = new PetSpriteMange;
    }
    return sm_pInstance;
}

void PetSpriteMange::destoryInstance() {
    if (!sm_pInstance) {
        return;
    }
    // The pages go while `sm_pInstance` is still set, so code that runs as they are released and
    // calls `getInstance` gets this object, not a second one.
    sm_pInstance->removePetUI(kAll);
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

PetSpriteMange::PetSpriteMange() {
    for (uint8_t element = kFirstElement; element <= kLastElement; ++element) {
        elementImages_[element] = vl::IImage::createFromFile(UtilExt::getElementAttributeForPic(element));
    }
}

PetSpriteMange::~PetSpriteMange() {
    // Replies to requests that named this object as listener may still be due, and must not reach
    // it once it is gone.
    NewSendHandler::removeNetMsgListener(this);
}

MenuController* PetSpriteMange::getPetUI(tEUIType type) {
    const auto kept = screens_.find(type);
    // `kAll` is never a key of `screens_`, so it falls through to `createMenuByUIType` and comes
    // back null.
    return kept != screens_.end() ? kept->second.get() : createMenuByUIType(type);
}

// Does not look for a kept page: a direct call builds a new one, which takes the place of the old
// in `screens_`.
MenuController* PetSpriteMange::createMenuByUIType(tEUIType type) {
    MenuController* screen = nullptr;
    switch (type) {
        case kDraw:
            screen = PetSpriteTakeUI::create();
            break;
        case kMelting:
            // Set before the page is created, so the flag is already up for whatever the page
            // reads while it is built. The draw page leaves it as it was.
            updateList_ = true;
            screen = PetSpriteMeltUI::create();
            break;
        case kAltar:
            updateList_ = true;
            screen = PetSpriteFightUI::create();
            break;
        default:
            break;
    }
    // A page that could not be made is not stored, so the next `getPetUI` tries again.
    if (screen) {
        screens_[type] = screen;
    }
    return screen;
}

void PetSpriteMange::removePetUI(tEUIType type) {
    if (type != kAll) {
        // Drops only the reference held here. A page still in the scene stays there, visible,
        // while the next `getPetUI` builds another.
        screens_.erase(type);
        return;
    }
    // Hidden first, because the scene may hold its own references, and clearing the map alone
    // would leave such pages on view.
    for (const auto& [kept, screen] : screens_) {
        screen->setVisible(false);
    }
    screens_.clear();
}

NormalNetMsg* PetSpriteMange::getPetList(NetMsgListener* listener, bool wait) {
    auto* list = new PetCardListMsg;
    send(list, listener, wait);
    return list;
}

void PetSpriteMange::getTakeInfomation(NetMsgListener* listener) {
    send(new PetCardTakeNetMsg, listener);
}

void PetSpriteMange::cardTake(unsigned char kind, NetMsgListener* listener) {
    send(new PetCardTakeOneNetMsg(kind), listener);
}

void PetSpriteMange::cardMultiTake(unsigned char kind, NetMsgListener* listener) {
    send(new PetCardTakeTenNetMsg(kind), listener);
}

void PetSpriteMange::setFightState(bool fight, unsigned long long cardId, NetMsgListener* listener) {
    send(new PetCardCallNetMsg(cardId, fight), listener);
}

void PetSpriteMange::getUgradeSelectList(unsigned long long cardId, NetMsgListener* listener) {
    send(new PetCardUpSListNetMsg(cardId), listener);
}

void PetSpriteMange::upgradePreview(unsigned long long cardId, unsigned int experience, NetMsgListener* listener) {
    send(new PetCardUpPreViewNetMsg(cardId, experience), listener);
}

void PetSpriteMange::upgrade(unsigned long long cardId, const std::vector<unsigned long long>& materials,
                             NetMsgListener* listener) {
    // The iterator pair is passed on as a range; with no materials it is empty and the request is
    // still sent.
    send(new PetCardUpNetMsg(cardId, {materials.begin(), materials.end()}), listener);
}

void PetSpriteMange::evolve(unsigned long long cardId, const std::vector<unsigned long long>& materials,
                            NetMsgListener* listener) {
    send(new PetCardEvolveNetMsg(cardId, {materials.begin(), materials.end()}), listener);
}

void PetSpriteMange::evolve(unsigned long long cardId, NetMsgListener* listener) {
    send(new PetEvolveMsg(cardId), listener);
}

void PetSpriteMange::getSkillList(unsigned long long cardId) {
    send(new PetCardSkillNetMsg(cardId), this);
}

void PetSpriteMange::lookSkillDetail(unsigned long long cardId, unsigned int skillId, unsigned char skillLevel,
                                     NetMsgListener* listener, bool wait) {
    send(new PetCardSkillDetailNetMsg(cardId, skillId, skillLevel), listener, wait);
}

void PetSpriteMange::upgradeSkill(unsigned long long cardId, unsigned int skillId, NetMsgListener* listener) {
    send(new PetCardSkillUpgradeNetMsg(cardId, skillId), listener);
}

void PetSpriteMange::lookDetail(unsigned long long cardId, NetMsgListener* listener, bool wait) {
    send(new PetCardDetailNetMsg(cardId), listener, wait);
}

void PetSpriteMange::lookDetailList(NetMsgListener* listener) {
    send(new PetCardDetailListNetMsg, listener);
}

void PetSpriteMange::getPetMeltList(NetMsgListener* listener) {
    send(new PetMeltListMsg, listener);
}

void PetSpriteMange::meltPet(const std::vector<unsigned long long>& cardIds, NetMsgListener* listener) {
    send(new MeltPetMsg({cardIds.begin(), cardIds.end()}), listener);
}

void PetSpriteMange::getEvolveSelectList(unsigned long long cardId, NetMsgListener* listener) {
    send(new PetCardEvoSListNetMsg(cardId), listener);
}

void PetSpriteMange::evolvePreview(unsigned long long cardId, NetMsgListener* listener) {
    send(new PetCardEvoPreviewNetMsg(cardId), listener);
}

void PetSpriteMange::checkPetSpriteSkill(engine::Node* node, const std::string& cardId) {
    // The parked node doubles as the busy mark, so a second call cannot redirect the reply that
    // the first one waits for.
    if (pendingSkillNode_ || !node) {
        return;
    }
    // The reference keeps the node alive until the reply, even if it leaves the scene meanwhile.
    pendingSkillNode_ = node;
    lookDetail(leadingNumber(cardId), this, true);
}

void PetSpriteMange::onReceived(NormalNetMsg* message) {
    auto* detail = message->as<PetCardDetailNetMsg>();
    if (!detail) {
        return;  // the skill list of `getSkillList` is for the scripts' handlers
    }
    // Taken out before the checks below, so a refused detail also ends the wait and the next call
    // gets through. The return above leaves the node parked, so a skill-list reply does not cancel
    // a detail on its way.
    const engine::Ref<engine::Node> node = std::move(pendingSkillNode_);
    pendingSkillNode_ = nullptr;
    // A refused detail has no card to show.
    if (!detail->succeeded() || !node) {
        return;
    }
    if (PetSpriteSkillUI* screen = PetSpriteSkillUI::create(detail)) {
        node->addChild(screen);
    }
}

vl::IniSimpleToolA* PetSpriteMange::getTextConfig() {
    return GlobalConfig::addConfig(kTextFile);
}

std::string PetSpriteMange::getText(const std::string& section, const std::string& key) {
    const vl::IniSimpleToolA* texts = getTextConfig();
    if (!texts) {
        engine::logWarning("pets: %s is missing", kTextFile);
        return {};
    }
    return texts->GetString(section, key);
}

std::string PetSpriteMange::getPetStateString(unsigned char state) {
    // `to_string` takes the state as an integer, so state 2 reads the key "2", not the character
    // with code 2.
    return getText(kStates, std::to_string(state));
}

std::string PetSpriteMange::getElementText(unsigned char element) {
    return getText(kElements, std::to_string(element));
}

}  // namespace velora
