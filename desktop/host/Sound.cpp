#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/Device.h"

namespace desktop {
namespace {

constexpr int kChannels = 24;
constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kAllChannels = -1;
constexpr int kLoopForever = -1;

/// Without a sound card the ALSA library prints every step of its search for one. Why the device did not open is
/// logged once, from SDL's error.
void ignoreSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// The open sound device and what has been loaded for it.
class Mixer {
public:
    /// Null when there is no device.
    static std::unique_ptr<Mixer> open() {
        snd_lib_error_set_handler(ignoreSoundLibrary);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) {
                Mix_AllocateChannels(kChannels);
                return std::make_unique<Mixer>();
            }
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        engine::logWarning("There will be no sound: %s", SDL_GetError());
        return nullptr;
    }

    ~Mixer() {
        Mix_HaltMusic();
        music_.reset();
        effects_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& path, bool loop) {
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(path.c_str()));
        musicLoops_ = loop;
        if (!music_) {
            engine::logWarning("Cannot play %s: %s", path.c_str(), Mix_GetError());
        }
        restartMusic();
    }

    void restartMusic() {
        if (music_) {
            Mix_PlayMusic(music_.get(), musicLoops_ ? kLoopForever : 1);
            Mix_ResumeMusic();
        }
    }

    /// A file that fails is remembered too, so that it is reported once.
    Mix_Chunk* loadEffect(const std::string& path) {
        const auto [entry, isNew] = effects_.try_emplace(path, nullptr, Mix_FreeChunk);
        if (isNew) {
            // Closed here, because the mixer forgets to when the file is very short.
            if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
                entry->second.reset(Mix_LoadWAV_RW(file, 0));
                SDL_RWclose(file);
            }
            if (!entry->second) {
                engine::logWarning("Cannot play %s: %s", path.c_str(), Mix_GetError());
            }
        }
        return entry->second.get();
    }

    void unloadEffect(const std::string& path) { effects_.erase(path); }

    bool playEffect(const std::string& path, bool loop, int32_t id) {
        Mix_Chunk* effect = loadEffect(path);
        const int channel = effect ? Mix_PlayChannel(kAllChannels, effect, loop ? kLoopForever : 0) : -1;
        if (channel >= 0) {
            effectIds_.at(channel) = id;
        }
        return channel >= 0;
    }

    /// An id stops counting once its channel has gone to another effect.
    template <class Operation>
    void withEffect(int32_t id, Operation operation) const {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (id != 0 && effectIds_[channel] == id) {
                operation(channel);
            }
        }
    }

private:
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};
    bool musicLoops_ = false;
    std::map<std::string, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> effects_;
    std::array<int32_t, kChannels> effectIds_{};
};

/// What outlasts the device, which is opened when a sound is first wanted. GL thread only.
struct Sound {
    Mixer* openMixer() {
        if (!std::exchange(triedDevice, true)) {
            mixer = Mixer::open();
            applyVolumes();
            StandIns::instance().atShutDown([this] { close(); });
        }
        return mixer.get();
    }

    /// Whether or not a device opened, the next sound after an end tries the device again.
    void close() {
        mixer.reset();
        triedDevice = false;
    }

    void applyVolumes() const {
        if (mixer) {
            Mix_VolumeMusic(mixerVolume(musicVolume));
            Mix_Volume(kAllChannels, mixerVolume(effectsVolume));
        }
    }

    std::unique_ptr<Mixer> mixer;
    bool triedDevice = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    int32_t lastEffectId = 0;
};

Sound& sound() {
    static auto& instance = *new Sound;
    return instance;
}

/// A method that means nothing until the device is open.
template <class Operation>
auto whenOpen(Operation operation) {
    return [operation] {
        if (sound().mixer) {
            operation();
        }
    };
}

template <class Operation>
auto onEffect(Operation operation) {
    return [operation](int32_t id) {
        if (sound().mixer) {
            sound().mixer->withEffect(id, operation);
        }
    };
}

void describeMusic(StandInClass& methods) {
    // Music is streamed, so there is nothing to load ahead but the device.
    methods.method("preloadMusic", [](const std::string&) { sound().openMixer(); });
    methods.method("playMusic", [](const std::string& path, bool loop) {
        if (Mixer* mixer = sound().openMixer()) {
            mixer->playMusic(path, loop);
        }
    });
    methods.method("stopMusic", whenOpen(Mix_HaltMusic));
    methods.method("pauseMusic", whenOpen(Mix_PauseMusic));
    methods.method("resumeMusic", whenOpen(Mix_ResumeMusic));
    methods.method("rewindMusic", whenOpen([] { sound().mixer->restartMusic(); }));
    methods.method("isMusicPlaying", [] { return sound().mixer && Mix_PlayingMusic() && !Mix_PausedMusic(); });
    methods.method("getMusicVolume", [] { return sound().musicVolume; });
    methods.method("setMusicVolume", [](float volume) {
        sound().musicVolume = volume;
        sound().applyVolumes();
    });
}

void describeEffects(StandInClass& methods) {
    methods.method("preloadEffect", [](const std::string& path) {
        if (Mixer* mixer = sound().openMixer()) {
            mixer->loadEffect(path);
        }
    });
    methods.method("unloadEffect", [](const std::string& path) {
        if (sound().mixer) {
            sound().mixer->unloadEffect(path);
        }
    });
    methods.method("playEffect", [](const std::string& path, bool loop) -> int32_t {
        Mixer* mixer = sound().openMixer();
        const int32_t id = ++sound().lastEffectId;
        return mixer && mixer->playEffect(path, loop, id) ? id : 0;
    });
    methods.method("stopEffect", onEffect(Mix_HaltChannel));
    methods.method("pauseEffect", onEffect(Mix_Pause));
    methods.method("resumeEffect", onEffect(Mix_Resume));
    methods.method("stopAllEffects", whenOpen([] { Mix_HaltChannel(kAllChannels); }));
    methods.method("pauseAllEffects", whenOpen([] { Mix_Pause(kAllChannels); }));
    methods.method("resumeAllEffects", whenOpen([] { Mix_Resume(kAllChannels); }));
    methods.method("getEffectsVolume", [] { return sound().effectsVolume; });
    methods.method("setEffectsVolume", [](float volume) {
        sound().effectsVolume = volume;
        sound().applyVolumes();
    });
}

const StandInClass kSound(engine::kSoundClass, [](StandInClass& methods) {
    describeMusic(methods);
    describeEffects(methods);
    methods.method("end", [] { sound().close(); });
});

}  // namespace
}  // namespace desktop
