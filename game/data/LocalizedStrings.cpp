#include "game/data/LocalizedStrings.h"

#include "base/Value.h"
#include "platform/FileUtils.h"

namespace {

constexpr const char* kTableFile = "strings/strings_CN.plist";

// The table as read from `path`, the file the name resolved to then.
struct Table {
    std::string path;
    ax::ValueMap values;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

std::string LocalizedStrings::getStringByKey(const std::string& key) {
    Table& t = table();
    // Read once from where the name leads; a missing table is tried again later (the resource
    // path may be set after a first ask), and a table the search paths now find elsewhere (a
    // resource folder laid over the shipped one) is read from there.
    ax::FileUtils* files = ax::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(kTableFile);
    if (t.values.empty() || path != t.path) {
        t.values = path.empty() ? ax::ValueMap() : files->getValueMapFromFile(path);
        t.path = path;
    }
    auto it = t.values.find(key);
    if (it == t.values.end()) {
        return std::string();
    }
    std::string text = it->second.asString();
    replaceAll(text, "\\n", "\n");
    return text;
}

void LocalizedStrings::replaceAll(std::string& text, const std::string& from,
                                  const std::string& to) {
    if (from.empty()) {
        return;
    }
    // Searching again from the start also catches occurrences a replacement forms with the text
    // before it. When `to` itself contains `from` that would never end, so then the scan moves
    // past each replacement instead.
    bool restart = to.find(from) == std::string::npos;
    size_t pos = 0;
    while ((pos = text.find(from, restart ? 0 : pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}
