/*
 * Plays music and effects through SDL_mixer, opening the device and loading early preloads on a
 * second thread. Preloads join a mutex-guarded list while that thread still takes them; the other
 * calls that touch the mixer go through ready() first, so after it the maps and playback state
 * need no lock. Sounds are loaded on first use into maps keyed by asset name and stay there until
 * end(). When no device opens, m_open stays false: loading yields null, while volumes and the
 * music state are still kept.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32; // effects that can sound at once
// Maps 0..1 to the mixer's 0..128, clamped first: 0.5 gives 64, and 1.7 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

SdlAudio::SdlAudio()
    : m_opening(std::async(std::launch::async, [this] {
          openDevice();
          loadPending();
          SDL_TLSCleanup(); // SDL's per-thread state (its error message) ends with the thread
      })) {}

void SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing nothing", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("audio: no audio device (%s); playing nothing", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Sized by the number of channels actually allocated, all 0, meaning no effect was started
    // there yet.
    m_channelEffect.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    m_open = true;
}

void SdlAudio::loadPending() {
    for (;;) {
        std::vector<std::pair<bool, std::string>> pending;
        {
            std::lock_guard lock(m_pendingMutex);
            if (m_pending.empty()) {
                // Set under the same lock that saw the list empty, so no preload can slip in after
                // the last look.
                m_openingDone = true;
                return;
            }
            // Taking the whole list lets the files load without the lock, while the game queues
            // more for the next round.
            pending.swap(m_pending);
        }
        for (const auto& [isMusic, file] : pending) isMusic ? (void)music(file) : (void)chunk(file);
    }
}

bool SdlAudio::deferPreload(bool isMusic, const std::string& file) {
    std::lock_guard lock(m_pendingMutex);
    if (m_openingDone) return false;
    m_pending.emplace_back(isMusic, file);
    return true;
}

bool SdlAudio::isLoaded(const std::string& file) const {
    ready();
    return m_musics.count(file) || m_chunks.count(file);
}

SdlAudio::~SdlAudio() { end(); }

void SdlAudio::end() {
    ready();
    if (!m_open) return;
    // Playback is halted before the sounds are freed, and they are freed before the device closes.
    // m_open then goes false, so the destructor's second end() returns early.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : m_musics) Mix_FreeMusic(entry.second);
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    m_musics.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_musicFile.clear();
}

// Runs on the opening thread too, so neither this nor chunk() may call ready(): the thread would
// wait for its own end.
Mix_Music* SdlAudio::music(const std::string& file) {
    if (!m_open) return nullptr;
    if (auto it = m_musics.find(file); it != m_musics.end()) return it->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (m) m_musics.emplace(file, m); // a missing file is skipped silently (and asked again next time)
    return m;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    if (!m_open) return nullptr;
    if (auto it = m_chunks.find(file); it != m_chunks.end()) return it->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (c) m_chunks.emplace(file, c);
    return c;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    if (deferPreload(true, file)) return;
    // The list is closed, but the thread may still be finishing; wait before touching the map.
    ready();
    music(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    ready();
    m_musicFile = file;
    m_musicPaused = false;
    if (m_open) Mix_HaltMusic(); // a missing file stops the old music all the same
    if (Mix_Music* m = music(file)) {
        Mix_VolumeMusic(mixVolume(m_musicVolume));
        // Here 1 plays the track once, whereas Mix_PlayChannel counts repeats, so 0 is once there;
        // -1 loops forever in both.
        Mix_PlayMusic(m, loop ? -1 : 1);
    }
}

void SdlAudio::stopBackgroundMusic() {
    ready();
    if (m_open) Mix_HaltMusic();
    m_musicFile.clear();
    m_musicPaused = false;
}

void SdlAudio::pauseBackgroundMusic() {
    ready();
    if (m_open) Mix_PauseMusic();
    if (!m_musicFile.empty()) m_musicPaused = true;
}

void SdlAudio::resumeBackgroundMusic() {
    ready();
    if (m_open) Mix_ResumeMusic();
    m_musicPaused = false;
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    ready();
    if (m_musicFile.empty() || m_musicPaused) return false;
    // Without a device the answer is what the game asked for; with one, a track that ended or
    // could not be loaded is not playing.
    return !m_open || Mix_PlayingMusic() != 0;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    ready();
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (deferPreload(false, file)) return;
    ready();
    chunk(file);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop) {
    ready();
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelEffect.size()) return 0; // every channel busy
    Mix_Volume(channel, mixVolume(m_effectsVolume));
    unsigned id = m_nextEffect++;
    // 0 means failure to callers, so the counter skips it when it wraps.
    if (m_nextEffect == 0) m_nextEffect = 1;
    m_channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    ready();
    if (!m_open || id == 0) return;
    for (size_t channel = 0; channel < m_channelEffect.size(); ++channel) {
        // An id whose channel has since been given to another effect matches nothing, so the newer
        // effect is left alone.
        if (m_channelEffect[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel)); // the id matches: the channel still plays it
            m_channelEffect[channel] = 0;
        }
    }
}

void SdlAudio::pauseAllEffects() {
    ready();
    if (m_open) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    ready();
    if (m_open) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
    ready();
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    ready();
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_Volume(-1, mixVolume(m_effectsVolume));
}

} // namespace engine
