#pragma once

#include <string>

/// One piece of music and any number of effects, played by the host. Paths are absolute or relative to the resources;
/// a file that cannot be played is silent. Volumes go from 0 to 1.
namespace engine::audio {

void preloadMusic(const std::string& path);
void playMusic(const std::string& path, bool loop);
void stopMusic();
void pauseMusic();
void resumeMusic();
/// Starts the current piece again from its beginning.
void rewindMusic();
bool isMusicPlaying();
float getMusicVolume();
void setMusicVolume(float volume);

void preloadEffect(const std::string& path);
void unloadEffect(const std::string& path);
/// Gives the id of this playing, or 0 if there is none.
unsigned playEffect(const std::string& path, bool loop = false);
void stopEffect(unsigned id);
void pauseEffect(unsigned id);
void resumeEffect(unsigned id);
void stopAllEffects();
void pauseAllEffects();
void resumeAllEffects();
float getEffectsVolume();
void setEffectsVolume(float volume);

/// Stops everything and frees what was loaded. Sound can be used again afterwards.
void end();

}  // namespace engine::audio
