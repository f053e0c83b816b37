#pragma once

#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <type_traits>

#include "platform/engine/base/Object.h"

namespace velora {

/// What one login holds, in the order in which a logout ends it: the stores of what the server told this player, the
/// panels kept from map to map and the caches of this player's data. `MainController::backToLoginScene` stops the game
/// and closes the login; its stores end once the director has taken the game's scene off the stage and that scene has
/// gone with its windows, as the login scene opens the next login, and each is made again when first asked for by the
/// next. What goes with the closed login (the game's scene and its windows, whoever hears its requests lost) finds the
/// stores that it knew, and makes none: what it made would act for a login that has ended.
enum class LoginStore {
    chat,
    rollingNotice,
    mercenaries,
    smelting,
    strengthen,
    battlefieldPanel,
    braveHallsPanel,
    strongholdScore,
    defendersPanel,
    helpTrigger,
    cookies,
    /// Whether a run of the world map is under way and its window is to open again on the next map.
    worldMapRoute,
    /// Whom that run is to reach.
    worldMapSought,
    /// The quests whose dialogs wait to show, and the one on screen.
    waitingTasks,
    /// The top layer with its dialogs on the way from one map to the next, through the loading scene, which does not
    /// take it: a friend's invitation that came just before the change is asked on the next map, and one that a login
    /// leaves there goes with it.
    topLayerBetweenMaps,
    /// The player's quests, which the player's record hands out (`UserData::getTaskData`).
    tasks,
    /// The mount feature, from the mount menu's opening to its closing, whose hub may still be asked for a reply.
    mounts,
    /// Which features the server has opened to this player, and at what level or quest (`UtilExt`).
    functionGates,
    // The numbers that a page or a control keeps from one screen to the next (`LoginValue`).
    /// Where the voice clip recorded last is to be said (`VoiceCallBackManager::m_sendVoiceChannel`).
    voiceChannel,
    /// The player's place in a full server's waiting line, and the seconds left (`UI_Queue`).
    queuePlace,
    queueTimeLeft,
    /// What the pad's big button does to the target, and the face of its skill side (`OkButton`).
    okButtonStatus,
    okButtonSkill,
    /// The story that the server pushed last, and the story of the map just entered (`SNStoryManager`).
    serverStories,
    mapStory,
    /// The details of the player's items that bags may take again (`Pack::recycle`).
    itemDetailsBin,
    /// The material that the strengthening window's shortage buttons lead to (`StrengthenCommon`).
    lackMaterial,
    /// The chat's voice clips kept in memory (`VoiceResManager`).
    voiceClips,
    /// The helper picked last in a friend picker, whom the end of a dungeon offers to invite (`UnderCityAddFriend`).
    dungeonHelper,
    /// The arena's queue requests under way, whose acceptance is shown or taken back however late it comes.
    arenaQueue,
    /// The timed gift's claims under way, whose refusal or loss draws the gift again on the HUD shown then.
    giftClaims,
    /// The purchases whose reply was lost, told once the server has stated the purse and the bag again.
    purchaseOutcome,
    /// The stores asked again after a request that may have changed them went unanswered (`AskedAgainOnLoss`).
    lossAsking,
    /// The shortcut slots that live, which a reply may name (`FastProtect`).
    fastSlots,
    /// The floating numbers that have played and wait to be shown again (`NumEffectShowManager`).
    numberEffects,
    /// The listener of the requests that the world sends for the player, which outlives a change of map
    /// (`GameWorld::asker`); it goes last, after every store that may still send through it as it ends.
    worldAsker,
    count,
};

/// What outlives a login and lasts for the run, in the order in which the run's end ends it: the account service, the
/// packages' downloads and caches, the configuration that the game read at its start, the device's settings and
/// services. In the game it lasts until the process ends; a test program ends it between tests, as a new start would.
enum class RunStore {
    /// The scene controller with the account data and the connection; the game makes it at its start.
    controller,
    /// The player's record (`MainController::userData`), which the login scene makes anew for each login.
    playerRecord,
    /// The overlay with the network waits and the warnings: one given as a login ends still shows on the login scene.
    overlay,
    /// The purchases whose reply a login that ended lost before it could tell them, by the role that made them and its
    /// server (`PlayedRole`): the role's next login tells them (`PurchaseOutcome`).
    untoldPurchases,
    /// The quests handed in whose reply was lost, by the role that handed them in and its server, until a list of the
    /// role's says whether they counted: the role's next login tells them (`TaskDataWrap`).
    lostHandIns,
    /// The screens' decoder, from whenever it is first asked for.
    screens,
    /// The packages' figures and effects in memory, and what the version file said of each package part.
    figures,
    packages,
    /// What the update scene chose from the update service's answer at this start.
    updateChoices,
    /// The cap on the avatars' particle effects, and their count.
    particles,
    /// How many unit objects the mini worlds' scripts have made.
    miniUnits,
    accountService,
    downloads,
    sound,
    settings,
    serverList,
    storageNotice,
    video,
    notifications,
    configParameter,
    constants,
    texts,
    /// The scene-builder trees kept under a key (`CUINodeCache`).
    uiNodes,
    /// The configuration files after the stores that read them on their way.
    configs,
    /// The scripts' handlers and the dispatcher last, as every store before may still take its listeners off them.
    scriptHandlers,
    dispatcher,
    count,
};

/// Holds the stores of one login or of one run, which it makes on first use and ends in the order of `Slot`. A store's
/// accessor is a view into it:
///
///     MercenaryList* MercenaryList::getInstance() {
///         return LoginSession::hold<MercenaryList>(LoginStore::mercenaries, [] { return new MercenaryList; });
///     }
///
/// A new store takes a line in `LoginStore` or `RunStore`, and is never kept in a static of its own: one that is
/// outlives the session, keeps what the last player was told and hears the next one's messages. The test rig ends
/// both sessions between tests, and fails the test after which anything still listens to the dispatcher.
template <class Slot>
class Session {
public:
    /// The store in `slot`; when the session holds none, `make` makes one with `new` (an engine object with the one
    /// reference that the session then holds), and `start`, if given, runs once it is held, for a store whose start
    /// asks for itself. The session ends it with `end`: by default it releases an engine object and deletes any other.
    /// Asked for while the session is closed, it is made all the same, and the one who asked is reported.
    template <class Store>
    static Store* hold(Slot slot, Store* (*make)(), void (*start)(Store*) = nullptr, void (*end)(Store*) = nullptr,
                       std::source_location caller = std::source_location::current()) {
        if (void* held = find(slot)) {
            return static_cast<Store*>(held);
        }
        if (!isOpen()) {
            askedWhileClosed(slot, caller);
        }
        Store* made = make();
        put(slot, made, [end](void* store) { (end ? end : &endOf<Store>)(static_cast<Store*>(store)); });
        if (start) {
            start(made);
        }
        return made;
    }

