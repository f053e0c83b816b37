/*
 * Keeps the figures, effects and scenes in a cache whose entries can lose their data and get it
 * back. A sprite asks for a resource by kind, which builds its path, adds it to the cache and
 * makes this manager its render listener. Each drawing then stamps the resource with the frame
 * counter, and the end of the frame unloads what has been idle too long for the memory that is
 * free. The cache's lock is shared with loading threads: requests wait for it, while the work of a
 * frame skips its turn.
 */
#include "Classes/update/cache/MyResourceManager.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/app/config/PublicConst.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/map/CMapMeta.h"

using ui::MyResInfo;

namespace {

constexpr const char* kProjectFolder = "/project.vista2d.save";
constexpr const char* kRule = "**************************************************";

/// What actors and avatars start with.
constexpr uint32_t kFigureLevelHigh = 80;
constexpr uint32_t kFigureLevelLow = 20;
/// The end-of-frame rule spares any higher level.
constexpr uint32_t kHighestUnloadedLevel = 99;
/// A resource that was drawn within so many frames is not released on request.
constexpr uint32_t kRecentFrames = 30;
/// With no more megabytes free than this, drawing does not bring a resource back.
constexpr int kReloadReserve = 20;

// The first row whose threshold is not above the free memory applies, so the rows must stay in
// falling order. With 40 MB free the second row gives 1800 frames, with 10 MB the last gives 300.
// The INT_MIN row matches whatever the figure is, so the search in `doCleanMemStategy` cannot run
// off the end.
constexpr struct {
    int freeMegabytes;
    uint32_t frames;
} kIdleLimits[] = {{50, 180000}, {36, 1800}, {21, 900}, {INT_MIN, 300}};

constexpr struct {
    _ResType kind;
    std::string_view prefix;
} kKindPrefixes[] = {
    {kResAvatar, "vista2d/avatar/"},
    {kResEffect, "vista2d/effect/"},
    {kResScene, "scene/"},
    {kResActor, "vista2d/actor/"},
};

// Particles and other resources are told by the absence of the listed prefixes anywhere in the
// name, the remaining kinds by their own prefix at its start. `clearEntry` separates particles
// from the rest by the effect flag.
bool isOfKind(const std::string& name, _ResType kind) {
    if (kind == kResParticle || kind == kResOther) {
        return std::ranges::none_of(kKindPrefixes, [&](const auto& row) { return name.find(row.prefix) != name.npos; });
    }
    return std::ranges::any_of(kKindPrefixes,
                               [&](const auto& row) { return row.kind == kind && name.starts_with(row.prefix); });
}

int freeMegabytes() {
    return velora::PublicConst::getInstance()->getFreeMemory();
}

std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    vl::loadAllTextLine(path, lines);
    return lines;
}

// Null passes through, so callers need no check of their own before this.
vl::CellResource* reloaded(vl::CellResource* resource) {
    if (resource && resource->isUnload()) {
        resource->reload();
    }
    return resource;
}

}  // namespace

// The game destroys neither manager, the figures' being the run's, which it never ends: their textures must not outlive
// the GL context, nor die before their sprites.

MyResourceManager* MyResourceManager::getInstance(bool create) {
    return create ? velora::RunSession::hold<MyResourceManager>(velora::RunStore::figures,
                                                                [] { return new MyResourceManager; })
                  : velora::RunSession::existing<MyResourceManager>(velora::RunStore::figures);
}

UIResourceManager* UIResourceManager::getInstance() {
    static UIResourceManager* const instance = new UIResourceManager;
    return instance;
}

MyResourceManager::MyResourceManager() : Vista2DStudio("vista2d") {
    outputType_ = "xml.bin";
}

MyResourceManager::~MyResourceManager() {
    // The run's end: every figure goes, the persistent ones and the templates too, and the cells' overlap that the
    // reduced mode set.
    Vista2DStudio::destoryAll();
    vl::CMapMeta::CellExpandSize = 0;
}

