// "Today" for the game: the one place the calendar date comes from, so tests and --date can
// fix it.
#pragma once
#include <ctime>
#include <string>

namespace engine {

// Local calendar date and time now, or the fixed date (at noon) when one is set.
std::tm today();
// Fixes "today" to a date "YYYY-MM-DD"; "" returns to the real clock. False on a bad date.
bool setToday(const std::string& date);
// The date setToday() fixed, as it was given; "" while the real clock is used.
std::string fixedToday();
// Whether `date` is "YYYY-MM-DD" (four, two and two digits) naming a real day from 1970 on.
bool isCalendarDate(const std::string& date);

} // namespace engine