    /// The store in `slot`, or null while the session holds none.
    template <class Store>
    static Store* existing(Slot slot) {
        return static_cast<Store*>(find(slot));
    }

    /// Ends the store in `slot` now, if the session holds one; it is made again when next asked for.
    static void drop(Slot slot);

    /// Ends every store, in the order of `Slot`, and closes a login's session until `open`. A store that the ending of
    /// another asks for again is ended too; one whose own end puts a new one in its place keeps that.
    static void end();
    /// Closes a login's session as its player leaves it: nothing more is to be made for it. Its stores stay, for what
    /// goes with the login to take its leave of them, until `open` ends them.
    static void close();
    /// The next login's stores may be made from now on, once those that a closed login left have ended as `end` ends
    /// them. The run's stores may be made from the run's start.
    static void open();
    static bool isOpen();
    /// Who hears of a store asked for while the session is closed, with the slot's number and the function that asked;
    /// by default the log. A test makes it a fault. Null puts the log back. Returns who heard before, for a watch that
    /// puts it back as it ends.
    using ClosedAskReport = std::function<void(int slot, const std::string& caller)>;
    static ClosedAskReport onAskedWhileClosed(ClosedAskReport report);

    /// Ends the stores that come before `slot` in its order, as `end` does, and leaves the rest.
    static void endBefore(Slot slot);

private:
    template <class Store>
    static void endOf(Store* store) {
        // A store with a destructor of its own alone is given an `end` by its accessor.
        if constexpr (std::is_base_of_v<engine::Object, Store>) {
            store->release();
        } else if constexpr (std::is_destructible_v<Store>) {
            delete store;
        }
    }

    static void* find(Slot slot);
    static void put(Slot slot, void* store, std::function<void(void*)> end);
    static void askedWhileClosed(Slot slot, const std::source_location& caller);
};

using LoginSession = Session<LoginStore>;
using RunSession = Session<RunStore>;

extern template class Session<LoginStore>;
extern template class Session<RunStore>;

/// One number that a login holds, read and written as the static it stands for, and `First` again for the next login:
///
///     static inline LoginValue<int, LoginStore::voiceChannel, kNoChannel> m_sendVoiceChannel;
///
/// Reading it makes nothing; the login holds the value from its first write on.
template <class Value, LoginStore slot, Value First = Value{}>
class LoginValue {
public:
    operator Value() const {
        const Value* held = LoginSession::existing<Value>(slot);
        return held ? *held : First;
    }
    LoginValue& operator=(Value value) {
        *LoginSession::hold<Value>(slot, [] { return new Value(First); }) = value;
        return *this;
    }
};

}  // namespace velora
