/*
 * Builds the catalogue's figures, name pictures and heads from the generated resources and checks
 * that real art arrives, not placeholders. game() creates the figures and puts them on the shared
 * world clock, which the fixture empties before and after each test so that the counts here are
 * exact. Captured error output serves as a second witness, since a picture that fails to load may
 * leave a message there.
 */
#include <gtest/gtest.h>

#include <string>

#include "../data/GameArtFixture.h"
#include "renderer/TextureCache.h"

namespace {

using GameRoleArtTest = GameArtTest;

// Every image the display draws comes from a loaded atlas whose picture is real.
void expectDrawsRealImages(ax::ArmatureDisplay* display, const std::string& what) {
    std::vector<ax::SkeletonQuad> quads;
    display->collectQuads(ax::ArmatureDisplay::flipY(), ax::Color4F(1, 1, 1, 1), quads);
    // An empty list would let the loop below pass without looking at a single image.
    EXPECT_FALSE(quads.empty()) << what;
    for (const ax::SkeletonQuad& q : quads) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next figure.
        ASSERT_NE(q.atlas, nullptr) << what;
        ax::Texture2D* texture = ax::TextureCache::getInstance()->addImage(q.atlas->imageFullPath);
        EXPECT_FALSE(texture->isPlaceholder()) << what << ": " << q.atlas->imageFullPath;
    }
}

TEST_F(GameRoleArtTest, EachRoleHasThreeLoopingStandFiguresOfItsOwnArmature) {
    GlobalParameter* gp = game();
    for (PlayerType type : {Role0, Role1, Role2, Role3}) {
        GameRole* role = gp->getRole(type);
        ASSERT_NE(role, nullptr);
        int index = role->getArmatureIndex();
        // Names follow the armature number, not the role's: Role2 has armature 4, so it expects
        // "juese4" and "4_stand".
        std::string armature = "juese" + std::to_string(index);
        std::string stand = std::to_string(index) + "_stand";
        ax::Node* figures[] = {role->getRoleArmatureDisplay(),
                               role->getRoleArmatureDisplayMainStart(),
                               role->getRoleArmatureDisplayPaiHang()};
        for (ax::Node* node : figures) {
            ax::ArmatureDisplay* display = asArmature(node);
            ASSERT_NE(display, nullptr) << armature;
            EXPECT_EQ(display->getArmature()->getName(), armature);
            EXPECT_EQ(display->getAnimation()->getLastAnimationName(), stand);
            EXPECT_TRUE(display->getAnimation()->isPlaying()) << armature;
            EXPECT_FLOAT_EQ(display->getScale(), 1.4f);
            // A playing animation advances only while the clock holds its armature, so isPlaying
            // alone would not show that the figure moves.
            EXPECT_TRUE(ax::WorldClock::getInstance()->contains(display->getArmature()));
            expectDrawsRealImages(display, armature);
        }
        // Three separate nodes: each screen adds its own to its own parent.
        EXPECT_NE(figures[0], figures[1]);
        EXPECT_NE(figures[1], figures[2]);
        EXPECT_NE(figures[0], figures[2]);

        // This call builds a further figure in place of handing out one of the three kept by the
        // role. It comes at scale 1, not 1.4, so the caller sets the size.
        ax::ArmatureDisplay* fresh = asArmature(role->buildPlayerStandAni());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getArmature()->getName(), armature);
        EXPECT_EQ(fresh->getAnimation()->getLastAnimationName(), stand);
        EXPECT_FLOAT_EQ(fresh->getScale(), 1.0f);
        EXPECT_NE(fresh, figures[0]);
    }
}

TEST_F(GameRoleArtTest, TheHubPutsEveryCatalogueFigureBackOnTheClock) {
    GlobalParameter* gp = game();
    // 4 roles with three figures, 10 weapons with two.
    EXPECT_EQ(ax::WorldClock::getInstance()->size(), 32u);
    // Emptying the clock first means the 32 found afterwards come from the calls below and not
    // from construction.
    ax::WorldClock::getInstance()->clear();
    gp->activeRoleStandAniInMainScene();
    // The second call must find the figures already there: adding them again would raise the count
    // above 32.
    gp->activeRoleStandAniInMainScene();
    EXPECT_EQ(ax::WorldClock::getInstance()->size(), 32u);
    auto* stand = asArmature(gp->getRole(Role2)->getRoleArmatureDisplayPaiHang());
    ASSERT_NE(stand, nullptr);
    // The count alone does not say which figures are on the clock, so one known figure is looked
    // up.
    EXPECT_TRUE(ax::WorldClock::getInstance()->contains(stand->getArmature()));
}

