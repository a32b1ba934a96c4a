// The engine's one log function. Every line the game or the engine prints goes through here,
// so tests can capture it and the fixed lines the game must print arrive unchanged.
#pragma once
#include <functional>
#include <string>

namespace engine {

// printf-style; appends a newline. Goes to stderr unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

} // namespace engine
