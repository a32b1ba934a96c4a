/*
 * Compares each signature with the previous one; a change restarts the count at 0.
 */
#include "bot/Watchdog.h"

namespace bot {

bool Watchdog::step(const ProgressSignature& now) {
    if (now == m_last) {
        ++m_iStill;
    } else {
        m_last = now;
        m_iStill = 0;
    }
    return m_iStill >= kLimit;
}

} // namespace bot
