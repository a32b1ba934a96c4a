// The bot's watchdog: it counts host steps (which run even while a dialog pauses the Director)
// and fires when the progress signature — screen, level, score, diamonds, lives and the
// screen's own progress — has not changed for kLimit steps in a row.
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
    bool operator==(const ProgressSignature&) const = default;
};

class Watchdog {
public:
    static constexpr int kLimit = 3600; // one minute of game time

    // One host step with the signature as it is now; true once it has stayed the same for
    // kLimit steps (and every step after that).
    bool step(const ProgressSignature& now);
    int stillSteps() const { return m_iStill; }
    const ProgressSignature& last() const { return m_last; }

private:
    ProgressSignature m_last;
    int m_iStill = 0; // steps the signature has not changed
};

} // namespace bot
