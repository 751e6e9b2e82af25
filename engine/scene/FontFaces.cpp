/*
 * Reads the table of shipped typefaces and answers which file serves a family. load locates the
 * table and hands its text and folder to parse, which sorts the lines into families and fallbacks,
 * both kept in file order because lookups depend on it.
 */
#include "scene/FontFaces.h"

#include <sstream>

#include "platform/FileUtils.h"

namespace ax {

namespace {

constexpr const char* TABLE = "fonts/faces.txt";

std::string trimmed(const std::string& s) {
    // Stripping '\r' lets tables with Windows line endings parse the same.
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

FontFaces FontFaces::load() {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(TABLE);
    if (path.empty() || !fu->isFileExist(path)) {
        return {};
    }
    size_t slash = path.find_last_of('/');
    // The slash stays on the folder, so parse can join by plain concatenation:
    // "res/fonts/faces.txt" gives "res/fonts/".
    return parse(fu->getStringFromFile(path),
                 slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

FontFaces FontFaces::parse(const std::string& text, const std::string& folder) {
    FontFaces faces;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) {
            continue;
        }
        std::string family = trimmed(line.substr(0, tab));
        std::string file = trimmed(line.substr(tab + 1));
        // A face outside the table's own folder is not one of ours.
        if (family.empty() || file.empty() || file.find("..") != std::string::npos ||
            file[0] == '/') {
            continue;
        }
        if (family == "*") {
            faces.fallbacks_.push_back(folder + file);
        } else {
            faces.families_.emplace_back(family, folder + file);
        }
    }
    return faces;
}

std::string FontFaces::fileFor(const std::string& family) const {
    // The first match wins if a family is listed twice. With only "*" lines there is no family to
    // fall back on, and the result is empty.
    for (const auto& [name, file] : families_) {
        if (name == family) {
            return file;
        }
    }
    return families_.empty() ? std::string() : families_.front().second;
}

}  // namespace ax
