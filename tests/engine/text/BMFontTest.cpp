/*
 * Writes a small two-page bitmap font and its page images to a temporary folder, then checks
 * parsing, label layout and drawn pixels against numbers worked out by hand from that font.
 * Loading goes through the cached configuration, either directly or through Label, and a refused
 * file shows as a null result plus the text left in lastError(). The fixture writes the files anew
 * before each test and empties the font and texture caches after it. Parameterised cases reuse the
 * fixture to write one broken font each. The drawing test skips itself where no GL context can be
 * made.
 */
#include <gtest/gtest.h>

#include "OffscreenCanvas.h"
#include "TextFixtures.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "scene/BMFontConfiguration.h"
#include "scene/Label.h"
#include "scene/Scene.h"

using namespace ax;
using namespace text_test;

namespace {

// C sits alone on page 1, so a text such as "AC" needs both textures. The offsets, advance and
// kerning (1, 2, 12, -3) all differ, so a mix-up between them shows in the expected rectangles.
const char* const FIXTURE_FNT =
    R"(info face="Fixture" size=16 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=16 base=13 scaleW=64 scaleH=32 pages=2 packed=0
page id=0 file="fixture_0.png"
page id=1 file="fixture_1.png"
chars count=4
char id=32   x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0 chnl=15
char id=65   x=0  y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=66   x=12 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15
char id=67   x=0  y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=1 chnl=15
kernings count=1
kerning first=65 second=66 amount=-3
)";

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);

class BMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir();
        // The filled boxes match the char rectangles above: A is red at x 0, B is green at x 12,
        // and C is blue on the second image, so a pixel's colour tells which glyph was drawn.
        writePng(dir_ + "/fixture_0.png", 64, 32, {{0, 0, 10, 12, RED}, {12, 0, 10, 12, GREEN}});
        writePng(dir_ + "/fixture_1.png", 32, 32, {{0, 0, 10, 12, BLUE}});
        writeFile(dir_ + "/fixture.fnt", FIXTURE_FNT);
    }
    void TearDown() override {
        // Cached fonts and textures would otherwise outlive the folder they were read from.
        BMFontConfiguration::purgeCache();
        TextureCache::destroyInstance();
        removeTempDir(dir_);
    }
    std::string fnt() const { return dir_ + "/fixture.fnt"; }

    std::string dir_;
};

TEST_F(BMFontTest, ParsesPagesCharsAndKernings) {
    BMFontConfiguration* config = BMFontConfiguration::getOrLoad(fnt());
    ASSERT_NE(config, nullptr) << BMFontConfiguration::lastError();
    EXPECT_EQ(config->getFace(), "Fixture");
    EXPECT_EQ(config->getFontSize(), 16);
    EXPECT_EQ(config->getLineHeight(), 16);
    EXPECT_EQ(config->getBase(), 13);
    ASSERT_EQ(config->getPageFiles().size(), 2u);
    // The page line holds a bare file name; it comes back joined to the folder of the .fnt file.
    EXPECT_EQ(config->getPageFiles()[1], dir_ + "/fixture_1.png");
    EXPECT_EQ(config->getGlyphCount(), 4u);
    const BMFontConfiguration::Glyph* b = config->getGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(12, 0, 10, 12));
    EXPECT_EQ(b->xAdvance, 12);
    EXPECT_EQ(config->getGlyph('C')->page, 1);
    EXPECT_EQ(config->getKerning('A', 'B'), -3);
    // Kerning is ordered: the file declares A then B, so B then A gets 0.
    EXPECT_EQ(config->getKerning('B', 'A'), 0);
    EXPECT_EQ(config->getGlyph('Z'), nullptr);
    // Loaded once, shared afterwards.
    EXPECT_EQ(BMFontConfiguration::getOrLoad(fnt()), config);
}

// Each malformed file must be refused with a message that points at the fault.
struct BadFnt {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A std::string because the Binary case contains zero bytes, which a plain C string would end
    // at.
    std::string text;
    // Only a part of the message, matched with find().
    const char* expectedError;
};

// Derives from the fixture so that fixture_0.png exists, and a case fails for its own fault and
// not for a missing image.
class BMFontMalformedTest : public BMFontTest, public ::testing::WithParamInterface<BadFnt> {};

