#include "engine/core/Keypad.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (d && std::find(m_delegates.begin(), m_delegates.end(), d) == m_delegates.end()) m_delegates.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) { std::erase(m_delegates, d); }

void KeypadDispatcher::dispatchBack() {
    auto delegates = m_delegates; // a handler may replace the scene and unregister
    for (KeypadDelegate* d : delegates) {
        if (std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end()) d->keyBackClicked();
    }
}

void KeypadDispatcher::dispatchMenu() {
    auto delegates = m_delegates;
    for (KeypadDelegate* d : delegates) {
        if (std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end()) d->keyMenuClicked();
    }
}

} // namespace engine
