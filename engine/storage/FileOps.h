// The file operations the settings store loads and flushes with, behind an interface so that
// tests can make any single step fail, or stop a flush half-way as a crash would.
// PosixFileOps is the real implementation (open/write/fsync/rename/link on a POSIX system).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Every call returns 0 on success or an errno value (ENOENT when a path is missing). An
// implementation may also throw: the store then counts the flush as failed and leaves the
// files exactly as they are at that moment, as a crash would.
class FileOps {
public:
    // Far above any real settings file; a larger one is treated as damaged.
    static constexpr size_t kMaxFileSize = 16u << 20;

    virtual ~FileOps() = default;

    // Creates the folder and its missing parents; fails when the folder cannot be written to.
    virtual int makeDirectories(const std::string& dir) = 0;
    // The whole file into `contents`. Only a regular file (or a link to one) is read: anything
    // else (a FIFO, a device, a socket) fails with ENODEV without blocking, a folder with
    // EISDIR, and a file larger than kMaxFileSize with EFBIG.
    virtual int readFile(const std::string& path, std::string& contents) = 0;
    virtual bool exists(const std::string& path) = 0;

    // A new file for writing (fails with EEXIST when `path` exists); `fd` is its handle.
    virtual int create(const std::string& path, int& fd) = 0;
    // Writes all of `data` (short writes are continued).
    virtual int write(int fd, std::string_view data) = 0;
    // Returns once the file's data is on the storage device.
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;

    // Atomically replaces `to` (if it exists) with `from`.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // A second name `to` for the file `from` (hard link); fails where the file system has none.
    virtual int link(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    // Makes the renames and removals done in `dir` durable.
    virtual int syncDirectory(const std::string& dir) = 0;
};

class PosixFileOps : public FileOps {
public:
    int makeDirectories(const std::string& dir) override;
    int readFile(const std::string& path, std::string& contents) override;
    bool exists(const std::string& path) override;
    int create(const std::string& path, int& fd) override;
    int write(int fd, std::string_view data) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int syncDirectory(const std::string& dir) override;
};

} // namespace engine
