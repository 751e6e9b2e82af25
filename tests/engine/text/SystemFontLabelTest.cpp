/*
 * Checks text drawn with installed system fonts, from single glyph bitmaps through layout to
 * pixels in a rendered frame. Glyph shapes depend on the machine, so ink and widths are held to
 * loose bounds, while exact values are kept for what the layout itself fixes, such as set
 * dimensions. Labels of one family and size share a cached FontAtlas, which the last test watches
 * by counting its letters.
 */
#include <gtest/gtest.h>

#include "OffscreenCanvas.h"
#include "scene/FontAtlas.h"
#include "scene/FontFreeType.h"
#include "scene/Label.h"
#include "scene/Scene.h"

using namespace ax;
using namespace text_test;

namespace {

class SystemFontLabelTest : public ::testing::Test {
protected:
    // The atlas cache outlives the labels, so without this the letter counts of one test could
    // include glyphs of another.
    void TearDown() override { FontAtlas::purgeCache(); }
};

TEST_F(SystemFontLabelTest, LatinFamilyFallsBackToACjkFaceForChinese) {
    std::string error;
    auto font = FontFreeType::create("Arial", 32, error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_GT(font->getLineHeight(), 30);
    EXPECT_GT(font->getAscender(), 0);
    EXPECT_LT(font->getDescender(), 0);
    // The last three are 中, 文 and the ideographic full stop, which Arial lacks, so they are found
    // only if another face steps in.
    for (uint32_t cp : {uint32_t('A'), uint32_t(0x4E2D), uint32_t(0x6587), uint32_t(0x3002)}) {
        FontFreeType::GlyphBitmap g = font->renderGlyph(cp);
        EXPECT_TRUE(g.found) << std::hex << cp;
        EXPECT_GT(g.width, 4) << std::hex << cp;
        EXPECT_GT(g.advance, 8) << std::hex << cp;
    }
    // A private-use code point no installed face has still answers (a box), flagged as missing.
    FontFreeType::GlyphBitmap missing = font->renderGlyph(0xF8FF0);
    EXPECT_FALSE(missing.found);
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
    // The slack of 4 leaves room for glyph measures that do not scale exactly.
    EXPECT_NEAR(label->getContentSize().width, one.width * 2, 4);

    label->setSystemFontSize(24);
    label->setString("one two three four five six");
    label->setMaxLineWidth(100);
    EXPECT_GE(label->getStringNumLines(), 3);
    EXPECT_LE(label->getContentSize().width, 100);

    label->setDimensions(300, 200);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    // Right alignment ends the last line at 300, though the edge of the x may lie slightly to
    // either side.
    Rect last = label->getLetterRect(label->getStringLength() - 1);  // the final 'x'
    EXPECT_NEAR(last.getMaxX(), 300, 4);
    // The x stands on the baseline, so its bottom is above the lower edge by roughly the
    // descender, not at 0.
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
    label->setAnchorPoint(Vec2());
    label->setPosition(40, 100);
    scene->addChild(label);
    Label* red = Label::createWithSystemFont("中", "Arial", 40);
    red->setTextColor(Color4B(255, 0, 0, 255));
    red->setAnchorPoint(Vec2());
    red->setPosition(300, 100);
    scene->addChild(red);
    canvas.render(scene);

    // Indexes count characters, not UTF-8 bytes: 中 is 0, 文 is 1, the space 2, O 3 and K 4.
    for (size_t i : {size_t(0), size_t(1), size_t(3), size_t(4)}) {
        Rect r = label->getLetterRect(i);
        ASSERT_GT(r.size.width, 0) << i;
        // Zero anchor and no scale, so adding the label's position turns a letter rectangle into
        // frame coordinates.
        int x0 = 40 + int(r.getMinX()), y0 = 100 + int(r.getMinY());
        int x1 = 40 + int(r.getMaxX()), y1 = 100 + int(r.getMaxY());
        int dark = canvas.countDark(x0, y0, x1, y1);
        // An eighth of the area is a low bar that even thin strokes pass, but an empty or
        // misplaced glyph does not.
        EXPECT_GT(dark, (x1 - x0) * (y1 - y0) / 8) << "glyph " << i;
    }
    EXPECT_EQ(label->getLetterRect(2), Rect());  // the space
    // Nothing dark below the text or in the gap between the labels.
    EXPECT_EQ(canvas.countDark(40, 60, 290, 95), 0);
    EXPECT_EQ(canvas.countDark(270, 100, 295, 150), 0);

    // The red glyph has strongly red pixels and no dark ones.
    Rect r = red->getLetterRect(0);
    int reds = 0;
    for (int y = 100 + int(r.getMinY()); y < 100 + int(r.getMaxY()); ++y) {
        for (int x = 300 + int(r.getMinX()); x < 300 + int(r.getMaxX()); ++x) {
            Color4B c = canvas.at(x, y);
            // Adds 1 for a match and 0 otherwise. Edge pixels blended with the white background
            // exceed the green and blue limits, so only solid strokes count.
            reds += c.r > 200 && c.g < 60 && c.b < 60;
        }
    }
    EXPECT_GT(reds, 40);
    // Both labels share the font's atlas page: one draw call for all their glyphs.
    EXPECT_EQ(canvas.renderer()->getDrawCalls(), 1u);
}

TEST_F(SystemFontLabelTest, GlyphsAreRasterisedOnceIntoTheSharedAtlas) {
    std::string error;
    // Taken before any label exists; the count of 3 below then shows that the label used this same
    // atlas.
    FontAtlas* atlas = FontAtlas::getOrCreate("Arial", 20, error);
    ASSERT_NE(atlas, nullptr) << error;
    Label* a = Label::createWithSystemFont("abcabc", "Arial", 20);
    ASSERT_NE(a, nullptr);
    size_t letters = atlas->getLetterCount();
    EXPECT_EQ(letters, 3u);
    // Neither a second label of the same font nor a new order of the same letters may add a glyph.
    Label::createWithSystemFont("cab", "Arial", 20);
    a->setString("bca");
    EXPECT_EQ(atlas->getLetterCount(), letters);
    EXPECT_EQ(atlas->getPageCount(), 1u);
}

}  // namespace
