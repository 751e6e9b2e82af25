#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class ResourceWriter;

// Every text the game shows from files: the string table, the nickname pool and the word filter.
class TextTables {
public:
    static const std::vector<std::pair<std::string, std::string>>& strings();
    static std::vector<std::string> nicknames();
    static const std::vector<std::string>& forbiddenWords();
    static const std::string& separator();
    // The role names, weapon names and other words drawn into pictures.
    static const std::vector<std::string>& roleNames();
    static const std::vector<std::string>& weaponNames();
    static const std::string& gameTitle();

    static void writeAll(ResourceWriter& out);
    // Every distinct code point the bitmap font must carry.
    static std::vector<unsigned> fontCharacters();
};

std::vector<unsigned> decodeUtf8(const std::string& s);

}  // namespace assetgen
