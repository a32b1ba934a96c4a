#include "app/Counters.h"

#include <algorithm>
#include <climits>

namespace app {

int addToCounter(int value, long long delta) {
    // Both operands fit in 33 bits, so the sum cannot overflow a long long.
    long long sum = static_cast<long long>(value) + std::clamp<long long>(delta, -2LL * INT_MAX, 2LL * INT_MAX);
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

} // namespace app
