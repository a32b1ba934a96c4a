// The voice limit both audio backends keep, through the null twin on a test clock: how many
// voices of one effect sound at once, the gap between starts and the varying pitch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/null/NullAudio.h"

namespace {

TEST(VoiceLimit, AHitTickSoundsAtMostThreeAtOnceSpacedAndAtVaryingPitch) {
    engine::NullAudio audio;
    double now = 0;
    audio.setClock([&now] { return now; });
    const engine::VoiceLimit limit{3, 0.09f, 0.045f, 0.06f};
    // Twenty hits a frame's tenth apart: only what the gap and the voices allow.
    int playedCount = 0;
    for (int i = 0; i < 20; ++i, now += 1.0 / 600) {
        playedCount += audio.playLimitedEffect("sound/hit.ogg", limit) != 0;
        EXPECT_LE(audio.voicesSounding("sound/hit.ogg"), 3);
    }
    EXPECT_EQ(playedCount, 1) << "45 ms between two starts";
    // One hit a frame for a second: at most one start every 45 ms, never more than three at once.
    playedCount = 0;
    for (int i = 0; i < 60; ++i, now += 1.0 / 60) {
        playedCount += audio.playLimitedEffect("sound/hit.ogg", limit) != 0;
        EXPECT_LE(audio.voicesSounding("sound/hit.ogg"), 3);
    }
    EXPECT_GE(playedCount, 15);
    EXPECT_LE(playedCount, 21);
    int lastStep = -1, repeats = 0, lowest = 9, highest = -1;
    for (const auto& v : audio.limitedVoices()) {
        if (!v.played) continue;
        repeats += v.pitchStep == lastStep;
        lastStep = v.pitchStep;
        lowest = std::min(lowest, v.pitchStep);
        highest = std::max(highest, v.pitchStep);
    }
    EXPECT_EQ(repeats, 0) << "no two ticks in a row at one pitch";
    EXPECT_LT(lowest, highest);
    // Another effect is not held back by the tick's voices.
    EXPECT_NE(audio.playLimitedEffect("sound/other.ogg", limit), 0u);
}

} // namespace
