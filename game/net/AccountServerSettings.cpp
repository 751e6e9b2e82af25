#include "game/net/AccountServerSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/FileUtils.h"

namespace {

// Strips "\r" as well, so a file with Windows line endings gives no address ending in a control
// character, which normaliseBaseAddress() would refuse.
std::string trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return std::string();
    }
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void AccountServerSettings::setCommandLine(const std::string& server, const std::string& caFile) {
    flagServer_ = server;
    flagCa_ = caFile;
    // Drops the cached result, so the next getter weighs the new flags and reads the file again.
    loaded_ = false;
}

const std::string& AccountServerSettings::getBaseAddress() {
    loadOnce();
    return baseAddress_;
}

const std::string& AccountServerSettings::getCaFile() {
    loadOnce();
    return caFile_;
}

std::string AccountServerSettings::normaliseBaseAddress(const std::string& text) {
    static const std::string kScheme = "https://";
    if (!startsWithNoCase(text, kScheme)) {
        return std::string();
    }
    // The loop variable is unsigned because a byte above 0x7f could be negative as a plain char
    // and would then count as a control character.
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7f || c == '?' || c == '#') {
            return std::string();
        }
    }
    std::string out = text;
    while (out.size() > kScheme.size() && out.back() == '/') {
        out.pop_back();
    }
    std::string rest = out.substr(kScheme.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == ':') {
        return std::string();
    }
    return out;
}

void AccountServerSettings::loadOnce() {
    if (loaded_) {
        return;
    }
    // A missing file leaves both file values empty and still counts as loaded, so it is not looked
    // for on every call.
    loaded_ = true;
    fileServer_.clear();
    fileCa_.clear();
    readFile(ax::FileUtils::getInstance()->getWritablePath() + kFileName);
    // The choice comes before the check: a flag that is refused gives an empty address, not the
    // file's.
    baseAddress_ = normaliseBaseAddress(flagServer_.empty() ? fileServer_ : flagServer_);
    caFile_ = flagCa_.empty() ? fileCa_ : flagCa_;
}

void AccountServerSettings::readFile(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        // Splits at the first "=", so a value may contain more of them. When a name is repeated,
        // the last line wins.
        size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        std::string name = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        if (name == "server") {
            fileServer_ = value;
        } else if (name == "ca") {
            // A relative CA path means "next to this file", wherever the game was started from.
            std::filesystem::path ca(value);
            // An empty value must stay empty to mean the system's CA; joined to the directory, it
            // would become a path.
            if (!value.empty() && ca.is_relative()) {
                ca = std::filesystem::path(path).parent_path() / ca;
            }
            fileCa_ = ca.string();
        }
    }
}
