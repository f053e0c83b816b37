#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/text/NativeFont.h"

namespace engine {

class NativeFontCache;

/// Where a character lies in a cache's texture, and how it is set. In pixels.
struct GlyphDef {
    uint32_t character = 0;
    Rect rect;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t xAdvance = 0;
};

/// Is told when a cache has started over with a new, empty texture.
class FontCacheListener {
public:
    virtual ~FontCacheListener() = default;

    virtual void onFontCacheRebuild(NativeFontCache* cache) = 0;
};

/// The glyphs of one font, rendered on demand and packed into one texture row by row. When that is full it starts
/// over, twice as large if it can. GL thread only.
class NativeFontCache : public Object {
public:
    /// Null when the host has no font service.
    static NativeFontCache* create(const std::string& name, int size, bool bold, const Size& textureSize);

    bool init(const std::string& name, int size, bool bold, const Size& textureSize);

    /// The result holds until the next rebuild. Null when the character is not stored and `cachedOnly` is set, when
    /// nothing can be rendered, and when this very call filled the cache.
    const GlyphDef* getGlyph(uint32_t code, bool cachedOnly);
    /// A character that the host cannot render is stored as a space.
    const GlyphDef* loadCharactor(uint32_t code);
    const GlyphDef* saveGlyph(uint32_t code, const Glyph& glyph);

    /// The rebuild: forgets all glyphs, makes a new texture and tells the listeners.
    void listenBackToForeground(Object* sender = nullptr);
    /// Forgets all glyphs, but keeps the texture and the place of the next one.
    void listenForeToBackground(Object* /*sender*/ = nullptr) { purgeFontDefDictionary(); }

    /// Listeners are watched, not kept.
    void addRebuildListener(FontCacheListener* listener) { listeners_.addUnique(listener); }
    void dropDeadListeners();

    Texture* getTexture() const { return texture_; }
    int getDefaultHeight() const { return static_cast<int>(font_->getDefaultHeight()); }

private:
    void createTexture(int width, int height);
    void purgeFontDefDictionary() { glyphs_.clear(); }
    bool findRoomFor(const Glyph& glyph);
    void handleFull();

    ListenerList<Weak<FontCacheListener>> listeners_;
    Ref<NativeFont> font_;
    Size size_;
    Ref<Texture> texture_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    std::unordered_map<uint32_t, GlyphDef> glyphs_;
    bool refillingLargest_ = false;
};

/// The font caches by name. They stay for the whole run.
class NativeFontManager {
public:
    static NativeFontManager* sharedNativeFontManager();

    /// Null for an unknown name.
    NativeFontCache* getFontCacheForName(const std::string& name) const;
    void setFontCacheForName(const std::string& name, NativeFontCache* cache) { caches_[name] = cache; }
    /// Lets go of every cache, for a run that starts over from nothing, as each test of a program does. The game never
    /// calls it: its caches stay for the whole run.
    void removeAllFontCaches() { caches_.clear(); }
    /// Logs the size of each texture and their sum.
    void dumpFontCacheMemory() const;

private:
    std::map<std::string, Ref<NativeFontCache>> caches_;
};

}  // namespace engine
