/*
 * Routes typed text to the one attached delegate and announces each change of keyboard state, to
 * the delegate first and then by notification. The delegate is a plain pointer, so it must detach
 * before it is destroyed.
 */
#include "engine/core/IME.h"

#include "engine/core/HostInput.h"
#include "engine/core/NotificationCenter.h"

namespace engine {

IMEDispatcher& IMEDispatcher::getInstance() {
    static IMEDispatcher instance;
    return instance;
}

void IMEDispatcher::attach(IMEDelegate* d) {
    if (!d || d == m_current) return;
    // Moving from one field to another runs the whole hide sequence before the show sequence
    // starts.
    if (m_current) detach(m_current);
    d->keyboardWillShow();
    NotificationCenter::getInstance().postNotification("keyboard_will_show");
    m_current = d;
    d->keyboardDidShow();
    NotificationCenter::getInstance().postNotification("keyboard_did_show");
}

void IMEDispatcher::detach(IMEDelegate* d) {
    // A late detach from a field that has already lost the keyboard leaves the new holder alone.
    if (!d || d != m_current) return;
    d->keyboardWillHide();
    NotificationCenter::getInstance().postNotification("keyboard_will_hide");
    m_current = nullptr;
    d->keyboardDidHide();
    NotificationCenter::getInstance().postNotification("keyboard_did_hide");
}

void IMEDispatcher::insertText(const std::string& utf8) {
    if (!noteHostInput({.kind = HostInput::Kind::Text, .text = utf8})) return;
    // With nothing attached, the text has been noted but goes nowhere.
    if (m_current) m_current->insertText(utf8);
}

void IMEDispatcher::deleteBackward() {
    if (!noteHostInput({.kind = HostInput::Kind::DeleteBackward})) return;
    if (m_current) m_current->deleteBackward();
}

} // namespace engine
