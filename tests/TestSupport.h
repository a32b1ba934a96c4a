// Helpers every test folder may use: a folder of a test's own under /tmp, the desktop binary run
// as a user runs it, and the scene on screen.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <stdlib.h>   // mkdtemp()
#include <sys/wait.h> // WIFEXITED, WEXITSTATUS

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace testsupport {

// A fresh folder under /tmp, removed with everything in it when it goes. Each is one of its own,
// so builds that run the same tests at the same time never share one.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "kestrova") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes a file under the folder, making the folders on its way.
    void write(const std::string& name, const std::string& contents) const {
        const std::filesystem::path file = *this / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

private:
    std::string m_path;
};

struct BinaryRun {
    int code;           // the exit code, -1 when the binary did not exit by itself
    std::string output; // what it wrote to stdout and stderr
};

// Runs the desktop binary with `args` (words of a shell command line) and waits for it to end.
inline BinaryRun runKestrova(const std::string& args) {
    const std::string command = std::string(KESTROVA_BINARY) + " " + args + " 2>&1";
    BinaryRun run{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The scene on screen: the running one, or the one a running transition brings in.
inline engine::Scene* shownScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) return t->getInScene();
    return scene;
}

// The name of the running scene (a transition's own while one runs); empty when none runs.
inline std::string runningSceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getName() : "";
}

// The shown scene's layer (its first child) as a T, or nullptr.
template <class T> T* shownLayer() {
    engine::Scene* scene = shownScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
}

} // namespace testsupport