TEST_P(BMFontMalformedTest, RefusedWithClearError) {
    writeFile(dir_ + "/bad.fnt", GetParam().text);
    EXPECT_EQ(BMFontConfiguration::getOrLoad(dir_ + "/bad.fnt"), nullptr);
    EXPECT_NE(BMFontConfiguration::lastError().find(GetParam().expectedError), std::string::npos)
        << BMFontConfiguration::lastError();
    // The label factory must pass the refusal on as null instead of returning an empty label.
    EXPECT_EQ(Label::createWithBMFont(dir_ + "/bad.fnt", "AB"), nullptr);
}

const std::string COMMON = "common lineHeight=16 base=13 pages=1\n";
const std::string PAGE = "page id=0 file=\"fixture_0.png\"\n";
const std::string CHAR_A =
    "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0\n";

// TruncatedCharLine stops right after "y=", so an empty value counts as not a number. BadNumber's
// width is the digit 1 followed by a capital letter O. HugeNumber does not fit in 64 bits and must
// be refused, not clamped. Binary gives its length of 7 explicitly, because the string would
// otherwise stop at its first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontMalformedTest,
    ::testing::Values(
        BadFnt{"MissingPageFile", COMMON + "page id=0 file=\"nothere.png\"\n" + CHAR_A,
               "page 0 image not found: nothere.png"},
        BadFnt{"CharOnUndeclaredPage",
               COMMON + PAGE + CHAR_A + "char id=66 x=0 y=0 width=1 height=1 xadvance=2 page=1\n",
               "uses page 1, which has no page line"},
        BadFnt{"TruncatedCharLine",
               COMMON + PAGE + "char id=65 x=0 y=", "line 3: 'y' is not a number"},
        BadFnt{"CharMissingWidth", COMMON + PAGE + "char id=65 x=0 y=0\n",
               "line 3: missing 'width'"},
        BadFnt{"BadNumber", COMMON + PAGE + "char id=65 x=0 y=0 width=1O height=12 xadvance=12\n",
               "'width' is not a number: '1O'"},
        BadFnt{
            "HugeNumber",
            COMMON + PAGE + "char id=65 x=99999999999999999999 y=0 width=1 height=1 xadvance=1\n",
            "'x' is not a number"},
        BadFnt{"NegativeSize",
               COMMON + PAGE + "char id=65 x=0 y=0 width=-4 height=12 xadvance=12\n",
               "'width' out of range"},
        BadFnt{"NoCommon", PAGE + CHAR_A, "no 'common' line"},
        BadFnt{"NoChars", COMMON + PAGE, "no characters"},
        BadFnt{"UnterminatedQuote", COMMON + "page id=0 file=\"fixture_0.png\n" + CHAR_A,
               "line 2: unterminated quoted value"},
        BadFnt{"TooManyPages", "common lineHeight=16 pages=100000\n" + PAGE + CHAR_A,
               "'pages' out of range"},
        BadFnt{"Binary", std::string("BMF\x03\x01\x00\x00", 7), "binary .fnt"},
        BadFnt{"Empty", "", "no 'common' line"}),
    [](const ::testing::TestParamInfo<BadFnt>& info) { return std::string(info.param.name); });

TEST_F(BMFontTest, MissingFileIsAnError) {
    EXPECT_EQ(Label::createWithBMFont(dir_ + "/absent.fnt", "A"), nullptr);
    EXPECT_NE(BMFontConfiguration::lastError().find("not found"), std::string::npos);
}

TEST_F(BMFontTest, LayoutAppliesOffsetsKerningAndLines) {
    Label* label = Label::createWithBMFont(fnt(), "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isBMFont());
    // A at pen 0 (+1 offset); B at pen 12 - 3 kerning (+1); width ends at B's advance.
    EXPECT_EQ(label->getLetterRect(0), Rect(1, 2, 10, 12));
    EXPECT_EQ(label->getLetterRect(1), Rect(10, 2, 10, 12));
    // 12 - 3 + 12 = 21, one more than the right edge of B's rectangle at 20.
    EXPECT_EQ(label->getContentSize(), Size(21, 16));

    label->setString("A\nC");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(12, 32));
    // y runs up from the bottom of the block, so A on the upper line sits at 32 - 2 - 12 = 18 and
    // C on the lower one at 16 - 2 - 12 = 2.
    EXPECT_EQ(label->getLetterRect(0), Rect(1, 18, 10, 12));
    // Letter indexes count the line break too, which makes C letter 2.
    EXPECT_EQ(label->getLetterRect(2), Rect(1, 2, 10, 12));
    EXPECT_EQ(label->getLetterRect(1), Rect());  // the line break draws nothing

    // A character the font lacks takes no room and draws nothing.
    label->setString("AZA");
    // The second A starts at pen 12, as if Z were not there, plus its offset of 1. Z still takes
    // index 1.
    EXPECT_EQ(label->getLetterRect(2), Rect(13, 2, 10, 12));
}

