/*
 * Holds the program's one current audio backend, silent until another is installed, and implements
 * the silent one. Music calls and effect starts are logged as text and update the little state
 * that queries read. A limited effect first asks the voice limiter, and is logged as a start only
 * if admitted.
 */
#include "engine/audio/null/NullAudio.h"

#include <chrono>

namespace engine {
namespace {
// Built on first use, so a caller running during static initialisation already finds a backend.
std::unique_ptr<Audio>& installed() {
    static std::unique_ptr<Audio> backend = std::make_unique<NullAudio>();
    return backend;
}
constexpr size_t kMaxRecordedCalls = 10000; // a long headless run must not grow without bound
} // namespace

Audio& Audio::get() { return *installed(); }

std::unique_ptr<Audio> Audio::install(std::unique_ptr<Audio> backend) {
    if (!backend) backend = std::make_unique<NullAudio>();
    // The slot is null until the next line fills it; the caller now owns the old backend and
    // decides when it dies.
    std::unique_ptr<Audio> previous = std::move(installed());
    installed() = std::move(backend);
    return previous;
}

void NullAudio::record(std::string call) {
    // At 10000 entries the oldest 5000 go in one step, so the vector is shifted rarely and the
    // newest calls keep their order.
    if (m_calls.size() >= kMaxRecordedCalls) m_calls.erase(m_calls.begin(), m_calls.begin() + kMaxRecordedCalls / 2);
    m_calls.push_back(std::move(call));
}

void NullAudio::noteVolume(Volume::Kind kind, float value) {
    if (m_volumes.size() >= kMaxRecordedCalls) m_volumes.erase(m_volumes.begin(), m_volumes.begin() + kMaxRecordedCalls / 2);
    m_volumes.push_back({kind, value});
}

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record("playMusic " + file + (loop ? " loop" : ""));
    m_music = file;
    m_musicPaused = false;
}

void NullAudio::stopBackgroundMusic() {
    record("stopMusic");
    m_music.clear();
    m_musicPaused = false;
}

void NullAudio::pauseBackgroundMusic() {
    record("pauseMusic");
    if (!m_music.empty()) m_musicPaused = true;
}

void NullAudio::resumeBackgroundMusic() {
    record("resumeMusic");
    m_musicPaused = false;
}

NullAudio::NullAudio()
    : m_clock([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

unsigned NullAudio::playLimitedEffect(const std::string& file, const VoiceLimit& limit) {
    int step = 0;
    const bool played = m_limiter.admit(file, limit, m_clock(), step);
    if (m_limitedVoices.size() >= kMaxRecordedCalls)
        m_limitedVoices.erase(m_limitedVoices.begin(), m_limitedVoices.begin() + kMaxRecordedCalls / 2);
    // Refused requests are noted too; they return 0 and use up no effect id.
    m_limitedVoices.push_back({file, played, step});
    return played ? playEffect(file, false) : 0;
}

unsigned NullAudio::playEffect(const std::string& file, bool loop) {
    record("playEffect " + file + (loop ? " loop" : ""));
    return m_nextEffect++;
}

} // namespace engine
