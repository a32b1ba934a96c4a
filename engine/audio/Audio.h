// The audio interface: one background-music stream and short sound effects.
// Backends: SDL2_mixer (desktop) and the null backend (headless, tests). The game reaches the
// installed backend through Audio::get().
#pragma once
#include <memory>
#include <string>

#include "engine/audio/VoiceLimiter.h"

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    // The installed backend (the null one until a host installs another).
    static Audio& get();
    // Installs a backend; returns the previous one.
    static std::unique_ptr<Audio> install(std::unique_ptr<Audio> backend);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0; // 0..1
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect (0 when it could not play).
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    // Plays an effect under a voice limit (engine/audio/VoiceLimiter.h): 0, nothing played, when
    // the limit holds it back.
    virtual unsigned playLimitedEffect(const std::string& file, const VoiceLimit& limit) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // Releases the device and every loaded sound.
    virtual void end() = 0;
};

} // namespace engine
