// The actions of one node, in the order they were run, as the action manager keeps them: the
// first two inside the node itself (most nodes never have more), the rest in one heap block.
// A slot is set to nullptr when its action is removed and compacted away later.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

class Action;

class ActionSlots {
public:
    ActionSlots() = default;
    ActionSlots(const ActionSlots&) = delete;
    ActionSlots& operator=(const ActionSlots&) = delete;
    ~ActionSlots() {
        if (m_data != m_inline) std::free(m_data);
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Action*& operator[](size_t i) { return m_data[i]; }
    Action* operator[](size_t i) const { return m_data[i]; }
    Action** begin() { return m_data; }
    Action** end() { return m_data + m_size; }
    Action* const* begin() const { return m_data; }
    Action* const* end() const { return m_data + m_size; }

    void push_back(Action* action) {
        if (m_size == m_capacity) grow();
        m_data[m_size++] = action;
    }
    // Drops the cleared slots, keeping the order of the others.
    void eraseNulls() { m_size = static_cast<uint32_t>(std::remove(begin(), end(), nullptr) - begin()); }
    void clear() { m_size = 0; }

private:
    void grow() {
        const uint32_t capacity = m_capacity * 2;
        auto* data = static_cast<Action**>(std::malloc(capacity * sizeof(Action*)));
        if (!data) throw std::bad_alloc();
        std::memcpy(data, m_data, m_size * sizeof(Action*));
        if (m_data != m_inline) std::free(m_data);
        m_data = data;
        m_capacity = capacity;
    }

    Action** m_data = m_inline;
    uint32_t m_size = 0, m_capacity = 2;
    Action* m_inline[2] = {};
};

} // namespace engine
