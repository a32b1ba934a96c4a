/*
 * Decides whether another voice of a file may start, by dropping ended voices, then testing the
 * count and the gap; a refusal leaves the last start and pitch unchanged.
 */
#include "engine/audio/VoiceLimiter.h"

#include <algorithm>

namespace engine {

bool VoiceLimiter::admit(const std::string& file, const VoiceLimit& limit, double now, int& pitchStep) {
    Voices& v = m_voices[file];
    std::erase_if(v.ends, [now](double end) { return end <= now; });
    if (static_cast<int>(v.ends.size()) >= std::max(1, limit.voices)) return false;
    if (now - v.lastStart < limit.minGap) return false;
    v.ends.push_back(now + limit.seconds);
    v.lastStart = now;
    // A step other than the last one's, so two voices in a row never sound alike.
    int step = static_cast<int>(m_random() % (kPitchStepCount - 1));
    // Drawing from one step fewer and skipping the last one keeps the choice even: after step 2,
    // draws 0, 1, 2, 3 become 0, 1, 3, 4.
    if (step >= m_lastStep && m_lastStep >= 0) ++step;
    m_lastStep = pitchStep = limit.pitchSpread > 0 ? step : kPitchStepCount / 2;
    return true;
}

int VoiceLimiter::sounding(const std::string& file, double now) const {
    auto it = m_voices.find(file);
    if (it == m_voices.end()) return 0;
    return static_cast<int>(std::count_if(it->second.ends.begin(), it->second.ends.end(),
                                          [now](double end) { return end > now; }));
}

} // namespace engine