TEST_F(BMFontTest, WrapsAtMaxLineWidthAndScales) {
    // "AB" is 21 wide and a space 6, so two words end at 21 + 6 + 21 = 48, while a third would end
    // at 75.
    Label* label = Label::createWithBMFont(fnt(), "AB AB AB", TextHAlignment::LEFT, 50);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringNumLines(), 2);  // "AB AB " fits in 50, the third word wraps
    // Letter 6 is the A of the third word, now first on the lower line.
    EXPECT_EQ(label->getLetterRect(6).origin, Vec2(1, 2));

    // A width of 0 turns wrapping off, so the text returns to one line.
    label->setMaxLineWidth(0);
    // Twice the font's own size of 16, so every measure doubles: offsets become 2 and 4, the glyph
    // 20 x 24, and its bottom 32 - 4 - 24 = 4.
    label->setBMFontSize(32);
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 32);
    EXPECT_EQ(label->getLetterRect(0), Rect(2, 4, 20, 24));
}

TEST_F(BMFontTest, AlignsInsideDimensions) {
    Label* label = Label::createWithBMFont(fnt(), "A\nAB");
    ASSERT_NE(label, nullptr);
    label->setDimensions(100, 60);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(100, 60));
    // Line widths 12 and 21 against 100; two lines of 16 sit on the bottom edge.
    EXPECT_EQ(label->getLetterRect(0), Rect(89, 18, 10, 12));
    // Each line is shifted by its own width: A lands at 100 - 12 + 1 = 89, and "AB" starts at 79,
    // which puts its B at 79 + 9 + 1 = 89 too.
    EXPECT_EQ(label->getLetterRect(3), Rect(89, 2, 10, 12));
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    // x is (100 - 12) / 2 + 1 = 45. The 32 high block leaves 28 of the 60 free, so it rises by 14
    // and the upper line's 18 becomes 32.
    EXPECT_EQ(label->getLetterRect(0).origin, Vec2(45, 32));
}

TEST_F(BMFontTest, DrawsGlyphsFromEveryPageWithNodeColourAndOpacity) {
    OffscreenCanvas canvas;
    std::string why;
    if (!canvas.open(why)) {
        GTEST_SKIP() << "no offscreen GL: " << why;
    }
    Scene* scene = Scene::create();
    Label* label = Label::createWithBMFont(fnt(), "AC");
    ASSERT_NE(label, nullptr);
    // With a zero anchor the label's bottom-left corner is at its position, so letter rectangles
    // can be added to (100, 100).
    label->setAnchorPoint(Vec2());
    label->setPosition(100, 100);
    scene->addChild(label);
    canvas.render(scene);
    // A (page 0) at local (1..11, 2..14), C (page 1) at (13..23, 2..14).
    EXPECT_EQ(canvas.at(106, 108), RED);
    EXPECT_EQ(canvas.at(118, 108), BLUE);
    EXPECT_EQ(canvas.at(106, 98), Color4B::WHITE);

    label->setScale(2);
    canvas.render(scene);
    // Scaling keeps the corner at (100, 100) fixed, so the local points (6, 8) and (18, 8) read
    // before move to (12, 16) and (36, 16).
    EXPECT_EQ(canvas.at(100 + 12, 100 + 16), RED);
    EXPECT_EQ(canvas.at(100 + 36, 100 + 16), BLUE);

    label->setColor(Color3B(0, 255, 255));  // cyan tint removes red entirely
    canvas.render(scene);
    EXPECT_EQ(canvas.at(100 + 12, 100 + 16), Color4B::BLACK);
    label->setOpacity(0);
    canvas.render(scene);
    EXPECT_EQ(canvas.at(100 + 12, 100 + 16), Color4B::WHITE);
}

}  // namespace
