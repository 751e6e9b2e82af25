/*
 * Keeps a list of forbidden words and a list of nickname candidates filtered against it. Names are
 * tested once, as they are added, so the words must be loaded before the names; words added later
 * do not remove names already accepted. Both loaders append, so loading twice doubles the entries.
 */
#include "game/data/NameFilter.h"

#include <rapidjson/document.h>

#include "base/JsonRead.h"
#include "base/Random.h"
#include "platform/FileUtils.h"

void NameFilter::loadPingBiCi() {
    auto* files = ax::FileUtils::getInstance();
    std::string words = files->getStringFromFile("strings/pingbi.txt");
    if (words.empty()) {
        return;
    }
    addWordsFrom(words, files->getStringFromFile("strings/fenGeFu.txt"));
}

void NameFilter::addWordsFrom(const std::string& text, const std::string& separator) {
    // An empty separator would never advance through the text.
    if (separator.empty()) {
        return;
    }
    size_t start = 0;
    for (;;) {
        size_t hit = text.find(separator, start);
        if (hit == std::string::npos) {
            return;
        }
        // With "," as separator, "ab,c,def" yields only "ab": "c" is a single byte, and no
        // separator follows "def". Empty pieces between adjacent separators are dropped by the
        // same test.
        if (hit - start > 1) {
            pingBiCi_.push_back(text.substr(start, hit - start));
        }
        start = hit + separator.size();
    }
}

// Matches a word anywhere in the text, even inside a longer one. Empty text passes, as stored
// words have at least two bytes.
bool NameFilter::isFeiFaString(const std::string& text) const {
    for (const std::string& word : pingBiCi_) {
        if (text.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void NameFilter::loadNames() {
    addNamesFromJson(ax::FileUtils::getInstance()->getStringFromFile("strings/gameData.json"));
}

void NameFilter::addNamesFromJson(const std::string& json) {
    rapidjson::Document doc;
    if (!ax::JsonRead::parse(doc, json) || !doc.IsObject()) {
        return;
    }
    auto names = doc.FindMember("names");
    if (names == doc.MemberEnd() || !names->value.IsArray()) {
        return;
    }
    for (const auto& item : names->value.GetArray()) {
        // Entries that are not strings cannot be nicknames.
        if (!item.IsString()) {
            continue;
        }
        // Built with the explicit length, so a name containing a zero byte is not cut short before
        // the filter sees it.
        std::string name(item.GetString(), item.GetStringLength());
        if (!isFeiFaString(name)) {
            randomNames_.push_back(std::move(name));
        }
    }
}

std::string NameFilter::getRandomUserName() const {
    // Without this, the last index below would be -1.
    if (randomNames_.empty()) {
        return std::string();
    }
    int last = static_cast<int>(randomNames_.size()) - 1;
    return randomNames_[static_cast<size_t>(ax::Random::randomInt(0, last))];
}
