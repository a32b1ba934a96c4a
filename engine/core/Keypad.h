// The back and menu keys (Android's hardware keys; Esc/Backspace and F1 on the desktop).
// Every registered delegate is told, in order of registration.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    void dispatchBack();
    void dispatchMenu();
    size_t delegateCount() const { return m_delegates.size(); }

private:
    void dispatch(void (KeypadDelegate::*key)());
    std::vector<KeypadDelegate*> m_delegates;
};

} // namespace engine
