// The bot's watchdog: it counts host steps (which run even while a dialog pauses the Director)
// and fires when the progress signature — screen, level, score, diamonds, lives, purchases and
// the screen's own progress — has not changed for kLimit steps in a row, or when the run has
// gained nothing for kLimit steps: no change of level, score, diamonds, lives or purchases, no
// screen seen for the first time and no progress of a screen while it stayed on top (a run that
// goes round between screens changes the screen every few steps and gets nowhere). A practice
// battle's own score and progress count as any battle's; its start and end count as a change.
#pragma once
#include <string>

namespace bot {

struct ProgressSignature {
    std::string screen;
    int level = 0;
    long long score = 0;
    int diamonds = 0;
    int lives = 0;
    long long progress = 0; // the screen pilot's own measure
    int purchases = 0;      // upgrades and aircraft bought so far
    int screensSeen = 0;    // different screens on top so far
    int practice = 0;       // g_iPractice: a practice's score, diamonds and lives are its own
    bool operator==(const ProgressSignature&) const = default;
};

class Watchdog {
public:
    static constexpr int kLimit = 3600; // one minute of game time

    // One host step with the signature as it is now; true once it has stayed the same, or the
    // run has gained nothing, for kLimit steps (and every step after that).
    bool step(const ProgressSignature& now);
    int stillSteps() const { return m_iStill; }
    int idleSteps() const { return m_iIdle; }
    // Whether the last step() fired for steps without gain while the screens kept changing.
    bool goingRound() const { return m_iIdle >= kLimit && m_iStill < kLimit; }
    const ProgressSignature& last() const { return m_last; }

private:
    ProgressSignature m_last;
    int m_iStill = 0; // steps the signature has not changed
    int m_iIdle = 0;  // steps without a gain
};

} // namespace bot
