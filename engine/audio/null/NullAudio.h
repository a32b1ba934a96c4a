// The audio backend's headless twin: plays nothing but keeps the state a game can ask about
// (what music plays, paused or not, volumes) and records calls for tests.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public Audio {
public:
    void preloadBackgroundMusic(const std::string& file) override { record("preloadMusic " + file); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !m_music.empty() && !m_musicPaused; }
    void setBackgroundMusicVolume(float v) override { m_musicVolume = v; noteVolume(Volume::Music, v); }
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& file) override { record("preloadEffect " + file); }
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override { record("pauseAllEffects"); m_effectsPaused = true; }
    void resumeAllEffects() override { record("resumeAllEffects"); m_effectsPaused = false; }
    void stopAllEffects() override { record("stopAllEffects"); m_effectsPaused = false; } // none is left
    void setEffectsVolume(float v) override { m_effectsVolume = v; noteVolume(Volume::Effects, v); }
    float getEffectsVolume() const override { return m_effectsVolume; }
    void end() override { record("end"); m_music.clear(); }

    // Every call in order, e.g. "playMusic sound/stage.ogg loop".
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    const std::string& currentMusic() const { return m_music; }
    bool effectsPaused() const { return m_effectsPaused; }
    bool musicPaused() const { return m_musicPaused; }

    // Every volume the backend was given, in order (kept apart from calls(), which tests compare
    // whole).
    struct Volume {
        enum Kind { Music, Effects } kind;
        float value;
        bool operator==(const Volume&) const = default;
    };
    const std::vector<Volume>& volumesGiven() const { return m_volumes; }
    void clearVolumes() { m_volumes.clear(); }

private:
    void record(std::string call);
    void noteVolume(Volume::Kind kind, float value);
    std::vector<std::string> m_calls;
    std::vector<Volume> m_volumes;
    std::string m_music;
    bool m_musicPaused = false, m_effectsPaused = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    unsigned m_nextEffect = 1;
};

} // namespace engine
