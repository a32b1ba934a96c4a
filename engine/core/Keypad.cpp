/*
 * Tells the registered delegates about the back and menu keys once noteHostInput() lets the key
 * through. Delegates are not owned and must be removed before they are destroyed.
 */
#include "engine/core/Keypad.h"

#include <algorithm>

#include "engine/core/HostInput.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (d && std::find(m_delegates.begin(), m_delegates.end(), d) == m_delegates.end()) m_delegates.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) { std::erase(m_delegates, d); }

void KeypadDispatcher::dispatchBack() {
    if (!noteHostInput({.kind = HostInput::Kind::KeyBack})) return;
    dispatch(&KeypadDelegate::keyBackClicked);
}

void KeypadDispatcher::dispatchMenu() {
    if (!noteHostInput({.kind = HostInput::Kind::KeyMenu})) return;
    dispatch(&KeypadDelegate::keyMenuClicked);
}

void KeypadDispatcher::dispatch(void (KeypadDelegate::*key)()) {
    auto delegates = m_delegates; // a handler may replace the scene and unregister others
    for (KeypadDelegate* d : delegates) {
        // Checked before the pointer is used: if A's handler removes and deletes B, B is still in
        // the copy but is skipped. A delegate added meanwhile waits for the next key.
        if (std::find(m_delegates.begin(), m_delegates.end(), d) != m_delegates.end()) (d->*key)();
    }
}

} // namespace engine
