/*
 * Follows text from the table of font faces, through glyph rendering and the shared atlas, to
 * label layout and drawn pixels. A family name resolves to a font file, FontFreeType renders
 * glyphs from it or from a fallback face, and labels of the same family and size share one
 * FontAtlas. The fixture adds the resource folder to the search paths for the tests that need real
 * faces, while the table test works on text alone. The pixel test needs an offscreen GL context
 * and is skipped without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "OffscreenCanvas.h"
#include "platform/FileUtils.h"
#include "scene/FontAtlas.h"
#include "scene/FontFaces.h"
#include "scene/FontFreeType.h"
#include "scene/Label.h"
#include "scene/Scene.h"

using namespace ax;
using namespace text_test;

namespace {

// Labels draw with the faces shipped in the resource folder, as the game does.
class SystemFontLabelTest : public ::testing::Test {
protected:
    // FileUtils is shared by the whole process, so the search paths are saved before the change
    // and restored in TearDown.
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(ARCSHOT_RES_DIR, true);
    }
    void TearDown() override {
        // Cached atlases would carry their glyphs into later tests, and the atlas test below
        // counts on starting from an empty one.
        FontAtlas::purgeCache();
        FileUtils::getInstance()->setSearchPaths(saved_);
    }
    std::vector<std::string> saved_;
};

// The result is compared as a string with getPrimaryFile, so it must be spelled the way the search
// path and the "fonts" folder are joined there.
std::string shipped(const std::string& file) {
    return (std::filesystem::path(ARCSHOT_RES_DIR) / "fonts" / file).string();
}

TEST(FontFacesTest, TableNamesFamiliesDefaultAndFallbacksInOrder) {
    // Each entry is a family, a tab and a file, and "*" adds a fallback. The "Mono Face" entry has
    // spaces and a carriage return around its file name, which must be trimmed off. Malformed
    // entries are mixed in to show that they don't disturb the good ones.
    FontFaces faces = FontFaces::parse(
        "# comment\n"
        "Arial\tsans.ttf\n"
        "Mono Face\t mono.ttf \r\n"
        "*\tcjk.ttf\n"
        "*\textra.ttf\n"
        "no tab here\n"
        "Bad\t../outside.ttf\n"
        "Worse\t/etc/passwd\n"
        "\tnameless.ttf\n",
        "/res/fonts/");
    EXPECT_EQ(faces.fileFor("Arial"), "/res/fonts/sans.ttf");
    EXPECT_EQ(faces.fileFor("Mono Face"), "/res/fonts/mono.ttf");
    EXPECT_EQ(faces.fileFor("Marker Felt"), "/res/fonts/sans.ttf") << "unlisted: the default";
    EXPECT_EQ(faces.fileFor("Bad"), "/res/fonts/sans.ttf")
        << "a file outside the folder is skipped";
    EXPECT_EQ(faces.fileFor("Worse"), "/res/fonts/sans.ttf");
    EXPECT_EQ(faces.fallbackFiles(),
              (std::vector<std::string>{"/res/fonts/cjk.ttf", "/res/fonts/extra.ttf"}));
    EXPECT_TRUE(FontFaces::parse("", "/x/").empty());
    // An empty table has no default to offer, so the lookup gives an empty string.
    EXPECT_EQ(FontFaces::parse("", "/x/").fileFor("Arial"), "");
}

TEST_F(SystemFontLabelTest, FamiliesDrawWithTheShippedFacesWhateverIsInstalled) {
    // A fontconfig that knows no fonts at all: whatever this machine has installed, text must
    // come from the resource folder (fontconfig reads this before its first use in the process).
    std::filesystem::path conf = std::filesystem::temp_directory_path() / "arcshot-no-fonts.conf";
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the variable points to it.
    std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    struct Case {
        const char* family;
        const char* file;
    };
    // The empty name and the unlisted "Marker Felt" both end at the default face, while the mono
    // family shows that a listed name gets its own file.
    for (Case c :
         {Case{"Arial", "DejaVuSans.ttf"}, Case{"", "DejaVuSans.ttf"},
          Case{"Marker Felt", "DejaVuSans.ttf"}, Case{"DejaVu Sans Mono", "DejaVuSansMono.ttf"}}) {
        std::string error;
        auto font = FontFreeType::create(c.family, 24, error);
        ASSERT_NE(font, nullptr) << c.family << ": " << error;
        EXPECT_EQ(font->getPrimaryFile(), shipped(c.file)) << c.family;
    }
    std::string error;
    auto font = FontFreeType::create("Arial", 24, error);
    ASSERT_NE(font, nullptr) << error;
    // Latin, the name list's and the string table's Chinese, full-width punctuation.
    for (uint32_t cp : {uint32_t('g'), uint32_t(0xE9), uint32_t(0x91D1), uint32_t(0x5E01),
                        uint32_t(0xFF01), uint32_t(0x3002)}) {
        // DejaVu Sans has no Chinese glyphs, so for those code points found is true only if a
        // fallback face supplies them.
        EXPECT_TRUE(font->renderGlyph(cp).found) << std::hex << cp;
    }
    // The variable belongs to the process, so it is removed again for whatever runs later.
    unsetenv("FONTCONFIG_FILE");
}

TEST_F(SystemFontLabelTest, LatinFamilyFallsBackToACjkFaceForChinese) {
    std::string error;
    auto font = FontFreeType::create("Arial", 32, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_GT(font->getLineHeight(), 30);
    EXPECT_GT(font->getAscender(), 0);
    EXPECT_LT(font->getDescender(), 0);
    // A Latin letter, two Chinese characters and the ideographic full stop. The size limits below
    // are loose enough for the small full stop at size 32, yet an empty bitmap fails them.
    for (uint32_t cp : {uint32_t('A'), uint32_t(0x4E2D), uint32_t(0x6587), uint32_t(0x3002)}) {
        FontFreeType::GlyphBitmap g = font->renderGlyph(cp);
        EXPECT_TRUE(g.found) << std::hex << cp;
        EXPECT_GT(g.width, 4) << std::hex << cp;
        EXPECT_GT(g.advance, 8) << std::hex << cp;
    }
    // A private-use code point no installed face has still answers (a box), flagged as missing.
    FontFreeType::GlyphBitmap missing = font->renderGlyph(0xF8FF0);
    EXPECT_FALSE(missing.found);
    // A missing glyph must still advance, or the following letter would be laid on top of it.
    EXPECT_GT(missing.advance, 0);
}

TEST_F(SystemFontLabelTest, SizeWrapAndDimensions) {
    Label* label = Label::createWithSystemFont("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_FLOAT_EQ(one.height, label->getLineHeight());
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setSystemFontSize(48);
    // Twice the font size gives about twice the width; the margin of 4 absorbs rounding in the
    // single letters.
    EXPECT_NEAR(label->getContentSize().width, one.width * 2, 4);

    label->setSystemFontSize(24);
    label->setString("one two three four five six");
    label->setMaxLineWidth(100);
    EXPECT_GE(label->getStringNumLines(), 3);
    EXPECT_LE(label->getContentSize().width, 100);

    label->setDimensions(300, 200);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // Once dimensions are set, the content size is that box and no longer the measured text.
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    Rect last = label->getLetterRect(label->getStringLength() - 1);  // the final 'x'
    EXPECT_NEAR(last.getMaxX(), 300, 4);
    // Letter rectangles have y pointing up, so bottom alignment puts the last line's lower edge
    // near 0, just as right alignment puts the last letter's right edge near 300.
    EXPECT_LT(last.getMinY(), 12);

    EXPECT_EQ(Label::createWithSystemFont("x", "", 24) != nullptr, true);  // default family
}

TEST_F(SystemFontLabelTest, ChineseTextPutsDarkPixelsWhereTheGlyphsAre) {
    OffscreenCanvas canvas;
    std::string why;
    if (!canvas.open(why)) {
        GTEST_SKIP() << "no offscreen GL: " << why;
    }
    Scene* scene = Scene::create();
    Label* label = Label::createWithSystemFont("中文 OK", "Arial", 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B::BLACK);
    // With the anchor at the lower left corner, a letter's canvas position is its rectangle plus
    // the label's position, the 40 and 100 added below.
    label->setAnchorPoint(Vec2());
    label->setPosition(40, 100);
    scene->addChild(label);
    Label* red = Label::createWithSystemFont("中", "Arial", 40);
    red->setTextColor(Color4B(255, 0, 0, 255));
    red->setAnchorPoint(Vec2());
    red->setPosition(300, 100);
    scene->addChild(red);
    canvas.render(scene);

    // Indices count characters, not UTF-8 bytes: 0 and 1 are the Chinese characters, 2 is the
    // space, 3 and 4 are "OK".
    for (size_t i : {size_t(0), size_t(1), size_t(3), size_t(4)}) {
        Rect r = label->getLetterRect(i);
        ASSERT_GT(r.size.width, 0) << i;
        int x0 = 40 + int(r.getMinX()), y0 = 100 + int(r.getMinY());
        int x1 = 40 + int(r.getMaxX()), y1 = 100 + int(r.getMaxY());
        int dark = canvas.countDark(x0, y0, x1, y1);
        // An eighth of the letter's box must be dark: a 24 x 32 box needs more than 96 pixels,
        // which stray edge pixels would not reach.
        EXPECT_GT(dark, (x1 - x0) * (y1 - y0) / 8) << "glyph " << i;
    }
    EXPECT_EQ(label->getLetterRect(2), Rect());  // the space
    // Nothing dark below the text or in the gap between the labels.
    EXPECT_EQ(canvas.countDark(40, 60, 290, 95), 0);
    // The area stops at 295 because countDark also counts pure red, whose luminance of 255 * 3 /
    // 10 = 76 is under 128, and the red label starts at 300.
    EXPECT_EQ(canvas.countDark(270, 100, 295, 150), 0);

    // The red glyph has strongly red pixels and no dark ones.
    Rect r = red->getLetterRect(0);
    int reds = 0;
    for (int y = 100 + int(r.getMinY()); y < 100 + int(r.getMaxY()); ++y) {
        for (int x = 300 + int(r.getMinX()); x < 300 + int(r.getMaxX()); ++x) {
            Color4B c = canvas.at(x, y);
            // The condition adds 1 or 0. Edge pixels blended with the white background have too
            // much green and blue to count.
            reds += c.r > 200 && c.g < 60 && c.b < 60;
        }
    }
    EXPECT_GT(reds, 40);
    // Both labels share the font's atlas page: one draw call for all their glyphs.
    EXPECT_EQ(canvas.renderer()->getDrawCalls(), 1u);
}

TEST_F(SystemFontLabelTest, GlyphsAreRasterisedOnceIntoTheSharedAtlas) {
    std::string error;
    // Family and size match the labels below, so this is the same atlas they fill and its counts
    // show their effect.
    FontAtlas* atlas = FontAtlas::getOrCreate("Arial", 20, error);
    ASSERT_NE(atlas, nullptr) << error;
    Label* a = Label::createWithSystemFont("abcabc", "Arial", 20);
    ASSERT_NE(a, nullptr);
    size_t letters = atlas->getLetterCount();
    // Six characters but three distinct letters, so repeats reuse their entry.
    EXPECT_EQ(letters, 3u);
    Label::createWithSystemFont("cab", "Arial", 20);
    a->setString("bca");
    // "cab" in a second label and "bca" in the first hold the same three letters, so neither adds
    // a glyph.
    EXPECT_EQ(atlas->getLetterCount(), letters);
    EXPECT_EQ(atlas->getPageCount(), 1u);
}

}  // namespace
