/*
 * Forwards each call to the Java method of the same name on one sound class, and keeps no playback
 * state on this side. Paths are made full before they cross, volumes are clamped on the way in,
 * and effect ids change between unsigned here and a signed 32-bit integer there.
 */
#include "platform/engine/services/Audio.h"

#include <algorithm>

#include "platform/engine/services/Device.h"
#include "platform/engine/services/Files.h"
#include "platform/java/Java.h"

namespace engine::audio {

void preloadMusic(const std::string& path) {
    java::call(kSoundClass, "preloadMusic", files::fullPath(path));
}

void playMusic(const std::string& path, bool loop) {
    java::call(kSoundClass, "playMusic", files::fullPath(path), loop);
}

void stopMusic() {
    java::call(kSoundClass, "stopMusic");
}

void pauseMusic() {
    java::call(kSoundClass, "pauseMusic");
}

void resumeMusic() {
    java::call(kSoundClass, "resumeMusic");
}

void rewindMusic() {
    java::call(kSoundClass, "rewindMusic");
}

bool isMusicPlaying() {
    // Asked of Java on each call, so the answer is not a cached flag.
    return java::call<bool>(kSoundClass, "isMusicPlaying");
}

float getMusicVolume() {
    return java::call<float>(kSoundClass, "getMusicVolume");
}

void setMusicVolume(float volume) {
    // Java gets only the clamped value: 1.5 arrives as 1 and -0.5 as 0.
    java::call(kSoundClass, "setMusicVolume", std::clamp(volume, 0.0f, 1.0f));
}

void preloadEffect(const std::string& path) {
    java::call(kSoundClass, "preloadEffect", files::fullPath(path));
}

void unloadEffect(const std::string& path) {
    // Resolved by the same function as in preloadEffect and playEffect, so that one relative path
    // names one file in all three.
    java::call(kSoundClass, "unloadEffect", files::fullPath(path));
}

unsigned playEffect(const std::string& path, bool loop) {
    // The signed result becomes unsigned without loss: -1 would turn into 4294967295, and the
    // casts in the calls that take an id turn it back into -1.
    return java::call<int32_t>(kSoundClass, "playEffect", files::fullPath(path), loop);
}

void stopEffect(unsigned id) {
    java::call(kSoundClass, "stopEffect", static_cast<int32_t>(id));
}

void pauseEffect(unsigned id) {
    java::call(kSoundClass, "pauseEffect", static_cast<int32_t>(id));
}

void resumeEffect(unsigned id) {
    java::call(kSoundClass, "resumeEffect", static_cast<int32_t>(id));
}

void stopAllEffects() {
    java::call(kSoundClass, "stopAllEffects");
}

void pauseAllEffects() {
    java::call(kSoundClass, "pauseAllEffects");
}

void resumeAllEffects() {
    java::call(kSoundClass, "resumeAllEffects");
}

float getEffectsVolume() {
    return java::call<float>(kSoundClass, "getEffectsVolume");
}

void setEffectsVolume(float volume) {
    java::call(kSoundClass, "setEffectsVolume", std::clamp(volume, 0.0f, 1.0f));
}

void end() {
    java::call(kSoundClass, "end");
}

}  // namespace engine::audio
