/*
 * Checks the display helpers in two groups: pure functions for geometry, text, time and role
 * names, which need no resources, and helpers that build nodes from pictures. The second group
 * uses a fixture that writes blank white pictures of chosen sizes to a scratch folder and puts
 * that folder on the search path. The expected sizes, positions and scales follow from those
 * picture sizes, so a change to one means recomputing the other.
 */
#include "game/display/GameCommonUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "actions/Animate.h"
#include "actions/Animation.h"
#include "platform/FileUtils.h"
#include "renderer/Image.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/LabelAtlas.h"
#include "ui/Button.h"

namespace {

using ax::Vec2;

// Pictures the display helpers load, written into a scratch resource folder.
class GameCommonUtilsDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ax::Director::getInstance()->reset();
        // One folder per test and process: CTest runs the tests of this suite in parallel.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("arcshot_common_utils_test-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir_ / "gameUI");
        std::filesystem::create_directories(dir_ / "libao");
        std::filesystem::create_directories(dir_ / "fx");
        // The width is 19 glyph cells of 31 pixels; the numeral tests below rely on the 31 by 42
        // cell.
        write("gameUI/ziti_shuzi.png", 31 * 19, 42);
        // Ten cells of 70 by 91, used for the gift amounts.
        write("libao/xinzeng_ziti_shuzi.png", 70 * 10, 91);
        write("libao/xinzeng_ziti_huode.png", 120, 60);
        write("libao/xinzeng_ziti_jinbi.png", 90, 60);
        write("gameUI/bisha_zhezhao.png", 64, 32);
        // Writes frames 0, 2, 4 and 6 only, so the animation test meets both present and missing
        // files.
        for (int i = 0; i < 8; i += 2) {  // the odd frames are missing
            write("fx/blast_" + std::to_string(i) + ".png", 16, 16);
        }
        // Saved before the scratch folder is added, so that TearDown can put back exactly the
        // earlier list.
        saved_ = ax::FileUtils::getInstance()->getSearchPaths();
        ax::FileUtils::getInstance()->addSearchPath(dir_.string(), true);
    }
    void TearDown() override {
        // The paths, the director and the texture cache outlive a single test. They are put back
        // here so that the next test in the process neither searches a deleted folder nor finds a
        // picture cached from it.
        ax::FileUtils::getInstance()->setSearchPaths(saved_);
        ax::Director::getInstance()->reset();
        ax::TextureCache::destroyInstance();
        std::filesystem::remove_all(dir_);
    }
    // Needs the target subfolder to exist already. A failed ASSERT leaves only this helper, not
    // SetUp, but the test is still marked as failed.
    void write(const std::string& name, int w, int h) {
        ax::Image image;
        ASSERT_TRUE(image.initWithSize(w, h, ax::Color4B(255, 255, 255, 255)));
        ASSERT_TRUE(image.saveToFile((dir_ / name).string()));
    }

    std::filesystem::path dir_;
    std::vector<std::string> saved_;
};

}  // namespace

TEST(GameCommonUtils, Geometry) {
    EXPECT_FLOAT_EQ(GameCommonUtils::getPointToLineDistance({0, 1}, {0, 0}, {1, 0}), 1);
    // The point lies beyond the end of the segment, yet the distance is 0: the line is taken as
    // endless.
    EXPECT_FLOAT_EQ(GameCommonUtils::getPointToLineDistance({5, 0}, {0, 0}, {1, 0}), 0);
    EXPECT_FLOAT_EQ(GameCommonUtils::getPointToLineDistance({2, 2}, {0, 0}, {4, 4}), 0);
    // The line is x = y, so the distance of (0, 2) is |0 - 2| / sqrt(2), which is sqrt(2).
    EXPECT_NEAR(GameCommonUtils::getPointToLineDistance({0, 2}, {0, 0}, {2, 2}), std::sqrt(2.f),
                1e-5);
    // The sign tells the side: a, b and p counter-clockwise give a negative product.
    EXPECT_FLOAT_EQ(GameCommonUtils::pointMultpli({0, 0}, {1, 0}, {0, 1}), -1);
    EXPECT_FLOAT_EQ(GameCommonUtils::pointMultpli({0, 0}, {0, 1}, {1, 0}), 1);
    // A 3-4-5 triangle: the differences are 3 and 4.
    EXPECT_FLOAT_EQ(GameCommonUtils::pointDistance({1, 1}, {4, 5}), 5);
    // A slanted line x = y through (0, 0) and (10, 10).
    EXPECT_TRUE(GameCommonUtils::leftOfLine({2, 5}, {0, 0}, {10, 10}));
    // At height 5 the line is at x = 5, so x = 2 is left of it and x = 8 is not.
    EXPECT_FALSE(GameCommonUtils::leftOfLine({8, 5}, {0, 0}, {10, 10}));
    EXPECT_FALSE(GameCommonUtils::leftOfLine({5, 5}, {0, 0}, {10, 10}));  // on it: not left
    // Swapping the end points keeps the answer: left means smaller x, not the side seen when
    // walking from the first point to the second.
    EXPECT_TRUE(GameCommonUtils::leftOfLine({2, 5}, {10, 10}, {0, 0}));
}

TEST(GameCommonUtils, NumbersStringsAndTime) {
    EXPECT_EQ(GameCommonUtils::getNumToString(-25), "-25");
    EXPECT_EQ(GameCommonUtils::getNumToString(0), "0");
    // Two decimals, padded with zeros where needed, as -0.50 shows.
    EXPECT_EQ(GameCommonUtils::getFloatNumToString(3.14159f), "3.14");
    EXPECT_EQ(GameCommonUtils::getFloatNumToString(-0.5f), "-0.50");
    EXPECT_TRUE(GameCommonUtils::getIsSameStringInArr({"a", "bb", ""}, "bb"));
    EXPECT_TRUE(GameCommonUtils::getIsSameStringInArr({"a", "bb", ""}, ""));
    // Only a whole string matches; "b" is merely a part of "bb".
    EXPECT_FALSE(GameCommonUtils::getIsSameStringInArr({"a", "bb"}, "b"));
    EXPECT_FALSE(GameCommonUtils::getIsSameStringInArr({}, "a"));

    // In std::tm the year counts from 1900 and the month from 0, so tm_mon 2 is March and must
    // print as 3. The parts are not padded: minute 5 gives "5", not "05".
    std::tm t{};
    t.tm_year = 2016 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 30;
    EXPECT_EQ(GameCommonUtils::getTimeString(t), "2016-3-5-9-5-30");
    std::tm now = GameCommonUtils::getCurrenDate();
    EXPECT_GE(now.tm_year + 1900, 2024);
    EXPECT_EQ(GameCommonUtils::getCurrentTimeString().substr(0, 4),
              std::to_string(now.tm_year + 1900));
}

TEST(GameCommonUtils, AvatarsAndRoleSkeletons) {
    // 0 and 8 lie just outside the accepted range of 1 to 7 and give an empty path.
    EXPECT_EQ(GameCommonUtils::getPlayerTouXiang(0), "");
    EXPECT_EQ(GameCommonUtils::getPlayerTouXiang(8), "");
    EXPECT_EQ(GameCommonUtils::getPlayerTouXiang(1), "gameUI/touxiang_1.png");
    EXPECT_EQ(GameCommonUtils::getPlayerTouXiang(7), "gameUI/touxiang_7.png");

    struct Case {
        int type;
        int index;
        const char* bones;
        const char* skeleton;
    };
    const Case cases[] = {
        {0, 1, "juese", "player/juese_ske.json"},
        {1, 2, "juese", "player/juese_ske.json"},
        {2, 4, "juese", "player/juese_ske.json"},
        {3, 5, "juese", "player/juese_ske.json"},
        {4, 0, "enemy1", "player/moster_l_stand_001_ske.json"},
        {5, 3, "juese", "player/juese_ske.json"},
        {6, 6, "juese", "player/juese_ske.json"},
        {9, 0, "juese", "player/juese_ske.json"},
        {-1, 0, "juese", "player/juese_ske.json"},
    };
    // The values 9 and -1 check the fallback: index 0 with the same bones and skeleton as the
    // other player roles. Only type 4 has a skeleton of its own.
    for (const Case& c : cases) {
        auto type = static_cast<PlayerType>(c.type);
        EXPECT_EQ(GameCommonUtils::getPlayerArmatureIndex(type), c.index) << c.type;
        EXPECT_EQ(GameCommonUtils::getPlayerBonesName(type), c.bones) << c.type;
        EXPECT_EQ(GameCommonUtils::getPlayerArmatureName(type), c.skeleton) << c.type;
    }
    EXPECT_EQ(GameCommonUtils::getPlayerArmatureTextureName(Role2), "player/juese_tex.json");
    EXPECT_EQ(GameCommonUtils::getPlayerArmatureTextureName(Monster),
              "player/moster_l_stand_001_tex.json");
}

TEST_F(GameCommonUtilsDisplay, NumeralFontsShareOneGlyphImage) {
    ax::LabelAtlas* damage = GameCommonUtils::getNumTxetAtlax("-25");
    ax::LabelAtlas* counter = GameCommonUtils::getNumTxetAtlax("120/360");
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(counter, nullptr);
    // One quad per character, with the minus sign and the slash counted too: 3 for "-25" and 7 for
    // "120/360".
    EXPECT_EQ(damage->getQuadCount(), 3u);
    EXPECT_EQ(counter->getQuadCount(), 7u);
    // Equal pointers show that both labels draw from one texture instead of loading the picture
    // twice.
    EXPECT_EQ(damage->getTexture(), counter->getTexture());
    EXPECT_EQ(damage->getContentSize(), ax::Size(3 * 31, 42));

    ax::LabelAtlas* gift = GameCommonUtils::getLiBaoNumTxetAtlax("1500");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getQuadCount(), 4u);
    EXPECT_EQ(gift->getContentSize(), ax::Size(4 * 70, 91));
}

TEST_F(GameCommonUtilsDisplay, GiftRewardLineFlanksTheAmount) {
    ax::Node* line = GameCommonUtils::getLiBaoHuoDeJinBiString(200);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->getChildrenCount(), 2u);
    ax::Node* obtained = line->getChildren().at(0);
    ax::Node* gold = line->getChildren().at(1);
    // Pictures are placed by their centres: half of the 120 pixel width plus a gap of 5 puts this
    // one at x = -65, left of the number's origin. The y value is half the glyph height, 45.5.
    EXPECT_EQ(obtained->getPosition(), Vec2(-120 / 2 - 5, 91 / 2.0f));
    // "200" has three digits of 70 pixels, so the number ends at 210. Half a picture and the gap
    // follow: 210 + 60 + 5 = 275.
    EXPECT_EQ(gold->getPosition(), Vec2(3 * 70 + 120 / 2 + 5, 91 / 2.0f));
}

TEST_F(GameCommonUtilsDisplay, FullScreenButtonCoversTheVisibleArea) {
    int touches = 0;
    ax::ui::Button* button = GameCommonUtils::getFullScreenButton(
        [&](ax::Ref*, ax::ui::Widget::TouchEventType) { ++touches; });
    ASSERT_NE(button, nullptr);
    // The 64 by 32 mask is stretched by 30 and 33.75 to fill 1920 by 1080, so the two scales
    // differ.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1920.0f / 64);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1080.0f / 32);
    EXPECT_EQ(button->getPosition(), Vec2(960, 540));
    EXPECT_EQ(button->getOpacity(), 125);
    ax::Rect box = button->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 0.01);
    EXPECT_NEAR(box.getMaxY(), 1080, 0.01);
    // The touch handler is optional.
    EXPECT_NE(GameCommonUtils::getFullScreenButton(), nullptr);
}

TEST_F(GameCommonUtilsDisplay, FrameAnimationHasAFramePerNumberEvenForMissingFiles) {
    auto* action = dynamic_cast<ax::Animate*>(
        GameCommonUtils::getAnimationByImage("fx/blast_%d.png", 0, 7, 0.05f, 2));
    ASSERT_NE(action, nullptr);
    // Both ends of the range count, so 0 to 7 gives 8 frames although only 4 files exist. Skipping
    // the missing ones would shorten the animation.
    EXPECT_EQ(action->getAnimation()->getFrames().size(), 8u);
    EXPECT_FLOAT_EQ(action->getAnimation()->getDelayPerUnit(), 0.05f);
    EXPECT_EQ(action->getAnimation()->getLoops(), 2u);
    // 8 frames of 0.05 seconds, played twice, last 0.8 seconds.
    EXPECT_NEAR(action->getDuration(), 8 * 0.05f * 2, 1e-4);
}

TEST_F(GameCommonUtilsDisplay, RemovingGiftTexturesLeavesOthersCached) {
    auto* cache = ax::TextureCache::getInstance();
    // Two gift pictures and one shared numeral picture are cached, so the checks below can tell a
    // selective removal from a full clearing of the cache.
    cache->addImage("libao/xinzeng_ziti_huode.png");
    cache->addImage("libao/xinzeng_ziti_shuzi.png");
    cache->addImage("gameUI/ziti_shuzi.png");
    GameCommonUtils::removeLiBaoTextures();
    EXPECT_EQ(cache->getTextureForKey("libao/xinzeng_ziti_huode.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("libao/xinzeng_ziti_shuzi.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("gameUI/ziti_shuzi.png"), nullptr);
    EXPECT_EQ(GameCommonUtils::getLiBaoTextureNames().size(), 24u);
}