// A name with neither ending, like a failed read, gives null, and the half-filled resource is
// freed here.
std::unique_ptr<MyResInfo> MyResourceManager::createResourceImpl(const std::string& name, bool async, bool unload) {
    auto resource = std::make_unique<MyResInfo>();
    const bool read = (name.ends_with(".bin") && MyResInfo::initCellResourceBIN(name, resource.get(), async, unload)) ||
                      (name.ends_with(".xml") && MyResInfo::initCellResourceXML(name, resource.get(), async, unload));
    return read ? std::move(resource) : nullptr;
}

vl::CellResource* MyResourceManager::addResource(const std::string& name, bool async) {
    const std::scoped_lock lock(cacheLock_);
    return reloaded(Vista2DStudio::addResource(keyOf(name), async));
}

// The name is looked up as given, so in the reduced mode a caller must pass the converted name, as
// `addResource` stored it.
vl::CellResource* MyResourceManager::getResource(const std::string& name) {
    const std::scoped_lock lock(cacheLock_);
    return reloaded(Vista2DStudio::getResource(name));
}

bool MyResourceManager::isResourceLoaded(const std::string& name) {
    const std::scoped_lock lock(cacheLock_);
    // This calls the base's lookup on purpose: the override would bring an unloaded resource back,
    // and the answer would then say nothing about its state before the question.
    const vl::CellResource* resource = Vista2DStudio::getResource(keyOf(name));
    return resource && !resource->isUnload();
}

// The cast relies on every cache entry having been made by `createResource`. Without the listener,
// `onRenderResource` would not hear of drawings, and the resource would count as idle while it is
// on screen.
MyResInfo* MyResourceManager::addWatched(const std::string& name) {
    auto* resource = static_cast<MyResInfo*>(addResource(name, true));
    if (resource) {
        resource->setRenderListener(this);
    }
    return resource;
}

// These levels hold only until the next `beginRender` sets them to 0; from then on the sprites
// must raise them again in each frame through `setResourceInfo`.
vl::CellResource* MyResourceManager::addFigure(const std::string& name) {
    MyResInfo* resource = addWatched(name);
    if (resource) {
        resource->mem_level_high = kFigureLevelHigh;
        resource->mem_level_low = kFigureLevelLow;
    }
    return resource;
}

vl::CellResource* MyResourceManager::getEffectResource(const std::string& name) {
    MyResInfo* resource = addWatched(outputPath("effect", name, "effect"));
    if (resource) {
        // The flag exempts the resource from idle unloading, both in `unloadIdle` and in
        // `clearEntry`; an effect leaves the cache only by being destroyed.
        resource->isEffect = true;
    }
    return resource;
}

vl::CellResource* MyResourceManager::getAvatarResource(const std::string& name) {
    return addFigure(outputPath("avatar", name, "item"));
}

vl::CellResource* MyResourceManager::getActorResource(const std::string& name) {
    return addFigure(outputPath("actor", name, "actor"));
}

// The suffix goes in right after the folder: "vista2d/actor/5/a.bin" becomes
// "vista2d/actor_tiny/5/a.bin". A converted name still begins with the folder and would get the
// suffix twice, so names must be converted just once. Effects match no row and keep their name.
std::string MyResourceManager::convertToTinyResKey(const std::string& name) const {
    const std::pair<std::string_view, const char*> variants[] = {
        {"vista2d/avatar", isCity_ ? "_citytiny" : "_tiny"},
        {"vista2d/actor", "_tiny"},
        {"vista2d/scene", "_tiny"},
    };
    for (const auto& [folder, suffix] : variants) {
        if (name.starts_with(folder)) {
            return std::string(name).insert(folder.size(), suffix);
        }
    }
    return name;
}

void MyResourceManager::initCaches() {
    const std::string lists = getRoot() + kProjectFolder + "/resources/";
    initCache(lists + "avatar_list.list", "avatar", "item.xml.bin");
    initCache(lists + "effect_list.list", "effect", "effect.xml.bin");
}

