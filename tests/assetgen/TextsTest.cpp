// The string table, the nickname pool, the word filter and the bitmap font agree with each other.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "ResFiles.h"

namespace {

// Decodes UTF-8 without validating it: the lead byte gives the number of continuation bytes, and
// each of those adds six bits. For E4 B8 AD, extra is 2 and cp goes 4, 0x138, 0x4E2D. A sequence
// cut off by the end of the string still yields its partial value.
std::vector<unsigned> codepoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        unsigned cp = extra == 3 ? c & 7 : extra == 2 ? c & 15 : extra == 1 ? c & 31 : c;
        ++i;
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
        // Picks out the glyph lines of a text-format font description; a "chars count=" line does
        // not match, since an "s" stands where "id" is expected.
        if (std::sscanf(line.c_str(), "char id=%u", &id) == 1) {
            ids.insert(id);
        }
    }
    return ids;
}

std::vector<std::string> names() {
    rapidjson::Document d;
    std::vector<std::string> out;
    // An unreadable file gives an empty pool rather than a failure here; the size checks in the
    // tests catch it.
    if (!resfiles::readJson("strings/gameData.json", d) || !d.HasMember("names")) {
        return out;
    }
    for (const auto& n : d["names"].GetArray()) {
        out.push_back(n.GetString());
    }
    return out;
}

// Every text the game shows from its files: the string table and the nickname pool.
std::vector<std::string> shownTexts() {
    std::vector<std::string> texts = names();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root;
    // A table that cannot be read is skipped without a word, leaving the nicknames alone; the
    // string table test is the one that asserts it loads.
    if (resfiles::readPlistDict("strings/strings_CN.plist", doc, root)) {
        for (auto& [k, v] : resfiles::dictEntries(root)) {
            if (v->GetText()) {
                texts.push_back(v->GetText());
            }
        }
    }
    return texts;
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
        // An expectation is either "key=placeholder" or a bare key. "abc=%d" requires "%d"
        // somewhere in the text of abc, while plain "abc" forbids any percent sign in it.
        for (const std::string& layout : e.expect) {
            std::string key = layout.substr(0, layout.find('='));
            // Has to come before entries[key], which would insert a null element for a missing key
            // and then dereference it.
            ASSERT_TRUE(entries.count(key)) << "missing key " << key;
            const char* text = entries[key]->GetText();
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
    std::vector<std::string> texts = shownTexts();
    // Keeps the loop below from passing merely because few or no texts were loaded.
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& t : texts) {
        for (unsigned cp : codepoints(t)) {
            if (cp >= 32) {
                EXPECT_TRUE(have.count(cp)) << "U+" << std::hex << cp << " in " << t;
            }
        }
    }
}

// Labels draw with the shipped faces, one per family plus the fallbacks: together they carry
// every character of every text, and each stays small enough for a browser download.
TEST(Texts, ShippedFacesCarryEveryStringAndName) {
    std::istringstream table(resfiles::read("fonts/faces.txt"));
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    std::vector<FT_Face> faces;
    std::string line;
    bool hasArial = false;
    while (std::getline(table, line)) {
        size_t tab = line.find('\t');
        // A face line is a family name, a tab and a file name; blank lines, "#" lines and lines
        // without a tab are passed over.
        if (line.empty() || line[0] == '#' || tab == std::string::npos) {
            continue;
        }
        hasArial = hasArial || line.substr(0, tab) == "Arial";
        std::string file = resfiles::path("fonts/" + line.substr(tab + 1));
        // 2u << 20 is 2,097,152 bytes, and a file must stay below that.
        EXPECT_LT(std::filesystem::file_size(file), 2u << 20) << file;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0) << file;
        faces.push_back(face);
    }
    EXPECT_TRUE(hasArial) << "the family every label asks for";
    ASSERT_GE(faces.size(), 2u);
    for (const std::string& t : shownTexts()) {
        for (unsigned cp : codepoints(t)) {
            // Control characters such as line breaks need no glyph. For the rest one face is
            // enough, since glyph index 0 is FreeType's answer for a character the face lacks.
            bool found = cp < 32;
            for (FT_Face f : faces) {
                found = found || FT_Get_Char_Index(f, cp) != 0;
            }
            EXPECT_TRUE(found) << "U+" << std::hex << cp << " in " << t;
        }
    }
    // Faces go before the library that owns them.
    for (FT_Face f : faces) {
        FT_Done_Face(f);
    }
    FT_Done_FreeType(lib);
}

TEST(Texts, NicknamesAreManyAndPassTheWordFilter) {
    std::string sep = resfiles::read("strings/fenGeFu.txt");
    std::string words = resfiles::read("strings/pingbi.txt");
    // An empty separator would match at the same position for ever in the loop below, and the size
    // check after it keeps the subtraction from wrapping.
    ASSERT_FALSE(sep.empty());
    ASSERT_GE(words.size(), sep.size());
    EXPECT_EQ(words.substr(words.size() - sep.size()), sep) << "the list ends with the separator";
    std::vector<std::string> banned;
    // Collects the text before each separator, so the last word counts only because the list ends
    // with one. With "##" between words, "ab##cd##" gives "ab" from 0 to 2 and "cd" from 4 to 6.
    // Pieces of zero or one byte are dropped; an empty one would be found in every nickname.
    for (size_t p = 0, q; (q = words.find(sep, p)) != std::string::npos; p = q + sep.size()) {
        if (q - p > 1) {
            banned.push_back(words.substr(p, q - p));
        }
    }
    EXPECT_GE(banned.size(), 5u);
    std::vector<std::string> pool = names();
    EXPECT_GE(pool.size(), 200u);
    // A set drops repeats, so equal sizes mean that no nickname occurs twice.
    std::set<std::string> distinct(pool.begin(), pool.end());
    EXPECT_EQ(distinct.size(), pool.size());
    for (const std::string& n : pool) {
        for (const std::string& w : banned) {
            EXPECT_EQ(n.find(w), std::string::npos) << n << " / " << w;
        }
    }
}
