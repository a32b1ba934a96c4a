// The SDL2_mixer audio backend of the desktop host: one music stream and effect chunks,
// .ogg and .mp3 files found through FileUtils. When no audio device can be opened it says so
// once in the log and plays nothing, while still answering what would be playing.
// Every effect and the music play with 6 dB of headroom, and a limiter on the final mix (instant
// attack, a tenth of a second's release) gives the level back and keeps the sum of many loud
// effects under full scale, so a busy battle is never clipped.
// The device is opened on a thread of its own (it can take a tenth of a second), so the
// window's first frame need not wait for it; the sounds preloaded meanwhile are loaded on that
// thread too, once it is open. The first call that plays or changes anything waits for both.
#pragma once
#include <array>
#include <future>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device is open (false after end() or when none could be opened).
    bool isOpen() const {
        ready();
        return m_open;
    }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    unsigned playLimitedEffect(const std::string& file, const VoiceLimit& limit) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

    void end() override;

    // Whether the sound is loaded (preloaded or played before).
    bool isLoaded(const std::string& file) const;

private:
    void openDevice();
    // Loads the preloads asked for while the device was opening, until none is left.
    void loadPending();
    // Preloads on the opening thread while it runs; false when it is done (load it here).
    bool deferPreload(bool music, const std::string& file);
    // Waits for the device to be opened (once).
    void ready() const {
        if (m_opening.valid()) m_opening.wait();
    }
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    // The sound at pitch step `step` of a spread (VoiceLimiter::kPitchSteps), resampled once.
    Mix_Chunk* pitched(const std::string& file, float spread, int step);
    unsigned startChunk(Mix_Chunk* c, bool loop);
    // The limiter on the mixed output (the audio thread).
    static void postMix(void* self, unsigned char* stream, int bytes);

    bool m_open = false;
    std::unordered_map<std::string, Mix_Music*> m_musics; // loaded streams by asset name; owned
    std::unordered_map<std::string, Mix_Chunk*> m_chunks; // loaded effects by asset name; owned
    struct Pitched {
        float spread = 0;
        std::array<Mix_Chunk*, VoiceLimiter::kPitchStepCount> chunks{}; // owned; their samples below
        std::array<std::vector<short>, VoiceLimiter::kPitchStepCount> samples;
    };
    std::unordered_map<std::string, Pitched> m_pitched; // resampled copies by asset name
    VoiceLimiter m_limiter;
    float m_limiterGain = 1; // the limiter's gain now (audio thread only)
    std::string m_musicFile;                              // "" when no music was started
    bool m_musicPaused = false;
    std::vector<unsigned> m_channelEffect; // id of the effect last started on each mixer channel
    unsigned m_nextEffect = 1;
    float m_musicVolume = 1, m_effectsVolume = 1; // 0..1
    std::mutex m_pendingMutex;
    std::vector<std::pair<bool, std::string>> m_pending; // preloads for the opening thread (music?, file)
    bool m_openingDone = false;                           // the thread takes no more; guarded by the mutex
    std::future<void> m_opening; // openDevice() on its thread; last, so it starts with all set
};

} // namespace engine
