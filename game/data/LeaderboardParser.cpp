#include "game/data/LeaderboardParser.h"

#include <rapidjson/document.h>

#include <string>

#include "base/JsonRead.h"

namespace {

using ax::JsonRead;

// The service writes its counts as numbers or as decimal text.
int countOf(const rapidjson::Value& obj, const char* key) {
    return JsonRead::intOf(obj, key, 0, JsonRead::Text::LeadingDigits);
}

template <class Entry>
bool parseBoardInto(const std::string& text, const char* valueKey, std::vector<Entry>& board) {
    rapidjson::Document root;
    if (!JsonRead::parse(root, text, JsonRead::Syntax::Tolerant) || !root.IsArray()) {
        return false;
    }
    board.clear();
    int position = 0;
    for (const rapidjson::Value& item : root.GetArray()) {
        Entry entry;
        entry.nickName = JsonRead::stringOf(item, "nickname");
        entry.value = countOf(item, valueKey);
        entry.paiMing = position++;
        entry.userId = countOf(item, "userid");
        board.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool LeaderboardParser::parseBoard(const std::string& text, const char* valueKey,
                                   std::vector<ZhanDouLiPaiHangInfo>& board) {
    return parseBoardInto(text, valueKey, board);
}

bool LeaderboardParser::parseBoard(const std::string& text, const char* valueKey,
                                   std::vector<ZhanDouJiFenPaiHangInfo>& board) {
    return parseBoardInto(text, valueKey, board);
}

bool LeaderboardParser::parseRank(const std::string& text, int& rank) {
    rapidjson::Document root;
    if (!JsonRead::parse(root, text, JsonRead::Syntax::Tolerant) || !root.IsObject()) {
        return false;
    }
    const rapidjson::Value* code = JsonRead::member(root, "code");
    if (code && code->IsNumber() && code->GetDouble() == 1001 && JsonRead::has(root, "msg")) {
        rank = countOf(root, "msg");
        return true;
    }
    return false;
}
