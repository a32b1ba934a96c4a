// The way out of the game library to the Android shell: static Java methods without arguments
// and without result (JNI signature "()V") on the shell's helper class. The JNI implementation
// lives with the Android entry points; the default one, used on the desktop and in tests, only
// logs and tells its caller so (the screens then say that the service needs the Android app).
#pragma once
#include <memory>

namespace bridge {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Calls the static method `method` of the helper class. Returns false when the call had
    // nowhere to go: this host has no Java shell. A shell whose class or method is missing is
    // skipped silently and counts as reached, as does one whose method threw.
    virtual bool callStaticVoidMethod(const char* method) = 0;

    // The installed bridge (the logging one until a host installs another).
    static JavaBridge& get();
    // Installs a bridge; returns the previous one (nullptr restores the logging one).
    static std::unique_ptr<JavaBridge> install(std::unique_ptr<JavaBridge> bridge);
};

// For hosts without a Java shell: logs that the call has nowhere to go and returns false.
class LoggingJavaBridge : public JavaBridge {
public:
    bool callStaticVoidMethod(const char* method) override;
};

} // namespace bridge
