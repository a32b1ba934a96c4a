// The on-screen keyboard. A text field attaches to it to show the keyboard and detaches to hide
// it; the host feeds typed text in. Listeners and the notifications "keyboard_will_show",
// "keyboard_did_show", "keyboard_will_hide" and "keyboard_did_hide" report the changes.
#pragma once
#include <string>

namespace engine {

class IMEDelegate {
public:
    virtual ~IMEDelegate() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The text the delegate holds (UTF-8), for a host whose keyboard edits a copy of it.
    virtual std::string getContentText() const { return {}; }
    virtual void keyboardWillShow() {}
    virtual void keyboardDidShow() {}
    virtual void keyboardWillHide() {}
    virtual void keyboardDidHide() {}
};

class IMEDispatcher {
public:
    static IMEDispatcher& getInstance();
    void attach(IMEDelegate* d);
    void detach(IMEDelegate* d);
    bool isKeyboardShown() const { return m_current != nullptr; }
    IMEDelegate* current() const { return m_current; }
    // Host side.
    void insertText(const std::string& utf8);
    void deleteBackward();

private:
    IMEDelegate* m_current = nullptr;
};

} // namespace engine
