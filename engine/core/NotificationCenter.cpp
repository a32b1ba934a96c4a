/*
 * Keeps callbacks by target and name and runs the matching ones on each post. Removal during a
 * post only marks entries, so the indices of the running loop hold; m_posting counts nested posts,
 * and the outermost one erases what was marked.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    for (const Observer& o : m_observers) {
        if (!o.removed && o.target == target && o.name == name) return;
    }
    m_observers.push_back(Observer{target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& o : m_observers) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    if (!m_posting) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (Observer& o : m_observers) {
        if (o.target == target) o.removed = true;
    }
    if (!m_posting) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++m_posting;
    // Observers added by a callback lie past this count and are not reached by this loop.
    size_t count = m_observers.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_observers[i].removed || m_observers[i].name != name) continue;
        // Copied because a callback that adds an observer may reallocate m_observers and move the
        // function being run.
        Callback callback = m_observers[i].callback;
        callback(object);
    }
    if (--m_posting == 0) std::erase_if(m_observers, [](const Observer& o) { return o.removed; });
}

} // namespace engine
