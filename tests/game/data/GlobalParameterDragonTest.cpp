/*
 * Checks how the game state loads skeletons and atlases and turns them into armature displays.
 * Loading files data under a name in the factory; building a display and replacing what a slot
 * shows look it up by that name, so loading has to come first. Failed calls answer with null or
 * false and may warn on stderr, which is why the output is captured around them and its lines are
 * counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameArtFixture.h"
#include "skeleton/SkeletonFactory.h"

namespace {

using GlobalParameterDragonTest = GameArtTest;

// Counts hits of the marker rather than lines, so two hits on one line count twice. With a newline
// as marker it gives the number of finished lines.
int countLines(const std::string& text, const std::string& marker) {
    int n = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(GlobalParameterDragonTest, TheCatalogueLoadsTheRoleSkeletonOnceIntoTheStatesFactory) {
    GlobalParameter* gp = game();
    ax::SkeletonFactory* factory = gp->getSkeletalFactory();
    ASSERT_NE(factory, nullptr);
    // No load call comes before this, so the data must have been loaded by game() itself.
    const ax::SkeletonData* roles = factory->getSkeletonData("juese");
    ASSERT_NE(roles, nullptr);
    ASSERT_NE(factory->getTextureAtlasData("juese"), nullptr);

    // Asking again (every role does) keeps the data already there.
    gp->loadDragonArmatureData("player/juese_ske.json", "juese");
    gp->loadDragonTexture("player/juese_tex.json", "juese");
    // The same pointer shows that the repeated load did not swap the skeleton object, which live
    // armatures refer to.
    EXPECT_EQ(factory->getSkeletonData("juese"), roles);

    gp->loadDragonArmatureData("player/moster_l_stand_001_ske.json", "enemy1");
    gp->loadDragonTexture("player/moster_l_stand_001_tex.json", "enemy1");
    ax::Node* wolf = gp->buildDragonArmatureDisplay("juese1", "enemy1", "");
    ASSERT_NE(asArmature(wolf), nullptr);
    // The same armature name in two skeletons: the skeleton name decides.
    EXPECT_NE(&asArmature(wolf)->getArmature()->getSkeletonData(), roles);
}

TEST_F(GlobalParameterDragonTest, BuildsEveryRoleArmatureAndTheWeaponArmature) {
    GlobalParameter* gp = game();
    for (const char* name :
         {"juese1", "juese2", "juese3", "juese4", "juese5", "juese6", "weaponALL"}) {
        ax::ArmatureDisplay* display =
            asArmature(gp->buildDragonArmatureDisplay(name, "juese", ""));
        ASSERT_NE(display, nullptr) << name;
        EXPECT_EQ(display->getArmature()->getName(), name);
        // A display not yet shown by a screen is not animated by anybody.
        EXPECT_FALSE(ax::WorldClock::getInstance()->contains(display->getArmature())) << name;
    }
    // Captured from here on so that only the failed build is examined; its warning has to name the
    // unknown armature.
    testing::internal::CaptureStderr();
    EXPECT_EQ(gp->buildDragonArmatureDisplay("juese9", "juese", ""), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("juese9"), std::string::npos);
}

TEST_F(GlobalParameterDragonTest, SlotReplacementPutsTheNamedDisplayIntoThatSlotOnly) {
    GlobalParameter* gp = game();
    // Both displays are built from the same loaded data, so b reveals whether a replacement made
    // on a leaks into that data.
    ax::ArmatureDisplay* a = asArmature(gp->buildDragonArmatureDisplay("weaponALL", "juese", ""));
    ax::ArmatureDisplay* b = asArmature(gp->buildDragonArmatureDisplay("weaponALL", "juese", ""));
    ASSERT_TRUE(a && b);
    ax::Slot* slot = a->getArmature()->getSlot("weapon");
    ASSERT_NE(slot, nullptr);
    // The slot must start with a different display, or the check after the replacement would prove
    // nothing.
    ASSERT_EQ(slot->getCurrentDisplay()->data.name, "weapon_tielingdang");

    EXPECT_TRUE(
        gp->replaceDragonSlotDisplay("juese", "weaponALL", "weapon", "weapon_heixiazi", a, 0));
    EXPECT_EQ(slot->getCurrentDisplay()->data.name, "weapon_heixiazi");
    // The texture is checked besides the display name, since a renamed display could still draw
    // the old image.
    ASSERT_NE(slot->getCurrentDisplay()->texture, nullptr);
    EXPECT_EQ(slot->getCurrentDisplay()->texture->name, "weapon_heixiazi");
    // The other live armature and the loaded data are untouched.
    EXPECT_EQ(b->getArmature()->getSlot("weapon")->getCurrentDisplay()->data.name,
              "weapon_tielingdang");

    // Every refusal leaves the slot as it was.
    testing::internal::CaptureStderr();
    auto* plain = ax::Node::create();
    // Each case spoils one argument: the display, the slot, the skeleton, then the target node as
    // a plain node and as null. The rest stays valid, so a refusal can be traced to that argument.
    struct Case {
        const char *skeleton, *armature, *slotName, *display;
        ax::Node* node;
    };
    for (Case c : {Case{"juese", "weaponALL", "weapon", "weapon_nosuch", a},
                   Case{"juese", "weaponALL", "nosuchslot", "weapon_gongjian", a},
                   Case{"nosuch", "weaponALL", "weapon", "weapon_gongjian", a},
                   Case{"juese", "weaponALL", "weapon", "weapon_gongjian", plain},
                   Case{"juese", "weaponALL", "weapon", "weapon_gongjian", nullptr}}) {
        EXPECT_FALSE(
            gp->replaceDragonSlotDisplay(c.skeleton, c.armature, c.slotName, c.display, c.node, 0))
            << c.skeleton << "/" << c.slotName << "/" << c.display;
        EXPECT_EQ(slot->getCurrentDisplay()->data.name, "weapon_heixiazi");
    }
    // Ends the capture and drops the text; only the return values and the slot matter here.
    testing::internal::GetCapturedStderr();
}

TEST_F(GlobalParameterDragonTest, AnUnreadableSkeletonWarnsOnceAndYieldsNoDisplays) {
    GlobalParameter* gp = game();
    testing::internal::CaptureStderr();
    // Three rounds ask for the same absent files. The failure has to be remembered, because a
    // warning for each attempt would give three lines per file instead of one.
    for (int n = 0; n < 3; ++n) {
        gp->loadDragonArmatureData("player/gone_ske.json", "gone");
        gp->loadDragonTexture("player/gone_tex.json", "gone");
        EXPECT_EQ(gp->buildDragonArmatureDisplay("juese1", "gone", ""), nullptr);
    }
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log, "gone_ske.json"), 1) << log;
    EXPECT_EQ(countLines(log, "gone_tex.json"), 1) << log;
    // Two lines in total also means that building from a skeleton that failed to load adds no
    // warning of its own, unlike the unknown armature in a loaded skeleton above.
    EXPECT_EQ(countLines(log, "\n"), 2) << log;
}

TEST_F(GlobalParameterDragonTest, WithoutArtTheStateStillStartsWithDataOnlyRecords) {
    // Has to happen before game(), which loads the art while the state is created. Afterwards only
    // the test's own res directory is searched.
    ax::FileUtils::getInstance()->setSearchPaths({dir_.path() + "res/"});
    testing::internal::CaptureStderr();
    GlobalParameter* gp = game();
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gp->getRoles().size(), 4u);
    for (GameRole* role : gp->getRoles()) {
        EXPECT_EQ(role->getRoleArmatureDisplay(), nullptr);
    }
    EXPECT_EQ(gp->getWeapon(GongJian)->getWeaponArmatureDisplay(), nullptr);
    // The numbers of a weapon do not depend on its art, so the record stays usable without a
    // display.
    EXPECT_EQ(gp->getWeapon(GongJian)->getDamage(), 21);
    // One line for the skeleton and one for the atlas, not one per role and weapon.
    EXPECT_EQ(countLines(log, "juese_ske.json"), 1) << log;
    EXPECT_EQ(countLines(log, "juese_tex.json"), 1) << log;
}

}  // namespace
