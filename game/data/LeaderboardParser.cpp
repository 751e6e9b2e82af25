/*
 * Parses reply text into a JsonCpp tree and copies the needed members into board rows or a rank.
 * One template fills both row types, and the public overloads merely select which. Output is
 * touched only after the root has proved to be of the expected kind, so an unusable reply keeps
 * the earlier board or rank.
 */
#include <json/json.h>

#include <climits>
#include <memory>
#include <string>

#include "game/data/FormEncoding.h"
#include "game/data/LeaderboardParser.h"

namespace {

bool parseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const std::exception&) {
        // The reader throws when nesting passes its depth limit.
        return false;
    }
}

// The object test must come first, because JsonCpp's find rejects arrays and scalars. A missing
// key gives null, which callers can tell apart from a member holding 0.
const Json::Value* member(const Json::Value& obj, const char* key) {
    return obj.isObject() ? obj.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

int intOf(const Json::Value& obj, const char* key) {
    const Json::Value* v = member(obj, key);
    if (!v) {
        return 0;
    }
    if (v->isInt()) {
        return v->asInt();
    }
    if (v->isString()) {
        return FormEncoding::leadingInt(v->asString());
    }
    // Reached by numbers that do not fit int or have a fraction. They are clamped before the cast,
    // which would be undefined out of range: 3000000000 gives INT_MAX, 4.7 gives 4.
    if (v->isNumeric()) {
        double d = v->asDouble();
        return d >= INT_MAX ? INT_MAX : (d <= INT_MIN ? INT_MIN : static_cast<int>(d));
    }
    return 0;
}

std::string stringOf(const Json::Value& obj, const char* key) {
    const Json::Value* v = member(obj, key);
    return v && v->isString() ? v->asString() : std::string();
}

template <class Entry>
bool parseBoardInto(const std::string& text, const char* valueKey, std::vector<Entry>& board) {
    Json::Value root;
    if (!parseJson(text, root) || !root.isArray()) {
        return false;
    }
    // Cleared only now, after the checks. An empty array is a valid reply and leaves an empty
    // board.
    board.clear();
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        const Json::Value& item = root[i];
        Entry entry;
        entry.nickName = stringOf(item, "nickname");
        entry.value = intOf(item, valueKey);
        // The position comes from the array index, not from the reply's own data. An item that is
        // no object still takes its place, with an empty name and zeros, so the rows after it keep
        // their positions.
        entry.paiMing = static_cast<int>(i);
        entry.userId = intOf(item, "userid");
        board.push_back(std::move(entry));
    }
    return true;
}

bool parseRankInto(const std::string& text, int& rank) {
    Json::Value root;
    if (!parseJson(text, root) || !root.isObject()) {
        return false;
    }
    const Json::Value* code = member(root, "code");
    // The code must be a JSON integer; "1001" as a string is refused. Testing for msg keeps a
    // reply without one from setting the rank to 0, though a null msg does set 0.
    if (code && code->isInt() && code->asInt() == 1001 && member(root, "msg")) {
        rank = intOf(root, "msg");
        return true;
    }
    return false;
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
    return parseRankInto(text, rank);
}
