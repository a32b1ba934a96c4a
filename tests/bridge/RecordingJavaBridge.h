// A Java shell for the tests: it records the static methods the game calls and answers as the
// Android bridge does (the call reached a shell), or as a host without one does.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bridge/JavaBridge.h"

namespace testsupport {

class RecordingJavaBridge : public bridge::JavaBridge {
public:
    // Appends `prefix` + the method's name to `calls` at each call; `reachesShell` is what each
    // call returns.
    explicit RecordingJavaBridge(std::vector<std::string>& calls, bool reachesShell = true, std::string prefix = "")
        : m_calls(calls), m_bReachesShell(reachesShell), m_strPrefix(std::move(prefix)) {}
    bool callStaticVoidMethod(const char* method) override {
        m_calls.push_back(m_strPrefix + method);
        return m_bReachesShell;
    }

private:
    std::vector<std::string>& m_calls;
    bool m_bReachesShell;
    std::string m_strPrefix;
};

// Installs a RecordingJavaBridge for as long as it lives, then the logging bridge again.
class InstalledJavaBridge {
public:
    explicit InstalledJavaBridge(bool reachesShell = true, std::string prefix = "") {
        bridge::JavaBridge::install(std::make_unique<RecordingJavaBridge>(calls, reachesShell, std::move(prefix)));
    }
    ~InstalledJavaBridge() { bridge::JavaBridge::install(nullptr); }
    InstalledJavaBridge(const InstalledJavaBridge&) = delete;
    InstalledJavaBridge& operator=(const InstalledJavaBridge&) = delete;

    std::vector<std::string> calls; // the methods called, in order
};

} // namespace testsupport
