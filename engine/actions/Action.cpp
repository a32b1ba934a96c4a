#include "engine/actions/Action.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionManager.h"

namespace engine {
namespace {
constexpr size_t kCacheLine = 64;
// The sanitizer builds keep ordinary allocations, so that they still see every action's lifetime.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLinePool = false;
#else
constexpr bool kLinePool = true;
#endif

// Lines for actions, taken from blocks of 64 KiB that are kept for the process's life (the
// game has a few thousand actions at most). Each thread has its own list of free lines; a line
// freed on another thread joins that one's.
struct alignas(kCacheLine) Line {
    Line* next;
};
thread_local Line* t_freeLines = nullptr;
} // namespace

void* Action::operator new(size_t size) {
    if (!kLinePool || size > kCacheLine) return ::operator new(size);
    if (!t_freeLines) {
        constexpr size_t kLines = 1024;
        Line* block = new Line[kLines];
        for (size_t i = kLines; i-- > 0;) {
            block[i].next = t_freeLines;
            t_freeLines = &block[i];
        }
    }
    Line* line = t_freeLines;
    t_freeLines = line->next;
    return line;
}

void Action::operator delete(void* p, size_t size) {
    if (!kLinePool || size > kCacheLine) {
        ::operator delete(p);
        return;
    }
    auto* line = static_cast<Line*>(p);
    line->next = t_freeLines;
    t_freeLines = line;
}

ActionInterval::ActionInterval(float duration) {
    m_duration = std::max(duration, 0.0f);
    m_kind = kInterval;
}

void ActionInterval::wakeUp() const { ActionManager::wakeTarget(m_target); }

void ActionInterval::startWithTarget(Node* target) {
    if (m_asleep) wakeUp();
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_quietUntil = 0;
}

void ActionInterval::stop() {
    if (m_asleep) wakeUp();
    Action::stop();
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (m_done) return;
    m_done = true;
    update(1);
}

} // namespace engine