// The second field of a line names the folder: with the kind "avatar", the line "7;hero" leads to
// "/avatar/hero/output/item.xml.bin" under the root. Lines with fewer than two fields are skipped.
void MyResourceManager::initCache(const std::string& listFile, const std::string& kind, const std::string& outputFile) {
    for (const std::string& line : linesOf(listFile)) {
        if (const auto fields = vl::stringSplit(line, ";"); fields.size() >= 2) {
            cacheResource(getRoot() + "/" + kind + "/" + vl::stringTrim(fields[1]) + "/output/" + outputFile, true);
        }
    }
}

// A line such as "town?name=12" files "town" under 12. A later line with the same number replaces
// the earlier name, while numbers known from a previous call stay.
void MyResourceManager::loadSceneList() {
    for (const std::string& line : linesOf(getRoot() + kProjectFolder + "/scenes/scene.list")) {
        if (const auto pieces = vl::stringSplit(line, "?name="); pieces.size() >= 2) {
            sceneNames_[vl::stringToInt(vl::stringTrimNumber(pieces[1]))] = vl::stringTrim(pieces[0]);
        }
    }
}

std::string MyResourceManager::getParticleFile(const std::string& sceneNumber) const {
    const auto entry = sceneNames_.find(vl::stringToInt(sceneNumber));
    return entry == sceneNames_.end() ? std::string() : entry->second;
}

/// The caller holds the cache's lock. Every entry was made by `createResource`.
template <class Visit>
void MyResourceManager::forEachResource(Visit visit) {
    // The visitor must not remove entries, since that would break the loop's iterator.
    // `destoryAll` therefore gathers the names first.
    for (const auto& [name, resource] : cache_) {
        visit(name, static_cast<MyResInfo&>(*resource));
    }
}

// Several sprites may share one resource, so the strongest demand wins: levels 30 and 80 in one
// frame leave 80, in whichever order they come. Null, or a resource of another class, is ignored.
void MyResourceManager::setResourceInfo(vl::CellResource* resource, bool keep, uint32_t levelHigh, uint32_t levelLow,
                                        bool persistent) {
    if (auto* info = dynamic_cast<MyResInfo*>(resource)) {
        info->mem_level_high = std::max(info->mem_level_high, levelHigh);
        info->mem_level_low = std::max(info->mem_level_low, levelLow);
        info->keep |= keep;
        info->persistent |= persistent;
    }
}

void MyResourceManager::cleanResInfo(MyResInfo* resource) {
    if (resource) {
        // The total count and the last drawn frame stay, because the idle time is reckoned from
        // the latter.
        resource->render_count = resource->mem_level_high = resource->mem_level_low = 0;
    }
}

// A load on another thread holds the lock throughout. The work of a frame never waits for it: the next frame will do.

void MyResourceManager::onRenderResource(vl::CellResource* resource) {
    auto* info = dynamic_cast<MyResInfo*>(resource);
    if (!info) {
        return;
    }
    ++info->render_count;
    ++info->total_render_count;
    // The stamp is set before the lock is tried, so a drawing counts as use even while a load
    // holds the cache.
    info->lastRenderTick = renderTick_;
    if (const std::unique_lock lock(cacheLock_, std::try_to_lock);
        lock && info->isUnload() && freeMegabytes() > kReloadReserve) {
        info->reload();
    }
}

void MyResourceManager::doCleanAllResInfo() {
    if (const std::unique_lock lock(cacheLock_, std::try_to_lock); lock) {
        forEachResource([this](const std::string&, MyResInfo& resource) { cleanResInfo(&resource); });
    }
}

// When the lock is taken, this frame unloads nothing, and the idle times simply go on growing
// until a later frame gets it.
void MyResourceManager::doCleanMemStategy() {
    if (const std::unique_lock lock(cacheLock_, std::try_to_lock); lock) {
        const auto applies = [free = freeMegabytes()](const auto& row) { return free >= row.freeMegabytes; };
        unloadIdle(kHighestUnloadedLevel, std::ranges::find_if(kIdleLimits, applies)->frames);
    }
}

