#include "game/data/LocalizedStrings.h"

#include "base/Value.h"
#include "platform/FileUtils.h"

namespace {

struct Table {
    bool loaded = false;
    ax::ValueMap values;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

std::string LocalizedStrings::getStringByKey(const std::string& key) {
    Table& t = table();
    if (!t.loaded) {
        t.values = ax::FileUtils::getInstance()->getValueMapFromFile("strings/strings_CN.plist");
        // A missing table is tried again later (the resource path may be set after a first ask).
        t.loaded = !t.values.empty();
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

void LocalizedStrings::reloadForTesting() {
    table() = Table();
}
