/*
 * Checks the game's saved state: the first-launch grant, gold, ownership bits, level progress,
 * combat power, avatar, account reset, uploads, per-battle lists and the remembered password. Most
 * tests take the object from game() and then compare its answers with the raw values in store(),
 * so the saved keys and their encoding are fixed here as well. Calling useDataDir ends the current
 * run; naming the same directory continues that installation, and a new name starts an empty one.
 * Password tests use the fixture's vault, except the last one, which builds its own object on the
 * platform's credential storage.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "base/Random.h"
#include "game/data/SavedKeys.h"
#include "platform/CredentialStore.h"

namespace {

using GlobalParameterTest = GameDataTest;

TEST_F(GlobalParameterTest, FirstLaunchGrantsStartingGoldRoleAndWeapon) {
    // Must be registered before game(): the starting gold is announced while the game object is
    // being set up.
    int* goldEvents = countEvents("glodNumChanged");
    GlobalParameter* gp = game();
    EXPECT_TRUE(gp->getIsFirstLoad());
    EXPECT_EQ(gp->getGoldNum(), 50);
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 50);
    EXPECT_EQ(store()->getIntegerForKey("firstLoad"), 1);
    EXPECT_EQ(*goldEvents, 1);
    EXPECT_TRUE(gp->isHavePlayer(Role0));
    EXPECT_TRUE(gp->isHaveWeapon(TieLingDang));
    for (int n = 1; n < 10; ++n) {
        EXPECT_FALSE(gp->isHaveWeapon(static_cast<WeaponType>(n))) << n;
    }
    EXPECT_FALSE(gp->isHavePlayer(Role1));
    EXPECT_EQ(gp->getServerUserID(), -1);
    EXPECT_EQ(gp->getSelectedLevel(), 1);
    ASSERT_EQ(gp->getRoles().size(), 4u);
    ASSERT_EQ(gp->getWeapons().size(), 10u);
    // A role's place in the list equals its type value, so the list can be indexed by type.
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(gp->getRoles().at(n)->getPlayerType(), n);
    }
    // The monster types have no entry, and the lookup answers null, which callers must be ready
    // for.
    EXPECT_EQ(gp->getRole(Monster), nullptr);
    EXPECT_EQ(gp->getWeapon(MonsterWeapon), nullptr);
}

TEST_F(GlobalParameterTest, SecondLaunchKeepsSavedStateAndFreshDirectoryStartsOver) {
    GlobalParameter* gp = game();
    gp->setGoldNum(777, false);
    gp->saveGouMaiWeapon(HeiXiaZi);

    useDataDir("data/");  // same installation, next run
    // Fetched anew after each change of directory, as the earlier pointer belongs to the run that
    // has ended.
    gp = game();
    EXPECT_FALSE(gp->getIsFirstLoad());
    EXPECT_EQ(gp->getGoldNum(), 777);
    EXPECT_TRUE(gp->isHaveWeapon(HeiXiaZi));

    useDataDir("other/");  // a new installation
    gp = game();
    EXPECT_TRUE(gp->getIsFirstLoad());
    EXPECT_EQ(gp->getGoldNum(), 50);
    EXPECT_FALSE(gp->isHaveWeapon(HeiXiaZi));
}

TEST_F(GlobalParameterTest, GoldNeverGoesNegativeAndEveryChangeIsAnnounced) {
    GlobalParameter* gp = game();
    // Registered after the start, so the grant's own announcement is not counted.
    int* events = countEvents("glodNumChanged");
    // A negative amount is stored as 0, and the change is still announced.
    gp->setGoldNum(-5, false);
    EXPECT_EQ(gp->getGoldNum(), 0);
    EXPECT_EQ(store()->getIntegerForKey("goldNum"), 0);
    EXPECT_EQ(*events, 1);
    gp->addGoldNum(120);
    gp->addGoldNum(-20);
    EXPECT_EQ(gp->getGoldNum(), 100);
    // One event for the set and one for each of the two additions, whether gold rises or falls.
    EXPECT_EQ(*events, 3);
    // Taking more than there is empties the balance and does not fail: 100 - 1000 ends at 0.
    gp->addGoldNum(-1000);
    EXPECT_EQ(gp->getGoldNum(), 0);
    // One below the largest int, so adding 10 has to stop at the limit; plain addition would
    // overflow into undefined behaviour.
    gp->setGoldNum(INT32_MAX - 1, false);
    gp->addGoldNum(10);  // a reward cannot wrap the balance around
    EXPECT_EQ(gp->getGoldNum(), INT32_MAX);
}

TEST_F(GlobalParameterTest, OwnershipBitsCoverEveryBitAndRejectOutOfRange) {
    GlobalParameter* gp = game();
    store()->setIntegerForKey("playerGouMai", -1);  // all 32 bits set
    // Bit 31 is the sign bit of the stored int, the one most easily lost when a mask is tested
    // with signed arithmetic.
    for (int n : {0, 5, 30, 31}) {
        EXPECT_TRUE(gp->isHavePlayer(static_cast<PlayerType>(n))) << n;
    }
    // Since every bit is set, a false answer here can only come from the range check. Shifting by
    // these amounts without one would be undefined.
    for (int n : {32, 40, -1}) {
        EXPECT_FALSE(gp->isHavePlayer(static_cast<PlayerType>(n))) << n;
    }

    store()->setIntegerForKey("weaponGouMai", 1);
    gp->saveGouMaiWeapon(static_cast<WeaponType>(31));
    EXPECT_TRUE(gp->isHaveWeapon(static_cast<WeaponType>(31)));
    // Bit 0 was there and bit 31 was added: 1 | 1 << 31 is 0x80000001. The stored int is negative
    // by now, hence the unsigned comparison.
    EXPECT_EQ(static_cast<uint32_t>(store()->getIntegerForKey("weaponGouMai")), 0x80000001u);
    // Out-of-range types are dropped without touching the mask.
    gp->saveGouMaiWeapon(static_cast<WeaponType>(32));
    gp->saveGouMaiWeapon(static_cast<WeaponType>(-3));
    EXPECT_EQ(static_cast<uint32_t>(store()->getIntegerForKey("weaponGouMai")), 0x80000001u);

    int goldBefore = gp->getGoldNum();
    gp->saveGouMaiPlayer(Role2);
    EXPECT_TRUE(gp->isHavePlayer(Role2));
    // Saving one role adds its bit and keeps the ones already set.
    EXPECT_TRUE(gp->isHavePlayer(Role0));
    EXPECT_EQ(gp->getGoldNum(), goldBefore);  // buying does not pay
}

TEST_F(GlobalParameterTest, LevelProgressKeepsTheBestStars) {
    GlobalParameter* gp = game();
    // The first level is open on a new installation without anything having been unlocked.
    EXPECT_TRUE(gp->getIsLevelUnlock(1));
    EXPECT_FALSE(gp->getIsLevelUnlock(2));
    store()->setIntegerForKey("level_unlock_2", 2);  // only exactly 1 unlocks
    EXPECT_FALSE(gp->getIsLevelUnlock(2));
    gp->setLevelUnlock(2);
    EXPECT_TRUE(gp->getIsLevelUnlock(2));
    EXPECT_EQ(store()->getIntegerForKey("level_unlock_2"), 1);

    struct Case {
        int stored, offered, expected;
    };
    // The larger of the two star counts stays. Each case writes the stored value directly, so the
    // cases do not depend on one another: 3 then 2 keeps 3, 1 then 2 gives 2.
    for (Case c : {Case{3, 2, 3}, Case{1, 2, 2}, Case{0, 1, 1}, Case{2, 2, 2}}) {
        store()->setIntegerForKey("level_star_num_7", c.stored);
        gp->setLevelStar(7, c.offered);
        EXPECT_EQ(gp->getLevelStar(7), c.expected) << c.stored << " then " << c.offered;
    }
    // A level that was never played reads as 0 stars.
    EXPECT_EQ(gp->getLevelStar(12), 0);
}

// The sum covers owned roles and weapons with their strengthening. Four roles and ten weapons
// exist from the start, yet the first total holds just the one role (200) and the one weapon (48).
TEST_F(GlobalParameterTest, CombatPowerCountsOwnedThingsOnly) {
    GlobalParameter* gp = game();
    // Role 0: 168 + 10 + 10 + 12; weapon 0: 25 + 15 + 5 + 3.
    EXPECT_EQ(gp->getZhanDouLi(), 200 + 48);
    // The gain grows with the level: the first five blood levels add 5 each and the sixth adds 8,
    // together 33.
    gp->getRole(Role0)->addQiangHuaBloodTimes(6);  // 5*5 + 8
    // Each of these two defence levels adds 1, which brings the total to 283.
    gp->getRole(Role0)->addQiangHuaDefenseTimes(2);
    EXPECT_EQ(gp->getZhanDouLi(), 248 + 33 + 2);
    gp->saveGouMaiPlayer(Role3);      // 360 + 30 + 25 + 31
    gp->saveGouMaiWeapon(TieShanZi);  // 50 + 30 + 10 + 10
    EXPECT_EQ(gp->getZhanDouLi(), 283 + 446 + 100);
}

TEST_F(GlobalParameterTest, AvatarIsDrawnOnceThenRemembered) {
    GlobalParameter* gp = game();
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        // Zero stands for "not drawn yet", so writing it forces a new draw for every seed.
        store()->setIntegerForKey("playerTouXiang", 0);
        ax::Random::seed(seed);
        int first = gp->getPlayerTouXiangIndex();
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 7);
        seen.insert(first);
        EXPECT_EQ(store()->getIntegerForKey("playerTouXiang"), first);
        // A different seed makes it likely that a second draw would give another number, so an
        // unchanged answer speaks for the stored value.
        ax::Random::seed(seed + 1000);
        EXPECT_EQ(gp->getPlayerTouXiangIndex(), first);
    }
    // Forty seeds must give at least four different avatars; a fixed choice would pass all the
    // checks above.
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(GlobalParameterTest, NewAccountResetClearsPurchasesStrengtheningGoldAndPointsOnly) {
    GlobalParameter* gp = game();
    std::vector<std::string> uploads;
    gp->setPlayerDataUploader([&](const std::string& form) { uploads.push_back(form); });
    gp->setIsDengLuChengGong(true);
    gp->setGoldNum(999, false);
    // 15 sets bits 0 to 3 and 1023 sets bits 0 to 9, which makes all four roles and all ten
    // weapons owned.
    store()->setIntegerForKey("playerGouMai", 15);
    store()->setIntegerForKey("weaponGouMai", 1023);
    store()->setIntegerForKey("player_gongji_2", 4);
    store()->setIntegerForKey("luanDouJiFen", 300);
    // The strengthening was written straight into the store, so the role objects must read it
    // again. The assertion after it makes sure there is something for the reset to clear.
    gp->resetRoleDataByServer();
    ASSERT_EQ(gp->getRole(Role2)->getQiangHuaDamageTimes(), 4);
    gp->setLevelUnlock(5);
    gp->setLevelStar(3, 2);
    gp->setName("keeper");
    // Setting up while logged in may already have sent forms; only those of the reset itself are
    // of interest.
    uploads.clear();

    gp->resetNewPlayerData();
    // Back to bit 0 alone: the starting role here and the starting weapon below.
    EXPECT_EQ(store()->getIntegerForKey("playerGouMai"), 1);
    EXPECT_EQ(store()->getIntegerForKey("weaponGouMai"), 1);
    EXPECT_EQ(gp->getRole(Role2)->getQiangHuaDamageTimes(), 0);
    EXPECT_EQ(store()->getStringForKey("player_gongji_2"), "");  // deleted, not zeroed
    EXPECT_EQ(gp->getGoldNum(), 50);
    EXPECT_EQ(gp->getLuanDouJiFen(), 0);
    EXPECT_TRUE(gp->getIsLevelUnlock(5));
    EXPECT_EQ(gp->getLevelStar(3), 2);
    EXPECT_EQ(gp->getName(), "keeper");
    EXPECT_TRUE(uploads.empty());  // the registration flow uploads once itself
}

TEST_F(GlobalParameterTest, ChangesUploadOnlyWhileLoggedIn) {
    GlobalParameter* gp = game();
    int uploads = 0;
    gp->setPlayerDataUploader([&](const std::string&) { ++uploads; });
    gp->addGoldNum(10);
    gp->saveGouMaiPlayer(Role1);
    gp->getRole(Role0)->addQiangHuaDamageTimes(1);
    EXPECT_EQ(uploads, 0);

    gp->setIsDengLuChengGong(true);
    gp->addGoldNum(10);
    gp->setGoldNum(5, false);
    gp->saveGouMaiPlayer(Role2);
    gp->saveGouMaiWeapon(GongJian);
    gp->getRole(Role0)->addQiangHuaDamageTimes(1);
    // Five changes but four uploads: setGoldNum is the one call here that takes a flag, and it is
    // passed false. The total also shows that the three changes made before the login are not sent
    // afterwards.
    EXPECT_EQ(uploads, 4);
}

// Names, player types and weapon types go into separate lists. Here there are two names but one
// type of each kind, so pushing does not keep their lengths equal; the caller has to.
TEST_F(GlobalParameterTest, PerBattleListsKeepOrderAndClear) {
    GlobalParameter* gp = game();
    gp->pushLuanDouName("a");
    gp->pushLuanDouName("b");
    gp->pushLuanDouPlayerType(Role3);
    gp->pushLuanDouWeaponType(TieShanZi);
    EXPECT_EQ(gp->getLuanDouNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gp->getLuanDouPlayerTypes().at(0), Role3);
    gp->clearLuanDouNames();
    gp->clearLuanDouPlayerTypes();
    gp->clearLuanDouWeaponTypes();
    EXPECT_TRUE(gp->getLuanDouNames().empty());
    EXPECT_TRUE(gp->getLuanDouPlayerTypes().empty());
    EXPECT_TRUE(gp->getLuanDouWeaponTypes().empty());
}

TEST_F(GlobalParameterTest, RememberedPasswordLivesOutsideThePlainStore) {
    GlobalParameter* gp = game();
    gp->savePlayerLogin(true);
    gp->savePlayerLoginID("alice");
    gp->savePlayerLoginPassword("s3cret");
    // Login name and password take different paths: the plain store's password key stays empty,
    // and the secret is found in the vault under the same key.
    EXPECT_EQ(store()->getStringForKey("playerLoginPassword"), "");
    EXPECT_EQ(vault_.secrets["playerLoginPassword"], "s3cret");
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "s3cret");
    EXPECT_TRUE(gp->getIsPlayerLoginSaved());
    EXPECT_EQ(gp->getPlayerLoginSaveID(), "alice");
    // The file itself must not hold the secret either.
    EXPECT_EQ(TempDir::read(store()->getFilePath()).find("s3cret"), std::string::npos);
}

TEST_F(GlobalParameterTest, PasswordLeftInThePlainStoreIsMovedOnce) {
    GlobalParameter* gp = game();
    store()->setStringForKey("playerLoginPassword", "old-pass");
    // The getter does the move itself: it returns the old password, writes it to the vault and
    // empties the plain entry.
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "old-pass");
    EXPECT_EQ(store()->getStringForKey("playerLoginPassword"), "");
    EXPECT_EQ(vault_.secrets["playerLoginPassword"], "old-pass");
    // The plain entry is empty by now, so this second read is answered from the vault.
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "old-pass");
}

TEST_F(GlobalParameterTest, PlainPasswordStaysWhenTheVaultCannotTakeIt) {
    GlobalParameter* gp = game();
    // The plain copy may be cleared only after the vault has accepted the password; the other
    // order would lose it here.
    vault_.failWrites = true;
    store()->setStringForKey("playerLoginPassword", "old-pass");
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "old-pass");
    // Not lost: moved on a later run once the protected storage works.
    EXPECT_EQ(store()->getStringForKey("playerLoginPassword"), "old-pass");
}

}  // namespace

namespace {

// The real storage: without a keyring the password lands in the user-only file, never in the store.
TEST_F(GlobalParameterTest, PlatformStorageKeepsThePasswordAcrossRuns) {
    // Forcing the file backend keeps the test independent of the machine's keyring. The instance
    // is destroyed next, so that the following use creates one under this setting.
    ax::CredentialStore::setForcedBackend(ax::CredentialStore::Backend::File);
    ax::CredentialStore::destroyInstance();
    // Built directly because game() works with the fixture's vault, and this test needs the
    // platform's.
    auto gp = std::make_unique<GlobalParameter>(PasswordVault::platform());
    store()->setStringForKey("playerLoginPassword", "legacy");
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "legacy");
    EXPECT_EQ(store()->getStringForKey("playerLoginPassword"), "");

    // The object goes first, before the directory change closes the store it works on.
    gp.reset();
    useDataDir("data/");
    // Drops whatever the credential store holds in memory, so the password below must come from
    // its file.
    ax::CredentialStore::destroyInstance();
    gp = std::make_unique<GlobalParameter>(PasswordVault::platform());
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "legacy");
    // Saving an empty password clears the remembered one.
    gp->savePlayerLoginPassword("");
    EXPECT_EQ(gp->getPlayerLoginSavePassword(), "");
    gp.reset();
    ax::CredentialStore::destroyInstance();
    // Setting and instance are shared by the whole process, so both are put back for the tests
    // that follow.
    ax::CredentialStore::setForcedBackend(std::nullopt);
}

}  // namespace
