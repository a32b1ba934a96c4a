// The audio backend's headless twin: plays nothing but keeps the state a game can ask about
// (what music plays, paused or not, volumes) and records calls for tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public Audio {
public:
    NullAudio();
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
    // Counts voices as the SDL backend does, on its clock; an admitted voice is recorded in
    // calls() as "playEffect FILE" and in limitedVoices() with its pitch step.
    unsigned playLimitedEffect(const std::string& file, const VoiceLimit& limit) override;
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

    // The voice limit's clock, in seconds (a steady clock unless a test sets one).
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // Every limited effect asked for, in order: whether it played and its pitch step.
    struct LimitedVoice {
        std::string file;
        bool played;
        int pitchStep;
    };
    const std::vector<LimitedVoice>& limitedVoices() const { return m_limitedVoices; }
    int voicesSounding(const std::string& file) const { return m_limiter.sounding(file, m_clock()); }

private:
    void record(std::string call);
    void noteVolume(Volume::Kind kind, float value);
    std::vector<std::string> m_calls;
    std::vector<Volume> m_volumes;
    std::string m_music;
    bool m_musicPaused = false, m_effectsPaused = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    unsigned m_nextEffect = 1;
    VoiceLimiter m_limiter;
    std::function<double()> m_clock;
    std::vector<LimitedVoice> m_limitedVoices;
};

} // namespace engine
