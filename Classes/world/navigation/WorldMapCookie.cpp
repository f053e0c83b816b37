/*
 * Answers the world map windows from memory where it can and turns their run orders into runs of
 * the hero. Questions and orders both enter through onNotificated; a question goes on to the
 * server only when nothing is stored for it. A reply is stored first and then posted from the
 * store, so windows get the same configured names whether the data is fresh or remembered. Runs
 * share state with the windows through the flags of WorldMapWrap, and the id of the unit sought is
 * kept with the login, where the static arrival code can reach it.
 */
#include "Classes/world/navigation/WorldMapCookie.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/app/ShellNotifications.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {

WorldMapCookie::WorldMapCookie() {
    NewSendHandler::listenTo<NetMsgWorldMapBigMap>(this);
}

void WorldMapCookie::onNotificated(engine::Object* notification) {
    if (const auto* offer = dynamic_cast<NotificationNetMsg*>(notification); offer && offer->getNetMsg()) {
        processNetRequest(offer->getNetMsg());
    } else if (const auto* goal = dynamic_cast<NotificationWorldMapAutoPath*>(notification)) {
        processAutoPath(*goal);
    }
}

void WorldMapCookie::processNetRequest(NormalNetMsg* message) {
    if (const auto* wanted = message->as<NetMsgWorldMapDetail>()) {
        const WorldMapDetailData* detail = getDetailById(wanted->mapId);
        // The map that opens by itself on arrival waits for it as a window that the player opened does (`askFor`),
        // under the spinner and for the overlay's time: with no wait it would stand empty and silent for minutes when
        // the server does not answer, and the player is told so at the end of the wait, as for any other question.
        detail ? postDetail(detail) : send(*message, WorldMapWrap::isNeedAutoOpen());
    } else if (message->as<NetMsgWorldMapBigMap>()) {
        bigMap_ ? postBigMap(getBigMapData()) : send(*message, true);
    }
}

void WorldMapCookie::onReceived(NormalNetMsg* message) {
    // An empty pathMapAsked_ equals no id, so a reply that no run waits for leaves the run's flags
    // alone.
    if (const auto* reply = message->as<NetMsgWorldMapDetail>(); reply && pathMapAsked_ == reply->mapId) {
        // Refused, the detail that the run waits for does not come, as when it goes unanswered.
        reply->succeeded() ? pathMapAsked_.reset() : giveUpAutoPath();
    }
    // Tested apart from the wait above, since one reply may both settle that wait and bring data.
    // A reply without data stores nothing, so the next question for that map goes to the server
    // again.
    if (const auto* reply = message->as<NetMsgWorldMapDetail>(); reply && reply->detailData) {
        insertDetail(reply->mapId, *reply->detailData);
        postDetail(getDetailById(reply->mapId));
    } else if (const auto* overview = message->as<NetMsgWorldMapBigMap>(); overview && overview->bigMapData) {
        setBigMapData(&*overview->bigMapData);
        postBigMap(getBigMapData());
    }
}

void WorldMapCookie::postDetail(const WorldMapDetailData* detail) {
    NotificationWorldMapDetail::create(detail)->post();
}

void WorldMapCookie::postBigMap(const WorldMapBigMapData* overview) {
    NotificationWorldMapBigMap::create(overview)->post();
}

const WorldMapDetailData* WorldMapCookie::getDetailById(uint32_t mapId) const {
    const auto found = details_.find(mapId);
    // Map entries stay in place as others are added, so the pointer outlasts later inserts.
    return found != details_.end() ? &found->second : nullptr;
}

void WorldMapCookie::insertDetail(uint32_t mapId, const WorldMapDetailData& detail) {
    const auto [entry, isNew] = details_.try_emplace(mapId);
    entry->second.copyFrom(detail);
    // The configured name is written only when the map is first stored; a later detail for it goes
    // through copyFrom alone.
    if (const auto& fields = getConfigById(detail.mapId); isNew && !fields.empty()) {
        entry->second.mapName = fields.front();
    }
}

void WorldMapCookie::setBigMapData(const WorldMapBigMapData* overview) {
    if (overview) {
        bigMap_ = *overview;
        processBigMapSlot();
    }
}

