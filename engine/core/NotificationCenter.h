// Named notifications: observers register a callback under a name and are called, in order of
// registration, when something posts that name.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter& getInstance();
    using Callback = std::function<void(Ref* object)>;
    // `target` identifies the observer for removal; the same target and name register once.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const { return m_observers.size(); }

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<Observer> m_observers;
    int m_posting = 0;
};

} // namespace engine
