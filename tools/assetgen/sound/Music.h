// The three looping background tracks. Each is a short chip arrangement (pulse lead and
// arpeggio, triangle or pulse bass, noise drums) rendered as one seamless loop: whatever rings
// on past the last bar is folded back onto the start, so playing the file in a loop has no seam.
#pragma once
#include "Synth.h"

namespace soundgen {

Stereo stageTheme(); // A minor, 140 BPM, 32 bars (~55 s)
Stereo bossTheme();  // E minor with chromatic pushes, 160 BPM, 32 bars (~48 s)
Stereo bonusTheme(); // C major, 150 BPM, 32 bars (~51 s)

} // namespace soundgen
