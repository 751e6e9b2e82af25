// The string table, the nickname pool, the word filter and the bitmap font agree with each other.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "ResFiles.h"

namespace {

// Decodes UTF-8: the lead byte tells how many continuation bytes follow, and each of those adds
// six bits. For E4 B8 AD, the lead leaves 4, the next byte makes it 0x138, and the last gives
// 0x4E2D.
std::vector<unsigned> codepoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        unsigned cp = extra == 3 ? c & 7 : extra == 2 ? c & 15 : extra == 1 ? c & 31 : c;
        ++i;
        // The bound on i ends a sequence cut off by the end of the string instead of reading past
        // it.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (s[i] & 63);
        }
        out.push_back(cp);
    }
    return out;
}

std::set<unsigned> fontCoverage() {
    std::set<unsigned> ids;
    std::istringstream in(resfiles::read("fonts/gameFont.fnt"));
    std::string line;
    while (std::getline(in, line)) {
        unsigned id;
        // Only glyph lines convert a number; a "chars count=" line stops matching at its "s" and
        // is skipped.
        if (std::sscanf(line.c_str(), "char id=%u", &id) == 1) {
            ids.insert(id);
        }
    }
    return ids;
}

// Returns an empty list when the file or its "names" member is missing; the pool size check in the
// nickname test then fails.
std::vector<std::string> names() {
    rapidjson::Document d;
    std::vector<std::string> out;
    if (!resfiles::readJson("strings/gameData.json", d) || !d.HasMember("names")) {
        return out;
    }
    for (const auto& n : d["names"].GetArray()) {
        out.push_back(n.GetString());
    }
    return out;
}

}  // namespace

TEST(Texts, StringTableHasEveryKeyWithItsPlaceholder) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root;
    ASSERT_TRUE(resfiles::readPlistDict("strings/strings_CN.plist", doc, root));
    auto entries = resfiles::dictEntries(root);
    for (const auto& e : assetgen::manifest()) {
        if (e.kind != assetgen::AssetKind::StringTable) {
            continue;
        }
        for (const std::string& layout : e.expect) {
            // An expectation is either a bare key or key=placeholder. "gold=%d" asks for the key
            // "gold" with "%d" somewhere in its text, while a bare "gold" demands a text without
            // any percent sign.
            std::string key = layout.substr(0, layout.find('='));
            ASSERT_TRUE(entries.count(key)) << "missing key " << key;
            const char* text = entries[key]->GetText();
            // GetText returns null for an element without text, and a std::string must not be
            // built from that.
            ASSERT_NE(text, nullptr) << key;
            std::string value = text;
            if (layout.find('=') != std::string::npos) {
                std::string ph = layout.substr(layout.find('=') + 1);
                EXPECT_NE(value.find(ph), std::string::npos) << key << " lacks " << ph;
            } else {
                EXPECT_EQ(value.find('%'), std::string::npos) << key << " has a stray placeholder";
            }
        }
    }
}

TEST(Texts, FontCoversEveryStringAndName) {
    std::set<unsigned> have = fontCoverage();
    for (unsigned c = 32; c < 127; ++c) {
        EXPECT_TRUE(have.count(c)) << "ASCII " << c;
    }
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root;
    ASSERT_TRUE(resfiles::readPlistDict("strings/strings_CN.plist", doc, root));
    std::vector<std::string> texts = names();
    for (auto& [k, v] : resfiles::dictEntries(root)) {
        if (v->GetText()) {
            texts.push_back(v->GetText());
        }
    }
    for (const std::string& t : texts) {
        for (unsigned cp : codepoints(t)) {
            // Control characters such as line breaks are not drawn, so they need no glyph.
            if (cp >= 32) {
                EXPECT_TRUE(have.count(cp)) << "U+" << std::hex << cp << " in " << t;
            }
        }
    }
}

TEST(Texts, NicknamesAreManyAndPassTheWordFilter) {
    std::string sep = resfiles::read("strings/fenGeFu.txt");
    std::string words = resfiles::read("strings/pingbi.txt");
    // Fatal because searching for an empty separator would match at the same position forever in
    // the loop below.
    ASSERT_FALSE(sep.empty());
    // Keeps the unsigned subtraction on the next line from wrapping around.
    ASSERT_GE(words.size(), sep.size());
    EXPECT_EQ(words.substr(words.size() - sep.size()), sep) << "the list ends with the separator";
    std::vector<std::string> banned;
    // Only text followed by a separator becomes a word, which is why the list has to end with one.
    // With "," as separator, "ab,c," yields just "ab": pieces of a single byte are dropped.
    for (size_t p = 0, q; (q = words.find(sep, p)) != std::string::npos; p = q + sep.size()) {
        if (q - p > 1) {
            banned.push_back(words.substr(p, q - p));
        }
    }
    EXPECT_GE(banned.size(), 5u);
    std::vector<std::string> pool = names();
    EXPECT_GE(pool.size(), 200u);
    std::set<std::string> distinct(pool.begin(), pool.end());
    EXPECT_EQ(distinct.size(), pool.size());
    for (const std::string& n : pool) {
        for (const std::string& w : banned) {
            // Matches anywhere inside the nickname, byte for byte, so a banned word in the middle
            // of a longer name counts as well.
            EXPECT_EQ(n.find(w), std::string::npos) << n << " / " << w;
        }
    }
}
