/*
 * Formats each line into a local buffer, cut at 2047 characters, then passes it to the sink or
 * stderr under one mutex.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_logMutex; // the settings writer thread logs too
LogSink g_sink;
} // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_sink) {
        // The lock is held during this call, so a sink must not call log() or setLogSink().
        g_sink(buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    LogSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

} // namespace engine
