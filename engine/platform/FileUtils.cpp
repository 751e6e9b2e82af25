/*
 * Turns file names into full paths through an ordered list of search directories, reads whole
 * files and property lists, and replaces files atomically. Reads go through fullPathForFilename,
 * while writes use the path exactly as given. One shared mutex guards the resource root, the
 * search paths and the writable path: look-ups take it shared, changes take it exclusively. File
 * contents are read and written outside the lock.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/Log.h"
#include "platform/PlistReader.h"

namespace ax {

namespace {

// All FileUtils warnings go through here: one line in the system log.
void warn(const std::string& message) {
    ax::log("FileUtils: %s", message.c_str());
}

// An empty name stays empty, so an empty search path means the resource root itself and not "/".
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// stat follows links, so a link to a regular file counts, while a directory or a dangling link
// does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Serves both strings and byte vectors. On a read error the buffer is emptied again, so callers
// that ignore the result get nothing rather than the first part of a file.
template <typename Buffer>
bool readWholeFile(const std::string& path, Buffer& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st;
    // The size is only a hint for the reservation. Reading continues until read returns 0, so a
    // file that reports size 0 or grows meanwhile is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        out.reserve(size_t(st.st_size));
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (!ok) {
        out.clear();
    }
    return ok;
}

bool writeAll(int fd, const char* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can always be opened
// as a directory name.
std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename durable: the directory entry itself must reach the disk.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An unset or empty HOME falls back to the user's entry in the password database, then to /tmp.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    if (struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        return pw->pw_dir;
    }
    return "/tmp";
}

std::string defaultWritablePath() {
    // The XDG rule: a relative $XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to "/d" the result is "/d/arcshot/"; unset or relative, with the home
    // "/home/u", it is "/home/u/.local/share/arcshot/".
    std::string base =
        (xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.local/share";
    return withTrailingSlash(base) + "arcshot/";
}

std::string currentDirectory() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) {
        return withTrailingSlash(buf);
    }
    return "./";
}

}  // namespace

// A function-local static is initialized once even when several threads make the first call
// together.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : resourceRoot_(currentDirectory()) {}

void FileUtils::setDefaultResourceRootPath(const std::string& dir) {
    // An empty name means the working directory at the time of this call; a later chdir does not
    // move the root.
    std::unique_lock lock(mutex_);
    resourceRoot_ = withTrailingSlash(dir.empty() ? currentDirectory() : dir);
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::shared_lock lock(mutex_);
    return resourceRoot_;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withTrailingSlash(path);
    std::unique_lock lock(mutex_);
    // A path already listed keeps its place, even when front is set. The comparison is on the text
    // with its slash, so "hd" and "hd/" are the same path.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), p) != searchPaths_.end()) {
        return;
    }
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), p);
}

// The first of several equal paths keeps its position. The list is built before locking, so
// look-ups wait only for the final move.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> cleaned;
    for (const std::string& p : paths) {
        std::string s = withTrailingSlash(p);
        if (std::find(cleaned.begin(), cleaned.end(), s) == cleaned.end()) {
            cleaned.push_back(s);
        }
    }
    std::unique_lock lock(mutex_);
    searchPaths_ = std::move(cleaned);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::shared_lock lock(mutex_);
    return searchPaths_;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Caller holds mutex_.
std::string FileUtils::rootedSearchPath(const std::string& path) const {
    return isAbsolutePath(path) ? path : resourceRoot_ + path;
}

// The lock is held for the whole search, so the list cannot change halfway through. With root
// "/g/", search path "hd/" and name "a.png", it tries "/g/hd/a.png" and then "/g/a.png". Empty
// means that neither is a regular file.
std::string FileUtils::resolve(const std::string& filename) const {
    std::shared_lock lock(mutex_);
    for (const std::string& sp : searchPaths_) {
        std::string candidate = rootedSearchPath(sp) + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    std::string candidate = resourceRoot_ + filename;
    return isRegularFile(candidate) ? candidate : std::string();
}

// An absolute name comes back without a look at the disk, so a non-empty result does not prove
// that the file exists. That is why isFileExist tests absolute names itself.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return filename;
    }
    return resolve(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename);
    }
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) {
        return false;
    }
    if (isAbsolutePath(dirPath)) {
        return isDirectory(dirPath);
    }
    // Follows the same order as resolve, but tests for directories, which resolve would pass over.
    std::shared_lock lock(mutex_);
    for (const std::string& sp : searchPaths_) {
        if (isDirectory(rootedSearchPath(sp) + dirPath)) {
            return true;
        }
    }
    return isDirectory(resourceRoot_ + dirPath);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    std::string path = fullPathForFilename(filename);
    // The result can be ignored because readWholeFile leaves the buffer empty on failure. Callers
    // cannot tell an empty file from an unreadable one here.
    if (!path.empty()) {
        readWholeFile(path, out);
    }
    return out;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> out;
    std::string path = fullPathForFilename(filename);
    if (!path.empty()) {
        readWholeFile(path, out);
    }
    return out;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The process id keeps two processes apart and the counter keeps threads and repeated calls
    // apart, so parallel writes to one path do not share a temporary file. It sits beside the
    // target because rename cannot cross file systems.
    std::string tmp = fullPath + ".tmp." + std::to_string(::getpid()) + "." +
                      std::to_string(counter.fetch_add(1));
    // O_EXCL: never write through a file (or link) that happens to sit at the temporary name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat st;
    if (::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, st.st_mode & 07777);
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; the other way round, the short
    // circuit would leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    // Only synced and closed data reaches the rename. Any earlier failure leaves the old file
    // untouched and falls through to removing the temporary one.
    if (ok && ::rename(tmp.c_str(), fullPath.c_str()) == 0) {
        syncDirectory(parentDirectory(fullPath));
        return true;
    }
    ::unlink(tmp.c_str());
    return false;
}

// ok separates a failed read from a list that parsed. Failures are reported here, so the callers
// add their wrong-kind warning only when ok is true and each problem gives one line.
Value FileUtils::readPlist(const std::string& filename, bool& ok) const {
    ok = false;
    std::string path = fullPathForFilename(filename);
    std::string bytes;
    if (path.empty() || !readWholeFile(path, bytes)) {
        warn("cannot read property list '" + filename + "'");
        return Value();
    }
    Value v;
    std::string error;
    if (!PlistReader::parse(bytes.data(), bytes.size(), v, error)) {
        warn("property list '" + path + "' is invalid: " + error);
        return Value();
    }
    ok = true;
    return v;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    bool ok = false;
    Value v = readPlist(filename, ok);
    if (ok && v.getType() != Value::Type::MAP) {
        warn("property list '" + filename + "' does not hold a dictionary");
    }
    return v.asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    bool ok = false;
    Value v = readPlist(filename, ok);
    if (ok && v.getType() != Value::Type::VECTOR) {
        warn("property list '" + filename + "' does not hold an array");
    }
    return v.asValueVector();
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    Value v;
    std::string error;
    if (!PlistReader::parse(data, size, v, error)) {
        warn("property list data is invalid: " + error);
        return {};
    }
    if (v.getType() != Value::Type::MAP) {
        warn("property list data does not hold a dictionary");
        return {};
    }
    return std::move(v.asValueMap());
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // Exclusive although the method is const, because the first call fills in the default. The
        // path is copied out so that the directory work below runs without the lock.
        std::unique_lock lock(mutex_);
        if (writablePath_.empty()) {
            writablePath_ = defaultWritablePath();
        }
        path = writablePath_;
    }
    // Checked on each call, so a directory deleted while the game runs is made again. The path is
    // returned even if that fails, and the caller's own write then reports the error.
    if (!isDirectory(path) && !createDirectory(path)) {
        warn("cannot create the writable directory '" + path + "': " + std::strerror(errno));
    }
    return path;
}

// An empty name clears the choice, and the next getWritablePath works out the default again.
// Nothing is created here.
void FileUtils::setWritablePath(const std::string& dir) {
    std::string p = dir.empty() ? std::string() : withTrailingSlash(dir);
    std::unique_lock lock(mutex_);
    writablePath_ = std::move(p);
}

// Creates one level at a time: "/a/b/" is tried as "/a", "/a/b" and "/a/b/", and prefixes that are
// already directories are skipped. Parents made before a failure stay.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    // Per-user data directories are private (0700), as the XDG rules ask.
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || partial == "/" || isDirectory(partial)) {
            continue;
        }
        // EEXIST is accepted because another process may have made the directory since the test
        // above. If something else has the name, the final isDirectory answers false.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return isDirectory(path);
}

// unlink does not remove directories, and a file that is already missing gives false, unlike
// CredentialStore::remove.
bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

}  // namespace ax
