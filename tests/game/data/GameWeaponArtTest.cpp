/*
 * Checks the weapon art from three sides: the picture held in a figure's "weapon" slot, the icon
 * and name picture files, and the description label's text and font. Ten weapons come from the
 * game object's own list; the monster weapon is not in that list and has to be made through the
 * catalogue. weaponSlotDisplay reads the slot as data, while drawAlone and countDiffering look at
 * the pixels a figure leaves on an offscreen canvas. That last test is skipped where no offscreen
 * GL can be opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../engine/text/OffscreenCanvas.h"
#include "../data/GameArtFixture.h"
#include "game/data/LocalizedStrings.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace {

using GameWeaponArtTest = GameArtTest;

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For C3
// A9, extra is 1, the lead leaves 3, and 3 << 6 | 0x29 gives 0xE9. Nothing is validated: a stray
// continuation byte comes out as a character of its own.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three following bytes. A plain ASCII byte is kept whole.
        char32_t cp = extra ? c & (0x3F >> extra) : c;
        // The second condition stops at the end of the text when a sequence is cut off; the outer
        // loop then ends too, since i moves past the size.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Null means either that the node is no armature display (a null node included) or that the slot
// is missing or empty, so callers assert on the result before reading its data.
const ax::Slot::Display* weaponSlotDisplay(ax::Node* node) {
    auto* display = dynamic_cast<ax::ArmatureDisplay*>(node);
    if (!display) {
        return nullptr;
    }
    ax::Slot* slot = display->getArmature()->getSlot("weapon");
    return slot ? slot->getCurrentDisplay() : nullptr;
}

TEST_F(GameWeaponArtTest, EveryWeaponFigureHoldsThatWeaponInItsSlot) {
    GlobalParameter* gp = game();
    ASSERT_EQ(gp->getWeapons().size(), 10u);
    // Checked after all ten are built: one weapon's replacement must not leak into another's.
    for (GameWeapon* weapon : gp->getWeapons()) {
        std::string picture = weapon->getWeaponArmaturePictureName();
        // Each weapon offers three figures, and all of them must pass the same checks, since each
        // carries its own armature and slot.
        for (ax::Node* node :
             {weapon->getWeaponArmatureDisplay(), weapon->getWeaponArmatureDisplayAtMianStart(),
              weapon->buildWeaponMoveAni()}) {
            ax::ArmatureDisplay* display = asArmature(node);
            ASSERT_NE(display, nullptr) << picture;
            EXPECT_EQ(display->getArmature()->getName(), "weaponALL");
            EXPECT_EQ(display->getAnimation()->getLastAnimationName(), "weapon");
            EXPECT_TRUE(display->getAnimation()->isPlaying());
            EXPECT_FLOAT_EQ(display->getScale(), 1.4f);
            // Playing is not enough: an armature moves only if something advances it, so it must
            // also be registered with the world clock.
            EXPECT_TRUE(ax::WorldClock::getInstance()->contains(display->getArmature()));
            const ax::Slot::Display* held = weaponSlotDisplay(display);
            ASSERT_NE(held, nullptr) << picture;
            // The display's name and its texture are compared separately, because a replacement
            // could change the one and leave the old picture in the other.
            EXPECT_EQ(held->data.name, picture);
            ASSERT_NE(held->texture, nullptr) << picture;
            EXPECT_EQ(held->texture->name, picture);
        }
        // The two figures must be separate nodes, as a node can hang under only one parent at a
        // time.
        EXPECT_NE(weapon->getWeaponArmatureDisplay(),
                  weapon->getWeaponArmatureDisplayAtMianStart());
    }
}

TEST_F(GameWeaponArtTest, TheWeaponStaysInTheSlotWhileTheFigureAnimates) {
    GameWeapon* weapon = game()->getWeapon(HanBingJian);
    ax::Node* figure = weapon->getWeaponArmatureDisplay();
    // 120 frames of 1/30 s are four seconds of game time, in which the running animation has its
    // chance to change the slot's display.
    for (int frame = 0; frame < 120; ++frame) {
        ax::Director::getInstance()->mainLoop(1.0f / 30);
    }
    ASSERT_NE(weaponSlotDisplay(figure), nullptr);
    EXPECT_EQ(weaponSlotDisplay(figure)->data.name, "weapon_hanbingjian");
}

TEST_F(GameWeaponArtTest, TheMonsterWeaponKeepsTheSlotsFirstDisplayWithoutComplaint) {
    // Builds the game before the capture starts, so that its own start-up output does not end up
    // in the log that must be empty.
    game();
    testing::internal::CaptureStderr();
    GameWeapon* claws = game()->getCatalogue().makeWeapon(MonsterWeapon);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "");
    const ax::Slot::Display* held = weaponSlotDisplay(claws->getWeaponArmatureDisplay());
    ASSERT_NE(held, nullptr);
    // The slot's first display shows weapon 0's picture, so that is what an unreplaced slot holds.
    EXPECT_EQ(held->data.name, "weapon_tielingdang");
}

TEST_F(GameWeaponArtTest, IconsAndNamePicturesAreTheArtTablesFiles) {
    GlobalParameter* gp = game();
    struct Row {
        WeaponType type;
        const char *icon, *name;
    };
    // The art table with its one irregular spelling; the monster weapon borrows.
    for (Row r : {Row{TieLingDang, "tubiao_weapon_tielingdang.png", "ziti_tielingdang.png"},
                  Row{YinLingDang, "tubiao_weapon_yinlingdang.png", "ziti_yinlingdang.png"},
                  Row{CanHongJian, "tubiao_weapon_canhongjian.png", "ziti_canhongjian.png"},
                  Row{ZheDieNu, "tubiao_weapon_zhedienu.png", "ziti_zhedienu.png"},
                  Row{PoYueJian, "tubiao_weapon_poyuejian.png", "ziti_poyuejian.png"},
                  Row{HanBingJian, "tubiao_weapon_hanbingjian.png", "ziti_hanbingjian.png"},
                  Row{LuoXuanNu, "tubiao_weapon_luoxuannu.png", "ziti_luoxuanjian.png"},
                  Row{GongJian, "tubiao_weapon_gongjian.png", "ziti_gongjian.png"},
                  Row{HeiXiaZi, "tubiao_weapon_heixiazi.png", "ziti_heixiazi.png"},
                  Row{TieShanZi, "tubiao_weapon_tieshanzi.png", "ziti_tieshanzi.png"},
                  Row{MonsterWeapon, "tubiao_weapon_canhongjian.png", "ziti_tielingdang.png"}}) {
        // getWeapon returns null for the monster weapon, so this row takes a freshly made one. Its
        // two pictures are borrowed from different weapons: the icon from CanHongJian, the name
        // from TieLingDang.
        GameWeapon* weapon = r.type == MonsterWeapon
                                 ? game()->getCatalogue().makeWeapon(MonsterWeapon)
                                 : gp->getWeapon(r.type);
        ASSERT_NE(weapon, nullptr);
        // An empty text means the picture is right; otherwise the text itself appears in the
        // failure message.
        EXPECT_EQ(pictureProblem(weapon->getIconSpr(), std::string("gameUI/") + r.icon), "");
        EXPECT_EQ(pictureProblem(weapon->getNameSpr(), std::string("gameUI/") + r.name), "");
    }
}

TEST_F(GameWeaponArtTest, TheDescriptionLabelShowsTheLocalisedTextInTheGameFont) {
    GlobalParameter* gp = game();
    // Values 0 to 9 come from the game's list; 10 lies past its end and goes to the catalogue
    // instead.
    for (int n = 0; n <= 10; ++n) {
        auto type = static_cast<WeaponType>(n);
        GameWeapon* weapon = n < 10 ? gp->getWeapon(type) : game()->getCatalogue().makeWeapon(type);
        // The text keys count from 1 while weapon types count from 0: weapon 0 reads
        // "WeaponInfo_1" and the last pass reads "WeaponInfo_11".
        std::string text = LocalizedStrings::getStringByKey("WeaponInfo_" + std::to_string(n + 1));
        // With an empty text the glyph loop below would run zero times and prove nothing.
        ASSERT_FALSE(text.empty()) << n;
        auto* label = dynamic_cast<ax::Label*>(weapon->getWeaponInfo());
        ASSERT_NE(label, nullptr) << n;
        EXPECT_EQ(label->getString(), text);
        EXPECT_TRUE(label->isBMFont());
        EXPECT_EQ(label->getBMFontFilePath(), "fonts/gameFont.fnt");
        // Dark on the page's cream panel, and at least as large as the numbers beside it.
        ax::Color3B c = label->getColor();
        // The channels are bytes but are added as int, so the sum cannot wrap. Staying below 384
        // means an average channel value under 128.
        EXPECT_LT(c.r + c.g + c.b, 3 * 128) << "weapon " << n << ": too light for a cream panel";
        EXPECT_EQ(label->getAnchorPoint(), ax::Vec2(0.5f, 0.5f));
        EXPECT_GE(label->getScale(), 0.9f) << n;
        // The content size does not include the label's own scale, so the width on the page is the
        // product of both.
        EXPECT_LE(label->getContentSize().width * label->getScale(), 660.5f) << n;
        // Every written character has a glyph in the font: none is drawn as a gap.
        std::u32string chars = decodeUtf8(text);
        // The label and the decoder must agree on the count, or index i would name one character
        // here and another in the label. Stopping on a mismatch also keeps i within the label's
        // letters.
        ASSERT_EQ(label->getStringLength(), chars.size());
        for (size_t i = 0; i < chars.size(); ++i) {
            // Spaces and line breaks may rightly have no width, so they are left out.
            if (chars[i] != U' ' && chars[i] != U'\n') {
                EXPECT_GT(label->getLetterRect(i).size.width, 0)
                    << "weapon " << n << ": character " << i << " of '" << text << "'";
            }
        }
    }
}

// What a figure draws alone on a white canvas, centred.
std::vector<ax::Color4B> drawAlone(text_test::OffscreenCanvas& canvas, ax::Node* figure) {
    ax::Scene* scene = ax::Scene::create();
    // The figure may already hang in a tree, and a node must have no parent before it is added to
    // another.
    figure->removeFromParent();
    figure->setPosition(ax::Vec2(canvas.WIDTH / 2, canvas.HEIGHT / 2));
    scene->addChild(figure);
    canvas.render(scene);
    std::vector<ax::Color4B> pixels;
    // Pixels are collected row by row in a fixed order, so two results from the same canvas can be
    // compared index by index.
    for (int y = 0; y < canvas.HEIGHT; ++y) {
        for (int x = 0; x < canvas.WIDTH; ++x) {
            pixels.push_back(canvas.at(x, y));
        }
    }
    scene->removeChild(figure);
    return pixels;
}

// Sums the differences of the three colour channels and ignores alpha. Small shading noise passes:
// 8 on each channel makes 24 and counts as equal, while 9, 8 and 8 make 25 and count as different.
bool differ(const ax::Color4B& a, const ax::Color4B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

// Compares only as far as the shorter list goes; each differing pixel adds 1.
int countDiffering(const std::vector<ax::Color4B>& a, const std::vector<ax::Color4B>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        n += differ(a[i], b[i]);
    }
    return n;
}

TEST_F(GameWeaponArtTest, TheFiguresDrawTheWeaponPutIntoTheirSlot) {
    text_test::OffscreenCanvas canvas;
    std::string why;
    if (!canvas.open(why)) {
        GTEST_SKIP() << "no offscreen GL: " << why;
    }
    GlobalParameter* gp = game();
    // The comparison picture for an empty canvas: white at every pixel, one entry for each that
    // drawAlone returns.
    std::vector<ax::Color4B> blank(size_t(canvas.WIDTH) * canvas.HEIGHT, ax::Color4B::WHITE);
    std::vector<ax::Color4B> bell =
        drawAlone(canvas, gp->getWeapon(TieLingDang)->buildWeaponMoveAni());
    std::vector<ax::Color4B> fan =
        drawAlone(canvas, gp->getWeapon(TieShanZi)->buildWeaponMoveAni());
    // Shows first that both figures drew something at all. Without this, a figure that stayed
    // invisible would still differ from the other one below.
    EXPECT_GT(countDiffering(bell, blank), 200);
    EXPECT_GT(countDiffering(fan, blank), 200);
    // Weapon 0 is also the slot's first display: a replacement that drew nothing new would
    // leave the two alike.
    EXPECT_GT(countDiffering(bell, fan), 200);
}

}  // namespace
