/*
 * Plays music and effects through SDL_mixer, with the device opened on a worker thread. While that
 * thread runs, preloads join a mutex-guarded queue that it empties; playing, stopping and volume
 * changes wait for it to end, so the sound maps are not used by two threads at once. Sounds are
 * loaded by name and cached. A limited effect must be admitted by the voice limiter, then plays as
 * a copy resampled to its pitch step. The mixed output passes through a callback that makes up for
 * the halved source volumes and holds down peaks.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32; // effects that can sound at once
constexpr float kHeadroom = 0.5f; // every source at half level; the limiter's make-up gain restores it
constexpr float kCeiling = 0.94f; // the limiter holds the output at or below this share of full scale
constexpr float kRelease = 0.9995f; // per sample: the gain comes back with a time constant of ~45 ms
// Maps 0..1 to the mixer's 0..128 with the headroom taken off: 1.0 gives 64 and 0.5 gives 32.
// Values outside the range are clamped first.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

SdlAudio::SdlAudio()
    : m_opening(std::async(std::launch::async, [this] {
          openDevice();
          // Runs even when no device was opened, because it also sets m_openingDone; otherwise
          // later preloads would be queued with no thread to take them.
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
    // Sized by the number of channels really allocated; 0 marks a channel without an effect id.
    m_channelEffect.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    Mix_SetPostMix(&SdlAudio::postMix, this);
    // A plain bool is enough: other threads read it after ready(), and waiting on the future
    // orders this write before their read.
    m_open = true;
}

void SdlAudio::loadPending() {
    for (;;) {
        std::vector<std::pair<bool, std::string>> pending;
        {
            std::lock_guard lock(m_pendingMutex);
            // The queue is found empty and the flag set under one lock, so a preload is either
            // queued in time to be loaded here or refused by deferPreload().
            if (m_pending.empty()) {
                m_openingDone = true;
                return;
            }
            pending.swap(m_pending);
        }
        // Loading happens outside the lock, so a caller queuing another preload does not wait for
        // the disk; the next pass picks it up.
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
    // A second call stops here, so the destructor may follow an explicit end().
    if (!m_open) return;
    // Playback is halted and the callback detached before anything is freed, since the audio
    // thread reads both the samples and this object.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& entry : m_musics) Mix_FreeMusic(entry.second);
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    for (auto& entry : m_pitched) {
        for (Mix_Chunk* c : entry.second.chunks)
            if (c) Mix_FreeChunk(c); // made over our own samples: frees the chunk only
    }
    m_musics.clear();
    m_chunks.clear();
    // Destroys the sample vectors, which must outlive the chunks pointing into them.
    m_pitched.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_musicFile.clear();
}

Mix_Music* SdlAudio::music(const std::string& file) {
    if (!m_open) return nullptr;
    if (auto it = m_musics.find(file); it != m_musics.end()) return it->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (m) m_musics.emplace(file, m); // a missing file is skipped silently (and asked again next time)
    return m;
}

// Mix_LoadWAV decodes the whole file into the device's output format, which is why pitched() can
// check that format once and read the buffer as shorts.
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
    ready();
    music(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    ready();
    // Kept even if the file cannot be loaded; without a device this name and the pause flag are
    // all that isBackgroundMusicPlaying() goes by.
    m_musicFile = file;
    m_musicPaused = false;
    if (m_open) Mix_HaltMusic(); // a missing file stops the old music all the same
    if (Mix_Music* m = music(file)) {
        Mix_VolumeMusic(mixVolume(m_musicVolume));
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
    return startChunk(chunk(file), loop);
}

unsigned SdlAudio::playLimitedEffect(const std::string& file, const VoiceLimit& limit) {
    ready();
    // Tested before admit(), so a sound that cannot play never reaches the limiter.
    if (!m_open || !chunk(file)) return 0;
    int step = 0;
    if (!m_limiter.admit(file, limit, secondsNow(), step)) return 0;
    return startChunk(pitched(file, limit.pitchSpread, step), false);
}

Mix_Chunk* SdlAudio::pitched(const std::string& file, float spread, int step) {
    Mix_Chunk* base = chunk(file);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The resampling below reads signed 16-bit samples; with another format, or no spread, the
    // sound plays unaltered.
    if (!base || spread <= 0 || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1)
        return base;
    // Entries of an unordered_map stay in place as it grows, so chunks made earlier keep pointing
    // at valid samples.
    Pitched& p = m_pitched[file];
    if (p.spread != spread) { // a new spread: the copies are made again
        for (Mix_Chunk*& c : p.chunks) {
            // Freed before its vector is refilled below, because the chunk borrows that memory.
            if (c) Mix_FreeChunk(c);
            c = nullptr;
        }
        p.spread = spread;
    }
    const size_t k = static_cast<size_t>(std::clamp(step, 0, VoiceLimiter::kPitchStepCount - 1));
    if (p.chunks[k]) return p.chunks[k];
    // Played faster by the ratio (higher and shorter), by linear interpolation frame by frame.
    const double ratio = 1.0 + static_cast<double>(spread * VoiceLimiter::kPitchSteps[k]);
    const short* in = reinterpret_cast<const short*>(base->abuf);
    const size_t frames = base->alen / sizeof(short) / static_cast<size_t>(channels);
    // A ratio of 1.25 turns 1000 frames into 800. Output frame 3 then reads position 3.75, three
    // quarters of the way from input frame 3 to frame 4.
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / ratio);
    std::vector<short>& out = p.samples[k];
    out.assign(outFrames * static_cast<size_t>(channels), 0);
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        const size_t i = static_cast<size_t>(at);
        const double frac = at - static_cast<double>(i);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            // The last input frame has no successor, so it blends towards silence instead of
            // reading past the buffer.
            const double b = i + 1 < frames ? in[(i + 1) * static_cast<size_t>(channels) + static_cast<size_t>(c)] : 0;
            out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<short>(std::lround(a + (b - a) * frac));
        }
    }
    // Only wraps the vector's memory without copying it, so the vector must not be resized while
    // this chunk exists. If wrapping fails, the unaltered sound is returned and the copy is tried
    // again next time.
    p.chunks[k] = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out.data()), static_cast<Uint32>(out.size() * sizeof(short)));
    return p.chunks[k] ? p.chunks[k] : base;
}

void SdlAudio::postMix(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    short* samples = reinterpret_cast<short*>(stream);
    const int count = bytes / static_cast<int>(sizeof(short));
    // Carried over from the previous buffer and stored again at the end, so the level does not
    // jump where two buffers meet.
    float gain = audio->m_limiterGain;
    constexpr float kMakeUp = 1.0f / kHeadroom;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(samples[i]) / 32768.0f * kMakeUp;
        // The gain falls at once to what keeps this sample under the ceiling and comes back
        // slowly, so a loud moment is turned down smoothly instead of clipped.
        gain = std::min(1.0f, gain / kRelease);
        const float level = std::fabs(x) * gain;
        // Two full-scale effects in step, each at half level, add up to about 1.0 and make x about
        // 2. The gain drops to 0.94 / 2 = 0.47, and the sample leaves at 0.94.
        if (level > kCeiling) gain = kCeiling / std::fabs(x);
        samples[i] = static_cast<short>(std::lround(std::clamp(x * gain, -1.0f, 1.0f) * 32767.0f));
    }
    audio->m_limiterGain = gain;
}

unsigned SdlAudio::startChunk(Mix_Chunk* c, bool loop) {
    if (!c) return 0;
    // Channel -1 asks for any free one. The last argument counts extra repeats, so 0 plays once,
    // where Mix_PlayMusic takes 1 for that.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelEffect.size()) return 0; // every channel busy
    Mix_Volume(channel, mixVolume(m_effectsVolume));
    unsigned id = m_nextEffect++;
    // 0 tells callers that nothing was started, so the counter skips it when it wraps.
    if (m_nextEffect == 0) m_nextEffect = 1;
    // Replaces the id of the effect that used this channel before, so a late stopEffect() with the
    // old id cannot cut off the new sound.
    m_channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    ready();
    // Without the test for 0, every channel whose id is cleared would match.
    if (!m_open || id == 0) return;
    for (size_t channel = 0; channel < m_channelEffect.size(); ++channel) {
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
    // The ids stay in m_channelEffect; stopping one of them later merely halts a channel that is
    // already silent.
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    ready();
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 means all of them, so effects already sounding change too; later ones get the
    // stored volume in startChunk().
    if (m_open) Mix_Volume(-1, mixVolume(m_effectsVolume));
}

} // namespace engine
