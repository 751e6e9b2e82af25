#pragma once

#include <string>
#include <vector>

// Forbidden words for nicknames ("strings/pingbi.txt", split by the exact bytes of
// "strings/fenGeFu.txt") and the candidate random nicknames ("strings/gameData.json", member
// "names"), which never contain a forbidden word. Words compare as bytes, case-sensitive.
class NameFilter {
public:
    // Appends the words of the word file; words of one byte are not kept, and text after the last
    // separator is not a word. An empty separator gives no words.
    void loadPingBiCi();
    // Splits `text` by `separator` the same way; exposed for the loader and its tests.
    void addWordsFrom(const std::string& text, const std::string& separator);
    bool isFeiFaString(const std::string& text) const;

    // Appends the names of the name file that pass the filter, in file order.
    void loadNames();
    void addNamesFromJson(const std::string& json);
    // A uniformly drawn candidate, or "" when there is none.
    std::string getRandomUserName() const;

    const std::vector<std::string>& getPingBiCi() const { return pingBiCi_; }
    const std::vector<std::string>& getRandomNames() const { return randomNames_; }

private:
    std::vector<std::string> pingBiCi_;
    std::vector<std::string> randomNames_;
};
