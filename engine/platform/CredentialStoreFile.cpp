// The file backend of CredentialStore.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/Log.h"
#include "platform/Base64.h"
#include "platform/CredentialStore.h"

namespace ax {

namespace {

// loadFile compares the first line with this text exactly. After a change here, existing files
// count as unknown and the next write replaces them.
constexpr const char* kHeader = "arcshot-credentials 1";

std::string encode(const std::string& text) {
    return Base64::encode(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool decode(const std::string& text, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!Base64::decode(text, bytes)) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// One write may take only part of the data, so this goes on from the first unwritten byte until
// everything is out.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool readAll(const std::string& path, std::string& out, bool& missing) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Tested straight after open, while errno still belongs to it. The flag lets loadFile tell a
    // store that was never written from one that cannot be read.
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) {
        return false;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            out.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    // n is 0 only at the end of the file; a failed read leaves it negative, so a partly read file
    // is not reported as complete.
    return n == 0;
}

void syncDirectoryOf(const std::string& path) {
    // Keeps the slash: "/a/b/credentials" gives "/a/b/". Without any slash, npos + 1 wraps to 0
    // and the empty result becomes "." below.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// Never logs a key's secret, and not the file's contents either: a corrupt file may hold one.
bool CredentialStore::loadFile(std::map<std::string, std::string>& entries) const {
    entries.clear();
    std::string text;
    bool missing = false;
    if (!readAll(getFilePath(), text, missing)) {
        if (!missing) {
            log("credentials: cannot read the credential file: %s", std::strerror(errno));
        }
        // A missing file counts as a readable, empty store, so fileRemove can report success
        // without creating one.
        return missing;
    }
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        log("credentials: the credential file is not in a known format; ignoring it");
        return false;
    }
    while (std::getline(lines, line)) {
        // Base64 text contains no space, so the first one ends the key. Key "a" with secret "b" is
        // the line "YQ== Yg=="; spaces or line breaks inside either value are hidden by the
        // encoding.
        const size_t space = line.find(' ');
        std::string key, secret;
        if (space == std::string::npos || !decode(line.substr(0, space), key) ||
            !decode(line.substr(space + 1), secret)) {
            log("credentials: the credential file is damaged; ignoring it");
            // One bad line discards the entries already read, so callers that ignore the result
            // work on an empty map, not on half a file.
            entries.clear();
            return false;
        }
        entries[key] = secret;
    }
    return true;
}

bool CredentialStore::saveFile(const std::map<std::string, std::string>& entries) const {
    const std::string path = getFilePath();
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, secret] : entries) {
        text += encode(key) + " " + encode(secret) + "\n";
    }
    ::unlink(temp.c_str());  // a leftover of a crashed write
    // O_EXCL refuses a name that is already taken, and the mode keeps the file private from the
    // moment it exists, before any secret is written.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("credentials: cannot create the credential file: %s", std::strerror(errno));
        return false;
    }
    // The mode given to open is masked by the umask, which can only remove bits; fchmod makes
    // the intent explicit whatever the umask.
    const bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    // The descriptor is closed whether or not the write succeeded, and a failure reported only by
    // close counts as well.
    const bool closed = ::close(fd) == 0;
    // The rename comes last, once the data is synced, so the real path never names a half-written
    // file.
    if (!ok || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        log("credentials: cannot write the credential file: %s", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool CredentialStore::fileStore(const std::string& key, const std::string& secret) {
    std::map<std::string, std::string> entries;
    loadFile(entries);  // a damaged file is replaced
    entries[key] = secret;
    return saveFile(entries);
}

std::optional<std::string> CredentialStore::fileRead(const std::string& key) const {
    std::map<std::string, std::string> entries;
    loadFile(entries);
    auto found = entries.find(key);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

// A readable file without the key needs no write. When the file cannot be read, nobody can tell
// whether the key is in it, so the empty map is saved over it and all its entries go.
bool CredentialStore::fileRemove(const std::string& key) {
    std::map<std::string, std::string> entries;
    const bool readable = loadFile(entries);
    if (readable && entries.erase(key) == 0) {
        return true;
    }
    return saveFile(entries);
}

}  // namespace ax
