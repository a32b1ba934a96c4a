// POSIX implementation of the settings store's file operations.
#include "engine/storage/FileOps.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>    // open(), O_* flags
#include <sys/stat.h> // stat()
#include <unistd.h>   // read(), write(), fsync(), close(), link(), unlink(), access()

namespace engine {

int PosixFileOps::makeDirectories(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        return error.value();
    }
    return ::access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

int PosixFileOps::readFile(const std::string& path, std::string& contents) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        return errno;
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (!S_ISREG(info.st_mode)) {
        return ENODEV;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileSize) {
        return EFBIG;
    }
    contents.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        if (contents.size() + static_cast<size_t>(n) > kMaxFileSize) {
            return EFBIG; // grew while it was read
        }
        contents.append(buffer, static_cast<size_t>(n));
    }
}

bool PosixFileOps::exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

int PosixFileOps::create(const std::string& path, int& fd) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
}

int PosixFileOps::write(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int PosixFileOps::sync(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileOps::close(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileOps::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileOps::syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory at all; their renames are as durable as they get.
    if (error == EINVAL || error == ENOTSUP) {
        error = 0;
    }
    return error;
}

} // namespace engine