// Needs bigMap_ to be filled, as setBigMapData does just before. A setting that starts "Harbour,3"
// gives the slot that name and button 3; with no second field the button stays as received.
void WorldMapCookie::processBigMapSlot() {
    for (WorldMapBigMapSlotData& slot : bigMap_->slots) {
        const std::vector<std::string>& fields = getConfigById(slot.mapId);
        if (!fields.empty()) {
            slot.mapName = fields[0];
        }
        if (fields.size() > 1) {
            slot.buttonIndex = static_cast<uint16_t>(vl::stringToInt(fields[1]));
        }
    }
}

const std::vector<std::string>& WorldMapCookie::getConfigById(uint32_t mapId) {
    // An absent setting is cached too, so each map's setting is looked up once.
    const auto [entry, isNew] = configCache_.try_emplace(mapId);
    if (isNew) {
        entry->second = vl::stringSplit(WorldMapWrap::getSetting("general", mapId).value_or(""), ",");
    }
    return entry->second;
}

// 0 stands for no unit sought, which is also what a run to a bare tile stores.
uint32_t& WorldMapCookie::soughtId() {
    return *LoginSession::hold<uint32_t>(LoginStore::worldMapSought, [] { return new uint32_t(0); });
}

void WorldMapCookie::processAutoPath(const NotificationWorldMapAutoPath& goal) {
    WorldMapWrap::setAutoPathing(true);
    WorldMapWrap::setNeedAutoOpen(true);
    const auto runTo = [&](uint16_t x, uint16_t y) {
        if (GameWorld* world = GameWorld::current()) {
            soughtId() = goal.npcId;
            world->setAutoRun(static_cast<uint16_t>(goal.mapId), x, y);
            // The new run ended the one before it, the map's own among them: this one is the map's.
            WorldMapWrap::setAutoPathing(true);
            WorldMapWrap::setNeedAutoOpen(true);
            // The id travels as the pointer's value, 7 as address 7: it is only cast back on
            // arrival and must not be dereferenced.
            world->user->setAutoRunTargetLiser(this, reinterpret_cast<void*>(uintptr_t{goal.npcId}), 0);
        }
    };
    // Without an NPC the goal is the tile itself, so no detail is needed; an NPC's tile has to be
    // read from its map's detail.
    if (goal.npcId == 0) {
        runTo(goal.tileX, goal.tileY);
    } else if (const WorldMapDetailData* detail = getDetailById(goal.mapId)) {
        const auto npc = std::ranges::find(detail->elements, goal.npcId, &WorldMapElementData::id);
        if (npc != detail->elements.end()) {
            runTo(npc->tileX, npc->tileY);
        }
    } else {
        // Holds one map: a later goal that also has to ask replaces it, and the earlier map's
        // reply or silence then no longer matches.
        pathMapAsked_ = goal.mapId;
        request(new NetMsgWorldMapDetail(goal.mapId));
    }
}

void WorldMapCookie::onUnanswered(NormalNetMsg* request) {
    if (const auto* asked = request->as<NetMsgWorldMapDetail>(); asked && pathMapAsked_ == asked->mapId) {
        giveUpAutoPath();
    }
}

// Takes back both flags that processAutoPath raised before it knew whether a run could start.
void WorldMapCookie::giveUpAutoPath() {
    if (pathMapAsked_) {
        pathMapAsked_.reset();
        WorldMapWrap::setAutoPathing(false);
        WorldMapWrap::setNeedAutoOpen(false);
    }
}

bool WorldMapCookie::autoRunFinishCallback(void* target) {
    return arriveAt(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target)));
}

void WorldMapCookie::finishCarriedRun(void* target) {
    // With 7 sought, a run that ends with target 7 counts as arrival, while target 9 changes
    // nothing.
    if (soughtId() != 0 && soughtId() == reinterpret_cast<uintptr_t>(target)) {
        // Passed by value, which matters because arriveAt zeroes the stored id first.
        arriveAt(soughtId());
    }
}

bool WorldMapCookie::arriveAt(uint32_t templateId) {
    soughtId() = 0;
    WorldMapWrap::setAutoPathing(false);
    GameWorld* world = GameWorld::current();
    Unit* unit = world ? world->getSpFromTemId(templateId) : nullptr;
    // The run is over even when the unit is absent or an enemy: the id and the flag are already
    // cleared, and only the aim, the lock and doOk are left out.
    if (!unit || unit->isEnemy()) {
        return false;
    }
    world->user->setAim(unit);
    world->user->setIsLocked(true);
    world->doOk(false, false);
    return true;
}

}  // namespace velora
