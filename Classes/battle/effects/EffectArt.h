#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class ParticleEmitter;
}  // namespace engine

namespace velora {
class SceneBuilderBaseLayer;
class SpriteExt1;
}  // namespace velora

/// Where the effects of the world get their pictures.
namespace velora::effect_art {

/// Loads the sprite of "vista2d/effect/<folder>". A kept file is never unloaded.
void load(SpriteExt1* layer, const std::string& folder, const std::string& sprite, bool keep);
/// For the effects that have a number, after `prefix` in their folder's name.
void loadNumbered(SpriteExt1* layer, int number, bool keep, const char* prefix = "effect_");
/// A skill's sound.
void playTone(uint16_t tone);

/// Adds a scene-builder file, upright and centred. `onEnd` hears of the first end of a sequence. Null if it is missing.
SceneBuilderBaseLayer* addScene(engine::Node* parent, const std::string& file, std::function<void()> onEnd);

/// One of the game's particle files, which leaves its parent when it has finished. A missing file emits nothing.
engine::ParticleEmitter* createEmitter(const std::string& name);
/// Gives the emitter the game's usual glow.
void useFireTexture(engine::ParticleEmitter* emitter);
/// Adds the emitter upright to a unit, with which its particles then move.
void addEmitter(engine::Node* unit, engine::ParticleEmitter* emitter);

}  // namespace velora::effect_art
