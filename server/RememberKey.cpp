/*
 * Loads the tag key from its file, creating the file first when it is absent. Both paths end in
 * readKey(), so the caller gets what is on disk, even when another process created it.
 */
#include "RememberKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace accountd {

namespace {

bool readKey(const std::string& path, PasswordHasher::Key& key, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    ssize_t n = read(fd, key.data(), key.size());
    char more = 0;
    // One more byte is requested to detect a longer file: at 33 bytes the first read fills the key
    // and this one succeeds, so the file is rejected.
    bool extra = read(fd, &more, 1) > 0;
    close(fd);
    if (n != static_cast<ssize_t>(key.size()) || extra) {
        error = path + " is not a key file (" + std::to_string(key.size()) + " bytes)";
        return false;
    }
    return true;
}

}  // namespace

bool loadOrCreateRememberKey(const std::string& path, PasswordHasher::Key& key,
                             std::string& error) {
    if (access(path.c_str(), F_OK) == 0) {
        return readKey(path, key, error);
    }
    // Written whole under another name and linked into place, which fails if someone else was
    // first: a reader never sees half a key, and two processes never keep two keys.
    std::string temporary = path + ".new-" + std::to_string(getpid());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    PasswordHasher::Key fresh;
    randombytes_buf(fresh.data(), fresh.size());
    // Synced before linking, so the final name does not appear ahead of its contents.
    bool written = write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) &&
                   fsync(fd) == 0;
    close(fd);
    bool linked = written && link(temporary.c_str(), path.c_str()) == 0;
    // Saved at once because unlink may overwrite errno.
    int linkError = errno;
    unlink(temporary.c_str());
    if (!written || (!linked && linkError != EEXIST)) {
        error = "cannot write " + path + ": " + std::strerror(written ? linkError : errno);
        return false;
    }
    // After EEXIST the file holds another process's key, so `fresh` must not be returned directly.
    return readKey(path, key, error);
}

}  // namespace accountd
