/*
 * Gives out the local time, or the fixed noon date held in g_fixed once setToday() accepts one.
 */
#include "engine/base/Clock.h"

#include <cstdio>
#include <optional>

namespace engine {
namespace {
std::optional<std::tm> g_fixed;
}

std::tm today() {
    if (g_fixed) return *g_fixed;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool setToday(const std::string& date) {
    if (date.empty()) {
        g_fixed.reset();
        return true;
    }
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    // mktime rolls impossible dates over, so a changed day or month means a bad date: 2023-02-30
    // becomes March 2 and is rejected.
    std::tm normalised = t;
    if (std::mktime(&normalised) == -1 || normalised.tm_mday != d || normalised.tm_mon != m - 1) return false;
    g_fixed = normalised;
    return true;
}

} // namespace engine
