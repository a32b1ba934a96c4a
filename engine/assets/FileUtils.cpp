/*
 * Finds files through an ordered list of search directories and reads them whole. Lookup returns
 * an empty string when nothing matches, which getContents() turns into false, leaving the output
 * untouched.
 */
#include "engine/assets/FileUtils.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {
namespace {
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    // The first directory holding a regular file of that name wins, so order sets priority.
    for (const std::string& dir : m_searchPaths) {
        std::string path = dir.empty() ? name : (dir.back() == '/' ? dir + name : dir + "/" + name);
        if (isRegularFile(path)) return path;
    }
    // The bare name is tried here only when no search paths are set.
    if (m_searchPaths.empty() && isRegularFile(name)) return name;
    return {};
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

std::string FileUtils::directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so "a/b.png" gives "a/" and a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine
