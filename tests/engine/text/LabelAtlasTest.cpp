/*
 * Builds an image map of ten grey digits and checks that LabelAtlas takes the right cell for each
 * character by reading the greys back from a rendered frame. One pixel per cell is enough, since
 * each digit has its own shade. The refusal checks need no GL context.
 */
#include <gtest/gtest.h>

#include "OffscreenCanvas.h"
#include "TextFixtures.h"
#include "renderer/TextureCache.h"
#include "scene/LabelAtlas.h"
#include "scene/Scene.h"

using namespace ax;
using namespace text_test;

namespace {

// Digits '0'..'9' as 8x10 cells, five per row; each digit is a flat grey of 20 * digit.
class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir();
        ax::Image image;
        image.initWithSize(40, 20, Color4B::TRANSPARENT);
        for (int d = 0; d < 10; ++d) {
            auto v = uint8_t(20 * d);
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // Digit 7 goes to column 7 % 5 = 2 and row 7 / 5 = 1, so its cell starts at
                    // (16, 10).
                    image.setPixel(d % 5 * 8 + x, d / 5 * 10 + y, Color4B(v, v, v, 255));
                }
            }
        }
        image.saveToFile(dir_ + "/digits.png");
    }
    void TearDown() override {
        TextureCache::destroyInstance();
        removeTempDir(dir_);
    }
    std::string dir_;
};

TEST_F(LabelAtlasTest, CellsComeFromTheMapInCharacterOrder) {
    OffscreenCanvas canvas;
    std::string why;
    if (!canvas.open(why)) {
        GTEST_SKIP() << "no offscreen GL: " << why;
    }
    LabelAtlas* label = LabelAtlas::create("3a7\n9", dir_ + "/digits.png", 8, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getQuadCount(), 3u);  // 'a' is outside the map but keeps its cell
    // The longer line has three cells of 8, and there are two lines of 10.
    EXPECT_EQ(label->getContentSize(), Size(24, 20));
    Scene* scene = Scene::create();
    label->setPosition(50, 50);
    // Doubled cells are 16 x 20, so the pixels read below are cell centres: x 8, 24 and 40, with y
    // 10 on the lower row and 30 on the upper.
    label->setScale(2);
    scene->addChild(label);
    canvas.render(scene);
    // Row 1 (top): '3' in cell 0, nothing in cell 1, '7' in cell 2; row 2: '9'.
    EXPECT_EQ(canvas.at(50 + 8, 50 + 30).r, 60);
    EXPECT_EQ(canvas.at(50 + 24, 50 + 30), Color4B::WHITE);
    EXPECT_EQ(canvas.at(50 + 40, 50 + 30).r, 140);
    EXPECT_EQ(canvas.at(50 + 8, 50 + 10).r, 180);

    label->setString("0");
    EXPECT_EQ(label->getContentSize(), Size(8, 10));
}

TEST_F(LabelAtlasTest, RefusesMissingMapsAndBadCellSizes) {
    EXPECT_EQ(LabelAtlas::create("1", dir_ + "/nothere.png", 8, 10, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", dir_ + "/digits.png", 0, 10, '0'), nullptr);
    // 80 is wider than the whole 40 pixel map, so not even one column fits.
    EXPECT_EQ(LabelAtlas::create("1", dir_ + "/digits.png", 80, 10, '0'), nullptr);
}

}  // namespace