TEST_F(GameRoleArtTest, HeadsAndNamePicturesAreTheRolesOwnFiles) {
    GlobalParameter* gp = game();
    const char* names[] = {"gameUI/ziti_juese1.png", "gameUI/ziti_juese2.png",
                           "gameUI/ziti_juese3.png", "gameUI/ziti_juese4.png"};
    // The heads are numbered like the armatures, 1, 2, 4 and 5 with the 1 left out, while the name
    // pictures above run from 1 to 4.
    const char* heads[] = {"tubiao_zhandoutouxiang.png", "tubiao_zhandoutouxiang2.png",
                           "tubiao_zhandoutouxiang4.png", "tubiao_zhandoutouxiang5.png"};
    testing::internal::CaptureStderr();
    for (int n = 0; n < 4; ++n) {
        GameRole* role = gp->getRole(static_cast<PlayerType>(n));
        ax::Node* name = role->getNameSpr();
        EXPECT_EQ(pictureProblem(name, names[n]), "");
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->getScale(), 0.5f);
        // Lets the plate behind the name fade together with it.
        EXPECT_TRUE(name->isCascadeOpacityEnabled());
        ASSERT_EQ(name->getChildrenCount(), 1u);
        ax::Node* plate = name->getChildren().at(0);
        EXPECT_EQ(pictureProblem(plate, "gameUI/kuangti_juesemingchendi.png"), "");
        // A negative order draws the child behind its parent, so the plate is a background to the
        // name and does not cover it.
        EXPECT_EQ(plate->getLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(plate->getScale(), 1.3f);
        EXPECT_EQ(plate->getPosition(),
                  ax::Vec2(name->getContentSize().width / 2, name->getContentSize().height / 2));

        // The heads are the battle sheet's frames, loaded on demand.
        auto* head = dynamic_cast<ax::Sprite*>(role->getRoleHeadSprite());
        EXPECT_EQ(pictureProblem(head, "ingame/ingameUI.png"), "");
        ASSERT_NE(head, nullptr);
        // The four heads share one sheet, so the texture check above cannot tell them apart; the
        // displayed frame can.
        EXPECT_TRUE(head->isFrameDisplayed(
            ax::SpriteFrameCache::getInstance()->getSpriteFrameByName(heads[n])))
            << heads[n];
    }
    // The enemy-only roles: the generic head and the first name picture.
    GameRole* wolf = game()->getCatalogue().makeRole(Monster);
    EXPECT_EQ(pictureProblem(wolf->getRoleHeadSprite(), "gameUI/tubiao_juesetouxiang.png"), "");
    EXPECT_EQ(pictureProblem(game()->getCatalogue().makeRole(Role6)->getNameSpr(), names[0]), "");
    std::string log = testing::internal::GetCapturedStderr();
    // Only messages about placeholders or failures count here; the next test demands complete
    // silence.
    EXPECT_EQ(log.find("placeholder"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot"), std::string::npos) << log;
}

TEST_F(GameRoleArtTest, AFirstLaunchWithTheGeneratedArtLogsNothing) {
    // Capturing starts before game(), so messages from building the whole catalogue are included.
    testing::internal::CaptureStderr();
    GlobalParameter* gp = game();
    for (GameRole* role : gp->getRoles()) {
        // The returned nodes are not looked at. The calls matter because they make the role load
        // or build its art, and any complaint lands in the captured log.
        role->getNameSpr();
        role->getRoleHeadSprite();
        role->buildPlayerStandAni();
    }
    for (GameWeapon* weapon : gp->getWeapons()) {
        weapon->getIconSpr();
        weapon->getNameSpr();
        weapon->getWeaponInfo();
        weapon->buildWeaponMoveAni();
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "");
}

}  // namespace
