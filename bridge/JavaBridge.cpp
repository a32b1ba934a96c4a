/*
 * Holds the one bridge that outgoing Java calls go through, a logging one by default.
 */
#include "bridge/JavaBridge.h"

#include "engine/base/Log.h"

namespace bridge {
namespace {
// Built on first use, so it is ready even during static initialization.
std::unique_ptr<JavaBridge>& installed() {
    static std::unique_ptr<JavaBridge> bridge = std::make_unique<LoggingJavaBridge>();
    return bridge;
}
} // namespace

JavaBridge& JavaBridge::get() {
    return *installed();
}

// Null is replaced here so that get() can always dereference the slot.
std::unique_ptr<JavaBridge> JavaBridge::install(std::unique_ptr<JavaBridge> bridge) {
    std::unique_ptr<JavaBridge> previous = std::move(installed());
    installed() = bridge ? std::move(bridge) : std::make_unique<LoggingJavaBridge>();
    return previous;
}

bool LoggingJavaBridge::callStaticVoidMethod(const char* method) {
    engine::log("java: no Java shell on this host, %s() not called", method);
    return false;
}

} // namespace bridge
