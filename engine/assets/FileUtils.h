// Finding asset files and the writable data folder.
#pragma once
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Folders searched, in order, for relative names (the assets folder first).
    void setSearchPaths(std::vector<std::string> paths) { m_searchPaths = std::move(paths); }
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // The full path of an existing file, or "" when no search path has it. Absolute names are
    // returned as they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The whole file; false when it is missing or unreadable.
    bool getContents(const std::string& name, std::string& out) const;
    // The folder part of a path ("a/b/c.plist" -> "a/b/"), "" when there is none.
    static std::string directoryOf(const std::string& path);

    // The per-user folder the settings file lives in (set by the host).
    void setWritablePath(const std::string& dir) { m_writablePath = dir; }
    const std::string& getWritablePath() const { return m_writablePath; }

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
