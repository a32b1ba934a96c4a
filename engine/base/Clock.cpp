/*
 * Tells the current local date, from the system clock or from a date fixed by setToday(), and
 * checks date strings. The fixed date is held both broken down and as its original text;
 * setToday() changes the two together or, on a bad date, neither.
 */
#include "engine/base/Clock.h"

#include <cstdio>
#include <optional>

namespace engine {
namespace {
std::optional<std::tm> g_fixed;
std::string g_fixedText;
} // namespace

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
        g_fixedText.clear();
        return true;
    }
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    // Noon keeps a daylight saving shift from moving the date; -1 below lets mktime decide whether
    // it applies.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::tm normalised = t;
    // mktime rolls impossible dates over, which exposes them: 2023-02-30 comes back as 2 March.
    if (std::mktime(&normalised) == -1 || normalised.tm_mday != d || normalised.tm_mon != m - 1) return false;
    g_fixed = normalised;
    g_fixedText = date;
    return true;
}

std::string fixedToday() { return g_fixedText; }

bool isCalendarDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9') return false;
    // All eight digits are checked by now, so stoi cannot throw.
    const int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)), d = std::stoi(date.substr(8, 2));
    if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

} // namespace engine
