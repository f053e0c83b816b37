#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/role/DeathMessages.h"
#include "Classes/player/hero/HeroListeners.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/world/MapType.h"
#include "platform/engine/scene/Layer.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class Label;
}

namespace velora {

class ArenaFlashData;
class AwardList;
class CameraFocusData;
class FollowTarget;
class GatherAI;
class LineEffect;
class MercenaryCreateNetMsg;
class MercenaryShowInfo;
class MercenaryUnit;
class MonsterInfo;
class NotificationMsg;
class NumEffectShow;
class NpcInfo;
class Player;
class PlayerEnterViewNetMsg;
class PlayerInfo;
class PopUpListener;
class RouteNetMsg;
class SkillDisplay;
class SMap;
class UnitEnterViewNetMsg;
class User;
struct MoveData;
struct TaskData;

/// The texts that stand over one unit or portal of the world, as `GameWorld::keepTextsClear` weighs them.
struct WorldTexts {
    engine::Node* holder = nullptr;
    /// How firmly they keep their place where they would lie on another's: the lower give way.
    int standing = 0;
    /// When they are drawn: the later over the earlier.
    size_t order = 0;
    /// Where their letters lie on the screen: so many boxes of the frame's list from the first.
    size_t first = 0;
    size_t count = 0;
    /// Then so many more, where the pictures that stand with the names lie, as an NPC's badge.
    size_t besides = 0;
};

/// The world layer of the game scene. It owns the map, the hero and every unit in view, turns the server's messages
/// into what they do, and turns the player's touches into walks, targets and attacks. Each map gets a new one.
///
/// Points are map pixels with y pointing down, unless they are called tiles. Look-ups give null when nothing matches,
/// and an operation on a unit that is not in view does nothing. GL thread only. See docs/world.md.
class GameWorld : public engine::Layer,
                  public SpriteTouchListener,
                  public ui::ActionListener,
                  public UnitWorld,
                  public AutoRunListener,
                  public NetMsgListener,
                  public VLMessageListener,
                  public PopUpNodeWithLinkListener {
public:
    using Point = engine::Point;

    /// The units that a target search considers. Any other value stands for all.
    enum TargetKind : int8_t { kMonsters = 0, kPlayers = 1, kFighters = 2 };
    /// Who picks a unit: the player's finger, or the attack button.
    enum PickMode : int8_t { kPickByTap = 0, kPickAutomatically = 1 };

    /// The touch priorities of players and robots, beside those of `Unit::TouchPriority`.
    static constexpr int kHostilePlayerTouch = -10;
    static constexpr int kFriendlyPlayerTouch = -6;
    /// A heading that is to follow from the direction.
    static constexpr int16_t kNoHeading = 1000;

    static GameWorld* create() { return engine::create<GameWorld>(); }
    static GameWorld* initGameWorld() { return create(); }
    /// The world of the game scene; null outside it, and until its entry transition has finished.
    static GameWorld* current();

    GameWorld();
    ~GameWorld() override;

    // Life and frame (GameWorld.cpp)

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    /// Draws the figures of hits faint across the names as the frame draws them, then the world.
    void visit() override;

    /// The scale at which the map is drawn.
    static float gameMapScale() { return sm_fMapScale; }
    static int showPetLevel() { return 3; }
    /// Forgets the cached templates, unless a story is running.
    static void removeAllInfo();
    GameWorld* initWorld() { return this; }
    GameMap* getGameMap() const override { return gameMap; }
    int getActivityID() const { return -1; }
    bool isUserBattleStatus() const;
    void releaseFlashData() { m_FlashData.reset(); }
    void updateNewFunctions();

    // The camera (GameWorldCamera.cpp)

    CameraFocusData* createCameraFoucusData();
    /// Null between `changeMapNoLoading` and the next `createCameraFoucusData`.
    CameraFocusData* getCameraFocus() const { return cameraFocus_.get(); }
    void doCameraFollow(float seconds);
    /// Keeps every text of the world readable where it would lie on another: hides, while they lie there, the texts
    /// under the HUD or the banner of the map, those over any unit, the hero too, that a figure drawn after it covers
    /// once it has stood there for a moment, those over a unit that lie on the texts over a unit that the player needs
    /// more, or that stands in front, and the hero's head texts that lie on another text; those that the screen's edge
    /// cuts as the world scrolls, as `isCutByTheScreen` says; and raises a portal's names above the hero who stands at
    /// it.
    void keepTextsClear(float seconds);
    /// What `drawFiguresFaintAcrossNames` gathers, kept from call to call for the room it has.
    struct FiguresRoom {
        std::vector<engine::Rect> names;
        std::vector<NumEffectShow*> figures;
    };
    /// The figures of hits rise from the heads of those who fight, across the names of those beside them: draws each
    /// one under `world` faint where it lies across a name or any other line of its texts that is shown there now, the
    /// hero's among them, and whole where it lies across none, so that the name reads through a fight and the blow is
    /// still seen to land. The world and a story's small world ask it as they weigh their names and as they are drawn,
    /// so that it weighs the names that the frame draws, whatever changed since, and a blow that came after the
    /// weighing: once a frame for all its blows, since it walks the whole world.
    static void drawFiguresFaintAcrossNames(engine::Node& world, FiguresRoom& room);
    /// Whether the player needs the names over `unit` more than his `hero`'s own lines and legs: an NPC's, whom he
    /// talks to, and those of the unit that the hero aims at. They keep their place before the hero's lines, and stay
    /// over the hero's figure behind them; the layout check asks it too.
    static bool isNeededMore(const Unit& unit, const User& hero);
    /// Whether the edge of `screen` cuts a text of the world whose letters lie at `ink`, so that the world hides it as
    /// at a window's edge: one that shows only in part would read as other words, as "atch" for the way to Emberwatch.
    /// A badge is weighed so too, and gives way alone.
    static bool isCutByTheScreen(const engine::Rect& ink, const engine::Rect& screen);
    /// The edge of `screen` cuts the names of a world, this one or a story's small one, as it scrolls under them: hides
    /// the texts over each unit or portal under `world` but `hero` of which it cuts one, whole with what stands beside
    /// them, or what stands with the names alone where only that is cut, and keeps them in `hidden`. The hero's lines
    /// give way each alone, the portrait naming him: those that it cuts are put in `heroCut`, for him to keep clear of.
    static void hideTextsCutByTheScreen(engine::Node& world, const User* hero, const engine::Rect& screen,
                                        std::vector<engine::Weak<engine::Node>>& hidden,
                                        std::vector<engine::Rect>& heroCut);
    /// Shows again the texts that were hidden to keep them clear, as the settings say and a boss's bar while he lives,
    /// and empties `hidden`.
    static void showHiddenTextsAgain(std::vector<engine::Weak<engine::Node>>& hidden);
    /// Whether a name of the world that a picture of a window, a dialog or the overlay meets gives way to it: the
    /// picture paints there, and has an edge on `screen` to cut the name with, unlike a layer that only catches touches
    /// or a shade over the whole screen. Texts are not asked: their letters always cut.
    static bool namesGiveWayTo(const engine::Node& picture, const engine::Rect& screen);
    /// A text over a unit that `keepTextsClear` moved clear of a name that it read as one with, and where it stood.
    struct LiftedText {
        engine::Weak<engine::Node> node;
        engine::Point from;
        engine::Point to;
    };
    /// The banner that greets the player on a map lays a shade over the world, which its words read on: draws again
    /// over it, as the banner is drawn, the names and what stands with them that the shade at `shade` on the screen
    /// lies on, and nothing else that the scene draws between the world and the banner, so that they read as they do
    /// without it. Those under the banner's words or in the dark band of its shade, which fade in as the banner fades
    /// out, are not drawn again: only those under its faint fringe are.
    void drawNamesOverTheShadeOf(const engine::Node& banner, const engine::Rect& shade);
    /// Whether the camera returns to the hero when a temporary focus ends.
    bool getIsCameraAutoToUser() const { return cameraAutoToUser_; }
    void setIsCameraAutoToUser(bool returns) { cameraAutoToUser_ = returns; }
    /// While off, the world leaves the camera alone.
    void setAutoCamera(bool on) { autoCamera_ = on; }
    /// Whether the camera moved in this frame.
    bool isCameraMove() const { return cameraMoved_; }
    void cameraFocusFollowTarget(Unit* unit, float speed, float seconds);
    /// Shakes `repeat` + 1 times. A `strength` of 0 is 20 pixels.
    void cameraEarthQuick(float interval, int repeat, int strength);
    void cameraShakeCall(float);

    // The units in view and their templates (GameWorldUnits.cpp)

    /// The units in view at most, the hero included: more than a crowded map shows, and each is drawn in every frame.
    static constexpr size_t kMostUnitsInView = 256;

    void addUser();
    /// Beyond the most units in view, the farthest from the hero leaves it, but never one that `keptInFullView`.
    void addSp(Unit* unit, bool unused, bool inView, int container) override;
    /// The hero, what it fights and what fights it, its own mercenaries and pet, and its team mates.
    bool keptInFullView(const Unit* unit) const;
    void addToAllSprite(Unit* unit);
    void removeSp(Unit* unit) override;
    void spRemove(uint64_t unitId);
    void countDistance(Unit* unit);
    /// One bubble pass toward rising distance from the hero.
    void sortAllsprite(float);

    const std::vector<engine::Ref<Unit>>& getAllSprite() const override { return allSprite_; }
    /// `unit` is only compared, so it may be stale.
    bool checkUnitExist(const Unit* unit) const;
    Unit* getSpFromId(uint64_t unitId) const override;
    /// The unit with that id if it is a `Kind`: `world->findUnit<Monster>(id)`.
    template <class Kind>
    Kind* findUnit(uint64_t unitId) const {
        return dynamic_cast<Kind*>(getSpFromId(unitId));
    }
    /// The nearest NPC, monster or visible material of that template.
    Unit* getSpFromTemId(uint32_t templateId) const;
    Player* getPlayerFromRoleId(uint32_t roleId) const;
    MercenaryUnit* getMercenaryUnitByMercenaryId(uint64_t mercenaryId) const;
    Unit* getNpcFromId(uint64_t) const { return nullptr; }

    /// The looks of players and the kinds of monsters kept: the server sends each before the unit that uses it, and a
    /// town where players keep passing sends new ones without end. The view holds at most 50 other players and a map a
    /// few dozen kinds of monster; these keep some eighty views' worth, a megabyte or two, so that one who comes back
    /// is still known and a server that sends each look once, for units that enter much later, is served too.
    static constexpr size_t kMostPlayerLooks = 4096;
    static constexpr size_t kMostMonsterKinds = 4096;
    /// The same for the looks of players' mercenaries, one a player, and the kinds of NPCs.
    static constexpr size_t kMostMercenaryLooks = 4096;
    static constexpr size_t kMostNpcKinds = 4096;

    /// Found by key; of records of one key, the first that came.
    PlayerInfo* getPlayerModeByRoleId(uint32_t roleId) const;
    PlayerInfo* getPlayerModeByUnitId(uint64_t unitId) const;
    NpcInfo* getNpcMode(uint32_t templateId) const;
    MonsterInfo* getMonsterMode(uint32_t templateId) const;
    MercenaryShowInfo* getMercenaryModeByMercenaryId(uint64_t mercenaryId) const;
    /// These append without looking for the key. Beyond the most kept the oldest go, but for the looks of the players
    /// and robots in view and of the mercenaries whose master is in view.
    void addPlayerInfo(std::unique_ptr<PlayerInfo> info);
    void addMercenaryInfo(std::unique_ptr<MercenaryShowInfo> info);
    void addMonsterInfo(std::unique_ptr<MonsterInfo> info);
    void addNpcInfo(std::unique_ptr<NpcInfo> info);

    /// Queued sprites are loaded one a frame.
    void addToDelayLoadQueue(UnitSprite* sprite, bool hide);
    void tryToLoadSprite();

    /// Whether a tap on another player may open that player's details on this map.
    static bool canViewOtherRoleDetail();

    // Units that enter the view; without its template, none is made (GameWorldSpawning.cpp)

    void addNPC(UnitEnterViewNetMsg* message);
    void addMonster(UnitEnterViewNetMsg* message);
    void addRobot(UnitEnterViewNetMsg* message);
    void addTrip(UnitEnterViewNetMsg* message);
    void addMaterial(UnitEnterViewNetMsg* message);
    void addMercenary(UnitEnterViewNetMsg* message);
    void addPet(UnitEnterViewNetMsg* message);
    void addPlayer(PlayerEnterViewNetMsg* message);
    /// Makes or refreshes the hero's own mercenary.
    void createMercenary(MercenaryCreateNetMsg* message);
    /// Gives the AI of one of the hero's mercenaries the skills that the roster lists for it.
    static void teachRosterSkills(MercenaryUnit& unit);
    /// Sets whether a unit is hostile (0) and the camp that follows from that.
    static void setSide(Unit& unit, uint8_t peaceFlag);

    // Looks and display settings (GameWorldAppearance.cpp)

    /// The resource-limited level if the player accepts a reduced display, and otherwise 0.
    static int displayLimit();
    void upDateEquip(NetPackage* package);
    void playerChangeDisplay(uint32_t roleId, uint16_t unused, uint8_t slot, uint16_t displayId);
    void changePlayerHorse(Player* player, uint16_t horse, int16_t offset, uint32_t effect);
    void changeToLowResHorse(Player*, bool) {}
    void setPlayerModePro(int roleId, uint8_t profession);
    /// Each applies one display setting to the units in view.
    void resetPlayerInfoShow();
    void resetPlayerEquipShow();
    void resetPetShow();
    void resetHorseShow();
    /// Whether other players' mercenaries are made.
    bool isShowMercenary() const;
    void updateMercenaryNameColorByLevel();
    Unit* getUserPetSprite() const;
    void setRobotVisible(bool visible);
    /// Only in a dungeon.
    void setUserMercenaryVisible(bool visible);
    void setAllPetVisible(bool visible);
    /// Stops a node's actions and removes it.
    void finishShowCallBack(engine::Node* node);

    // Movement; `action` is an `ActPack::Kind` (GameWorldMovement.cpp)

    void move(float seconds) { playerMove(seconds); }
    void playerMove(float seconds);
    static Point unitMove(const MoveData* data, Point position, float seconds);
    static int16_t dirctionToDegree(int16_t direction);
    void addMove(Unit* unit, int8_t action, Point target, int16_t direction, int16_t speed, int32_t heading) override;
    void addPlayerMove(uint8_t action, Point target, int16_t direction, uint32_t roleId, int16_t speed,
                       int16_t heading);
    void addRobotMove(uint8_t action, Point target, int16_t direction, uint64_t unitId, int16_t speed);
    void spActAddMove(uint8_t action, Point target, int16_t direction, uint64_t unitId, int16_t speed, int16_t heading);

    // Picking and searching; none of these gives the hero (GameWorldTargeting.cpp)

    /// The best unit at `center`, or, if `area` has a size, in that rectangle around it.
    Unit* checkTouchUnit(int8_t pickMode, const Point& center, const engine::Size& area = {}) const;
    Unit* checkTouchUnitByPoint(const Point& point) const;
    /// Lower is picked first.
    static int getSelectOrderPriority(int8_t pickMode, bool mapCanPK, bool playerCanPK, Unit* unit);
    /// In whole pixels.
    static uint32_t getDistance(const Unit* a, const Unit* b);
    static float getDistance(Point point, const Unit* unit);
    static int16_t getDirToAim(const Point& from, const Point& to);

    Unit* getTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind) const;
    Unit* getRandomTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind) const;
    /// The first in range, not the nearest; never a player.
    Unit* getTargetToNearFriend(Unit* from, uint32_t range, int8_t kind) const;
    Unit* getTargetToNearMaterial(uint32_t range) const;
    /// An NPC or a material.
    Unit* getTargetToNearNPC(uint32_t range) const;
    Unit* getSpNearNpc() const;
    /// These aim the hero at what the search finds, and tell whether they did.
    bool changeTargetToNearEnemy(Unit* from, uint32_t range, int8_t kind);
    bool changeTargetToNearFriend(Unit* from, uint32_t range, int8_t kind);
    bool changeTargetToNearNpc(uint32_t range);
    bool changeTargetToNearMaterial(uint32_t range);
    /// Chooses the target anew while the player walks by hand.
    void changeMoveTarget();

    // The player's commands (GameWorldCommands.cpp)

    void spriteTouched(Unit* unit) override;
    /// The attack button: attacks, talks, gathers or inspects, as the target calls for.
    void doOk(bool fromTargetFrame, bool afterShortcut);
    void doInteract(Unit* actor, Unit* target) override;
    void createPlayerMenu() {}
    /// True if the skill has started or is on its way.
    bool doSkillFast(SkillFast* skill, bool showTips, bool unused = false);
    bool checkPVP() const { return false; }
    /// With a task, the gathering ends once that task is no longer under way.
    void startGatherAI(TaskData* forTask = nullptr);
    void stopGatherAI();
    bool isGather() const { return gatherAI_ != nullptr; }
    /// A gathering that ran to its end waits for the server's word that its material is taken.
    bool gatheringAwaitsTheServer() const;

    // Runs and changes of map (GameWorldTravel.cpp)

    /// Asks the server for the way to a tile of any map. Map 0 is none.
    void setAutoRun(uint16_t mapId, uint16_t x, uint16_t y);
    /// The way across this map. Null while the hero cannot be controlled, unless forced.
    std::unique_ptr<FollowTarget> caculateAutoRun(Point from, Point to, bool force);
    void setAutoRunLiser(AutoRunListener* listener);
    /// On arrival, the screen `uiId` opens for the NPC of the template `target`.
    void AutoRunByPopUp(int mapId, int x, int y, int target, int uiId);
    bool autoRunFinishCallback(void* target) override;
    bool autoRunFinishCallbackUIID(void* target, int uiId) override;

    /// Saves the hero and lets go of all units, ahead of a loading scene.
    void changeMap();
    void changeMapToLoadingUI();
    void changeMapNoLoading(const std::string& resource, const std::string& sceneId, int x, int y,
                            const std::string& unused, const std::string& music);
    /// `map` may be null.
    void reloadMap(SMap* map);
    void removeAllUnit();
    void removeAllSingleUnit();
    /// Also asks the server to introduce the units again.
    void resetAllUnit();

    // Showing the fight (GameWorldCombat.cpp)

    /// A monster, a player, a robot or a mercenary.
    UnitSprite* findFighter(uint64_t unitId) const;
    bool isCanHideSkillUnit(uint64_t unitId) const;
    /// `duration` is in tenths of a second; 0 is for good.
    void spStateAdd(uint64_t stateId, uint64_t unitId, uint32_t typeId, uint16_t value, const std::string& name,
                    uint16_t icon, uint16_t sound, uint16_t effect, uint32_t duration, uint32_t stacks, int8_t flag);
    void spStateRemove(uint64_t stateId, uint64_t unitId, uint32_t code, int8_t flag);
    void spSkilledAnimi(uint64_t attackerId, uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                        uint32_t direction) override;
    void addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect, uint32_t direction);
    /// `display` may be null. It is copied, after losing its effects if the attacker's are hidden.
    void spActAddAttack(int8_t action, Point tile, int16_t direction, uint64_t attackerId, uint32_t skillId,
                        SkillDisplay* display, uint64_t targetId, uint8_t targetType, uint8_t range);
    void createFlySkill(Unit* from, Unit* to, int32_t skillId, uint32_t flyEffect, uint32_t fireSound,
                        uint32_t finishEffect, uint32_t finishSound, uint32_t direction) override;
    void createSoulParabola(Point, Point, int, uint32_t, uint32_t, int, ui::ActionListener*) {}
    void addDamageNum(const DamagedData& damage, Point position) override;
    using engine::Layer::setPosition;
    void setPosition(Unit* unit, Point position) override;
    /// `kind` is an `AttributeUpdateNetMsg::Attribute`.
    void battleInfoUpdate(uint64_t unitId, uint8_t kind, uint32_t value);
    void deadProcess(uint64_t unitId);
    /// The hero's skill pad, hidden while he lies fallen.
    void showHeroSkills(bool shown);
    void spReborn(uint64_t unitId);
    void npcQuestTipUpdate(uint64_t unitId, uint32_t flag);
    /// Null for a record that is not cached yet, which is then requested.
    SkillDisplay* getSkillDisplayConfig(int skillId);
    void initNormalSkill();
    void removeSkillButtonUpdate() {}
    /// The drops shown at once at most: more than the kills of one blow leave. A drop beyond them takes the oldest off
    /// the map, as drops that come faster than their coins fly to the hero would each be drawn in every frame.
    static constexpr size_t kMostAwardsShown = 32;
    void addAwardEffect(Unit* unit, int gold, int exp);
    void doAwardEffectLogic(float seconds);
    void addAbsorbSoulEffect(uint64_t unitId);
    void removeAbsorbSoulEffect();
    /// Takes the parent of `node` off the map.
    void finishShow(engine::Node* node);
    void refreshBloodStone(int count);

    // What the server sends (the folder intake)

    void onReceived(NormalNetMsg* message) override;
    /// A request sent with the world as its listener will have no reply: puts right what its sending changed.
    void onUnanswered(NormalNetMsg* request) override;
    /// The listener of a request that the world sends for the player (a claim, an answer to an invitation, a way out,
    /// a revival): it outlives a change of map, which replaces the world, and hands the reply, or the news that none
    /// comes, to the world shown then.
    static NetMsgListener* asker();
    /// Sends a request made with `new` for the player, with the asker as its listener and a wait that shows a refusal.
    static void ask(NormalNetMsg* request);
    /// False for the types that the demo story drops.
    static bool isMustReadMsg(uint16_t type);
    /// The types of typed messages that the world listens to, whoever asked for them.
    static std::span<const uint16_t> heardTypes();
    /// The types of the commands that `processMess` handles.
    static std::vector<uint16_t> rawCommandTypes();
    /// Handles a package that has no message class, and tells whether it was one. It is not consumed.
    bool processMess(NetPackage* package);
    /// Called by `processMess` for every package, before any script or message reads it, so for those that a script
    /// takes too: one that tells how a fight has ended ends the danger's red edge and stops the fight's clock, whoever
    /// shows the result.
    void hearFightsEnd(const NetPackage& package);
    void processBuffData(NetPackage* package);

    // Answers of pop-ups and buttons (GameWorldActions.cpp)

    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void textLink(const std::string& link, Point position, PopUpNodeWithLink* popUp) override;

    // Small services for the HUD and stories (GameWorldHooks.cpp)

    void keyBackClicked() override {}
    void onNotificated(NotificationMsg& notification);
    void backToSelectRole();
    void backToLogin();
    void sendMicroblogSucceed();
    bool isNeedDownloadRes(int, bool) const { return false; }
    bool isInTOF() const { return m_bTOFMap; }
    void setPopUpListener(PopUpListener* listener) { popUpListener_ = listener; }
    /// Counts a player of the hero's nation in; false if `limited` and too many of them are shown already.
    bool checkNationCounter(int8_t nation, bool limited);
    void removeNationCounter(int8_t nation);
    void setNationCounterMax();
    void initCornerInfoFrame(int frame);
    void updateCornerInfo(int badgeId, int count);
    void updateMercenaryCornerByUnLock(unsigned /*level*/) {}
    /// Posts the count of unread mails and friend requests.
    void updateSuperscript();
    void LegionRaidsTimeUp(float);
    /// The dungeon's clock, which counts the run up, stops: at `seconds` when the server tells how long the run took,
    /// otherwise where it stands.
    void stopDungeonClock(std::optional<uint32_t> seconds);
    void showDirArrowAnim(int direction, float seconds);
    void startStory(const std::string& name, bool first, uint8_t delay);

    // Memory tiers (GameWorldMemory.cpp)

    void checkMemory();
    void setResLimitedLevel(uint8_t level, bool force);
    void releaseHorse() { resetHorseShow(); }
    void releaseEquip() { resetPlayerEquipShow(); }
    void releasePet() { resetPetShow(); }

    // Scripts read and write these fields by name.

    engine::Ref<User> user;
    GameMap* gameMap = nullptr;
    engine::Weak<LineEffect> absorbSoulEffect;
    /// The two sides of the coming duel, kept for its loading scene.
    engine::Ref<ArenaFlashData> m_FlashData;
    Point m_currenCameratPoint;
    bool m_bTOFMap = false;
    /// False once the role record has come again: the hero's values are then older than the record's.
    bool isSaveUse = true;
    /// The server has put the player out, so that reconnecting is not offered.
    bool isOutFlag = false;
    bool isExitFlag = false;
    /// The account has been used elsewhere.
    bool isAccountExitFlag = false;