void MyResourceManager::endRender() {
    // The clean-up comes before the counter moves on, so whatever was drawn in this frame has an
    // idle time of 0.
    doCleanMemStategy();
    ++renderTick_;
}

// The caller holds the cache's lock. The limit itself is still allowed: with a limit of 300, a
// resource last drawn in frame 100 survives frame 400 and goes in frame 401.
void MyResourceManager::unloadIdle(uint32_t maxLevel, uint32_t idleLimit) {
    forEachResource([&](const std::string&, MyResInfo& resource) {
        if (!resource.keep && !resource.isEffect && resource.mem_level_high <= maxLevel &&
            idleFrames(resource) > idleLimit) {
            resource.unload();
        }
    });
}

void MyResourceManager::releaseRes(uint32_t level) {
    const std::scoped_lock lock(cacheLock_);
    unloadIdle(level, kRecentFrames);
}

// Particles are picked only if they are effects, and the `destroy` argument makes no difference to
// them. For the other kinds, destroying spares nothing that matches, while unloading passes over
// effects and what was drawn in the last 30 frames. Unlike `unloadIdle`, this does not look at the
// keep flag or the memory level.
bool MyResourceManager::clearEntry(const std::string& name, MyResInfo& resource, _ResType kind, bool destroy) {
    const bool selected = isOfKind(name, kind);
    if (kind == kResParticle) {
        if (selected && resource.isEffect) {
            engine::log("Destory Particle \t%s", name.c_str());
        }
        return selected && resource.isEffect;
    }
    engine::log(!selected ? "****** \t%s" : destroy ? "Destory \t%s" : "Unload \t%s", name.c_str());
    if (selected && !destroy && !resource.isEffect && idleFrames(resource) > kRecentFrames) {
        resource.unload();
    }
    return selected && destroy;
}

void MyResourceManager::ClearByResType(_ResType kind, bool destroy) {
    if (kind == kResNone) {
        return;
    }
    const std::scoped_lock lock(cacheLock_);
    engine::log("%s", kRule);
    for (auto next = cache_.begin(); next != cache_.end();) {
        // The iterator moves on before the entry may be destroyed, as it could not be advanced
        // from a removed one.
        const auto& [name, resource] = *next++;
        if (clearEntry(name, static_cast<MyResInfo&>(*resource), kind, destroy)) {
            // The name is copied because the reference points at the entry's own key, which would
            // go with the entry during the call.
            destoryResource(std::string(name));
        }
    }
    engine::log("%s", kRule);
}

void MyResourceManager::destoryAll() {
    const std::scoped_lock lock(cacheLock_);
    std::vector<std::string> names;
    // Only names are gathered here; the entries are destroyed in a second pass, once the walk over
    // the cache is over.
    forEachResource([&](const std::string& name, const MyResInfo& resource) {
        if (!resource.persistent) {
            names.push_back(name);
        }
    });
    for (const std::string& name : names) {
        destoryResource(name);
    }
}

void MyResourceManager::dumpResourceInfo() {
    const std::scoped_lock lock(cacheLock_);
    const int total = static_cast<int>(getMemSize() / 1024);
    engine::log("------------------begin dumpResourceInfo,renderTick(%d) total memory  %d KB-----------",
                static_cast<int>(renderTick_), total);
    forEachResource([](const std::string& name, const MyResInfo& resource) {
        engine::log(
            "---------%s,mem_level_high(%d),render_count(%ld),total_render_count(%ld),lastRenderTick(%ld),"
            "isUnload(%s)=> %ld KB",
            name.c_str(), static_cast<int>(resource.mem_level_high), static_cast<long>(resource.render_count),
            static_cast<long>(resource.total_render_count), static_cast<long>(resource.lastRenderTick),
            resource.isUnload() ? "true" : "false", static_cast<long>(resource.getMemSize() / 1024));
    });
    engine::log("------------------end dumpResourceInfo total memory  %d KB-----------", total);
}
