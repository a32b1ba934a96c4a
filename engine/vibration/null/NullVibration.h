// The vibration backend's headless twin: buzzes nothing, records each buzz's length.
#pragma once
#include <vector>

#include "engine/vibration/Vibration.h"

namespace engine {

class NullVibration : public Vibration {
public:
    void buzz(int milliseconds) override {
        if (m_buzzes.size() < kMaxRecorded) m_buzzes.push_back(milliseconds);
    }
    const std::vector<int>& buzzes() const { return m_buzzes; }
    void clear() { m_buzzes.clear(); }

private:
    static constexpr size_t kMaxRecorded = 10000; // a long headless run must not grow without bound
    std::vector<int> m_buzzes;
};

} // namespace engine