private:
    /// The texts that `keepTextsClear` hid, which it alone shows again.
    std::vector<engine::Weak<engine::Node>> hiddenUnderTheHud_;
    /// The texts and badges that `keepTextsClear` fades in under a banner that fades out, with what it gives back: a
    /// text's opacity, or the alpha of a badge's picture.
    std::vector<std::pair<engine::Weak<engine::Node>, float>> fadedUnderTheBanner_;
    /// The texts that `keepTextsClear` moved up clear of the hero's lines, which it puts back in the next frame.
    std::vector<LiftedText> liftedBesideTheHero_;
    FiguresRoom figuresRoom_;
    /// What `keepTextsClear` gathers, kept from frame to frame for the room it has.
    struct TextsClearRoom {
        std::vector<engine::Weak<engine::Node>> wasHidden;
        std::vector<engine::Rect> hudTexts;
        std::vector<engine::Rect> hudParts;
        /// The HUD's controls that show, from which the names keep a gap.
        std::vector<HudControl> hudControls;
        /// What the open windows and dialogs draw over the world, their words among them.
        std::vector<engine::Rect> windowParts;
        std::vector<engine::Rect> banner;
        std::vector<engine::Rect> others;
        /// What stands with the names that stay.
        std::vector<engine::Rect> pictures;
        std::vector<WorldTexts> groups;
        std::vector<engine::Rect> inks;
        std::vector<decorations::FigureCovers::Drawn> units;
        std::vector<engine::Rect> heroTexts;
        /// The hero's lines that the screen's edge cuts.
        std::vector<engine::Rect> heroCut;
        std::vector<const engine::Node*> windows;
        /// What the scene draws between the world and the map's banner, weighed as the banner is drawn.
        std::vector<engine::Rect> underTheBanner;
        /// What a name that moves up clear of the hero's lines may not lie on, and where its boxes would lie moved.
        std::vector<engine::Rect> liftBesides;
        std::vector<engine::Rect> liftMoved;
    };
    TextsClearRoom textsClearRoom_;
    decorations::FigureCovers figureCovers_;
    /// The second half of `keepTextsClear`, once the texts under the HUD, the windows, the banner and the screen's
    /// edges are hidden: the names over the units give way to one another and to the figures drawn in front of them,
    /// and the hero's lines and the lesser names beside them move clear where they can (GameWorldNames.cpp). The
    /// banner's words, the first `bannerWords` of the room's, are drawn at `bannerShown`.
    void placeNames(const engine::Rect& screen, float bannerShown, size_t bannerWords, float seconds);
    /// A run that a pop-up offers, until the player answers.
    struct PendingAutoRun {
        int32_t target = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t mapId = 0;
        int32_t uiId = 0;
    };

    // One class for each group of typed messages, and one for the raw commands.
    class ViewPushes;
    class CombatPushes;
    class RolePushes;
    class BagPushes;
    class EventPushes;
    class NoticePushes;
    class RawCommands;

    void listenToPushes();
    /// The way that answers the run under way; a refusal is told as the way's own word.
    void followRoute(const RouteNetMsg& route);
    /// Each tells whether the message belongs to its group.
    bool receiveViewPush(NormalNetMsg& message);
    bool receiveCombatPush(NormalNetMsg& message);
    bool receiveRolePush(NormalNetMsg& message);
    bool receiveBagPush(NormalNetMsg& message);
    bool receiveEventPush(NormalNetMsg& message);
    bool receiveNoticePush(NormalNetMsg& message);

    /// Once a frame; it acts in every sixtieth.
    void probeMemory();

    static inline float sm_fMapScale = 1;

    std::vector<engine::Ref<Unit>> allSprite_;
    std::deque<uint64_t> delayLoadQueue_;
    uint64_t userMercenaryId_ = 0;
    uint64_t userPetId_ = 0;
    std::vector<std::unique_ptr<AwardList>> awardEffects_;
    /// Shared, because it may stop itself in the middle of its update.
    std::shared_ptr<GatherAI> gatherAI_;
    std::optional<PendingAutoRun> pendingAutoRun_;
    /// The way asked last for the hero's run: a way asked before it, for a goal that it replaced, is followed no more.
    engine::Weak<NormalNetMsg> route_;
    /// The ways back that the hero's last death offered, to offer them again when the choice sent goes unanswered.
    std::optional<UserReliveData> reliveTerms_;

    std::unique_ptr<CameraFocusData> cameraFocus_;
    int shakeStrength_ = 0;
    bool autoCamera_ = true;
    bool cameraAutoToUser_ = true;
    bool cameraMoved_ = false;

    engine::Label* raidCountdownLabel_ = nullptr;
    int raidSecondsLeft_ = 0;
    bool raidCountdown_ = false;
    bool dungeonClockStopped_ = false;

    PopUpListener* popUpListener_ = nullptr;
    Point dirArrowTarget_;
    int frameCount_ = 0;
    int16_t nationCounter_ = 0;
    int16_t nationCounterMax_ = 0;
};

}  // namespace velora
