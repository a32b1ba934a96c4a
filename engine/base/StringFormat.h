// printf-style formatting into a std::string ("Boss%dAnimation1", "X %d", "%d%%").
#pragma once
#include <string>

namespace engine {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
