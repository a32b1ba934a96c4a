#include "bot/Watchdog.h"

namespace bot {
namespace {

// What the run has gained between two steps: any change of what it holds, a new screen, or
// progress on a screen that stayed on top.
bool gained(const ProgressSignature& before, const ProgressSignature& now) {
    return now.level != before.level || now.score != before.score || now.diamonds != before.diamonds ||
           now.lives != before.lives || now.purchases != before.purchases || now.screensSeen != before.screensSeen ||
           now.practice != before.practice ||
           (now.screen == before.screen && now.progress != before.progress);
}

} // namespace

bool Watchdog::step(const ProgressSignature& now) {
    m_iIdle = gained(m_last, now) ? 0 : m_iIdle + 1;
    if (now == m_last) {
        ++m_iStill;
    } else {
        m_last = now;
        m_iStill = 0;
    }
    return m_iStill >= kLimit || m_iIdle >= kLimit;
}

} // namespace bot
