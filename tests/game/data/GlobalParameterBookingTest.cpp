/*
 * Checks that a grant or purchase and its gold reach the store together or not at all. The kill
 * tests run the operation in a child process that dies at a chosen sync, one sync later on each
 * pass, until a pass runs through; after each one the parent opens the same directory and looks at
 * what was left. The other tests stay in one process and cover refusals, prices by level, the
 * upload after a booking, and the shop's result when the store cannot be written. Every pass of a
 * kill loop uses its own directory, so no earlier run can colour its result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../engine/platform/KillAtSync.h"
#include "GameDataFixture.h"
#include "game/data/SavedKeys.h"
#include "game/data/Shop.h"
#include "platform/StoreVfs.h"

namespace {

class BookingTest : public GameDataTest {
protected:
    // A new installation in its own directory, opened by nobody yet.
    void freshInstallation(int n) { useDataDir("run" + std::to_string(n) + "/"); }

    // An installation past its first launch with `gold`, closed again so a child can open it.
    void installationWithGold(int n, int gold) {
        freshInstallation(n);
        game()->setGoldNum(gold, false);
        // Choosing the same directory again ends the run opened above. The child must start from
        // closed files and not inherit an open store.
        useDataDir("run" + std::to_string(n) + "/");
    }
};

TEST_F(BookingTest, FirstLaunchGrantIsWholeOrAbsentWhereverTheProcessDies) {
    int kills = 0;
    // 100 is only an upper limit; the loop normally leaves through the break once a pass finishes
    // without being killed.
    for (int sync = 1; sync < 100; ++sync) {
        freshInstallation(sync);
        SyncKill outcome = runKilledAtSync(sync, [this] { game(); });
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        // Read the store before calling game(): that call makes a missing grant itself and would
        // hide what the killed process left behind.
        bool granted = store()->getIntegerForKey(SavedKeys::firstLoad) == 1;
        int gold = store()->getIntegerForKey(SavedKeys::goldNum);
        int roles = store()->getIntegerForKey(SavedKeys::playerGouMai);
        int weapons = store()->getIntegerForKey(SavedKeys::weaponGouMai);
        if (granted) {
            EXPECT_EQ(gold, 50) << "sync " << sync;
            EXPECT_EQ(roles, 1) << "sync " << sync;
            EXPECT_EQ(weapons, 1) << "sync " << sync;
        } else {
            // All three values must still be zero; gold without the role, or the role without the
            // weapon, would be a half-written grant.
            EXPECT_EQ(gold + roles + weapons, 0) << "sync " << sync;
        }
        // The next start finds a playable installation either way.
        GlobalParameter* gp = game();
        // Holds on both paths: an absent grant is made now, and one already made is not paid a
        // second time, which would show as 100.
        EXPECT_EQ(gp->getGoldNum(), 50) << "sync " << sync;
        EXPECT_TRUE(gp->isHavePlayer(Role0)) << "sync " << sync;
        EXPECT_TRUE(gp->isHaveWeapon(TieLingDang)) << "sync " << sync;
        // The child got through without reaching this sync, so later numbers would add nothing. A
        // run that finished must have left the grant in the store.
        if (outcome == SyncKill::Finished) {
            EXPECT_TRUE(granted);
            break;
        }
        ++kills;
    }
    // Guards the test itself: if no pass had been interrupted, the checks above would say nothing
    // about dying halfway.
    EXPECT_GE(kills, 2);
}

// One kind of purchase for the kill test. price is what the first such purchase must cost, and
// owned asks a newly opened game whether it was booked.
struct Purchase {
    const char* name;
    int price;
    std::function<bool(GlobalParameter*)> buy;
    std::function<bool(GlobalParameter*)> owned;
};

// GoogleTest finds this by name and uses it in its messages; without it the struct would be shown
// as raw bytes.
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << p.name;
}

class PurchaseTest : public BookingTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, ThingAndItsGoldAreBookedTogetherWhereverTheProcessDies) {
    const Purchase& p = GetParam();
    constexpr int kGold = 5000;
    int kills = 0;
    for (int sync = 1; sync < 50; ++sync) {
        installationWithGold(sync, kGold);
        SyncKill outcome = runKilledAtSync(sync, [this, &p] { p.buy(game()); });
        ASSERT_NE(outcome, SyncKill::Failed) << "sync " << sync;
        GlobalParameter* gp = game();
        // Ownership decides which balance is right. For the weapon at 1050, that is 3950 when
        // owned and 5000 when not; any other pairing means that only half was booked.
        if (p.owned(gp)) {
            EXPECT_EQ(gp->getGoldNum(), kGold - p.price) << "sync " << sync;
        } else {
            EXPECT_EQ(gp->getGoldNum(), kGold) << "sync " << sync;
            // A run that was not interrupted has no excuse for a missing purchase.
            EXPECT_NE(outcome, SyncKill::Finished);
        }
        if (outcome == SyncKill::Finished) {
            break;
        }
        ++kills;
    }
    EXPECT_GE(kills, 1);
}

// The starting 5000 gold covers each of these, so a missing purchase comes from the kill and not
// from the price. The last function turns the name into the test's suffix, which GoogleTest
// requires to be unique and made of plain name characters.
INSTANTIATE_TEST_SUITE_P(
    Shop, PurchaseTest,
    ::testing::Values(
        Purchase{"role", 1000, [](GlobalParameter* gp) { return gp->gouMaiPlayer(Role1); },
                 [](GlobalParameter* gp) { return gp->isHavePlayer(Role1); }},
        Purchase{"weapon", 1050, [](GlobalParameter* gp) { return gp->gouMaiWeapon(ZheDieNu); },
                 [](GlobalParameter* gp) { return gp->isHaveWeapon(ZheDieNu); }},
        Purchase{
            "strengthening", 50,
            [](GlobalParameter* gp) { return gp->qiangHuaRole(Role0, QiangHuaDamage); },
            [](GlobalParameter* gp) { return gp->getRole(Role0)->getQiangHuaDamageTimes() == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookingTest, ShopRefusesWhatIsOwnedNotForSaleOrTooDear) {
    GlobalParameter* gp = game();
    // Exactly one gold short of the weapon at 1050, yet enough for the role at 1000 bought further
    // down.
    gp->setGoldNum(1049, false);
    // Counting starts after the balance is set, so the counter must still read zero after the
    // refusals.
    int* goldEvents = countEvents("glodNumChanged");
    EXPECT_FALSE(gp->gouMaiPlayer(Role0));                 // owned from the start
    EXPECT_FALSE(gp->gouMaiPlayer(Monster));               // never for sale
    EXPECT_FALSE(gp->gouMaiWeapon(ZheDieNu));              // 1050
    EXPECT_FALSE(gp->gouMaiWeapon(MonsterWeapon));         // never for sale
    EXPECT_FALSE(gp->qiangHuaRole(Role1, QiangHuaBlood));  // not owned
    EXPECT_EQ(gp->getGoldNum(), 1049);
    EXPECT_EQ(*goldEvents, 0);

    EXPECT_TRUE(gp->gouMaiPlayer(Role1));
    EXPECT_FALSE(gp->gouMaiPlayer(Role1));
    // 1049 - 1000 = 49: the refused second purchase of the same role took nothing.
    EXPECT_EQ(gp->getGoldNum(), 49);
    EXPECT_FALSE(gp->qiangHuaRole(Role1, QiangHuaAttackSpeed));  // 50 for the first level
    // Brings the balance to exactly 50, the price of the first level, to show that gold may be
    // spent down to zero.
    gp->addGoldNum(1);
    EXPECT_TRUE(gp->qiangHuaRole(Role1, QiangHuaAttackSpeed));
    EXPECT_EQ(gp->getGoldNum(), 0);
    EXPECT_EQ(gp->getRole(Role1)->getQiangHuaAttackSpeedTimes(), 1);
    EXPECT_EQ(store()->getIntegerForKey(GameRole::speedKey(Role1)), 1);
}

// The price follows the level being bought: the sixth level already costs 100 although only five
// are held, and the eleventh costs 150. In all 900 gold goes, leaving 9100.
TEST_F(BookingTest, StrengtheningChargesTheLevelItBuys) {
    GlobalParameter* gp = game();
    gp->setGoldNum(10000, false);
    for (int level = 1; level <= 11; ++level) {
        ASSERT_TRUE(gp->qiangHuaRole(Role0, QiangHuaDefense));
    }
    // Five at 50, five at 100, one at 150.
    EXPECT_EQ(gp->getGoldNum(), 10000 - 250 - 500 - 150);
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaDefenseTimes(), 11);
}

TEST_F(BookingTest, ABookingUploadsOnceWithTheWholeGroup) {
    GlobalParameter* gp = game();
    gp->setGoldNum(3000, false);
    std::vector<std::string> forms;
    gp->setPlayerDataUploader([&](const std::string& form) { forms.push_back(form); });
    gp->setIsDengLuChengGong(true);
    ASSERT_TRUE(gp->gouMaiPlayer(Role2));
    // Gold and ownership both change, but they must arrive as one form; two forms would let the
    // server see a half-booked purchase.
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_NE(forms[0].find("gold=1000&"), std::string::npos) << forms[0];
    // haveRoles is a bit mask: bit 0 for the starting role and bit 2 for Role2 give 1 + 4 = 5.
    EXPECT_NE(forms[0].find("haveRoles=5&"), std::string::npos) << forms[0];
    ASSERT_TRUE(gp->qiangHuaRole(Role2, QiangHuaBlood));
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_NE(forms[1].find("gold=950&"), std::string::npos) << forms[1];
    // The form numbers roles from 1, so Role2 appears with the suffix 3.
    EXPECT_NE(forms[1].find("qiangHuaPlayer_blood_3=1&"), std::string::npos) << forms[1];
}

// Every write to the store fails while one lives, as on a full or broken disk.
struct RefusingStore {
    // The fault applies to the whole store layer, not to one object, so the destructor has to lift
    // it; leaving the scope early does so too.
    RefusingStore() {
        ax::StoreVfs::setWriteFault([] { return true; });
    }
    ~RefusingStore() { ax::StoreVfs::setWriteFault(nullptr); }
};

TEST_F(BookingTest, ShopSaysWhatBecameOfEachOperation) {
    GlobalParameter* gp = game();
    gp->setGoldNum(1100, false);
    Shop& shop = gp->getShop();
    EXPECT_EQ(shop.buyRole(Role0), ShopResult::Owned);
    EXPECT_EQ(shop.buyRole(Monster), ShopResult::NotForSale);
    EXPECT_EQ(shop.buyWeapon(TieLingDang), ShopResult::Owned);
    EXPECT_EQ(shop.buyWeapon(MonsterWeapon), ShopResult::NotForSale);
    // Strengthening a role that is not owned is answered with NotForSale, not with a result of its
    // own.
    EXPECT_EQ(shop.strengthen(Role1, QiangHuaBlood), ShopResult::NotForSale);
    {
        // 1100 gold would pay for either operation, so only the failing store can be the reason
        // for the refusal.
        RefusingStore refusing;
        EXPECT_EQ(shop.buyWeapon(ZheDieNu), ShopResult::StoreFailed);
        EXPECT_EQ(shop.strengthen(Role0, QiangHuaDamage), ShopResult::StoreFailed);
    }
    // Nothing of a refused booking is left, in memory or in the store.
    EXPECT_EQ(gp->getGoldNum(), 1100);
    EXPECT_FALSE(gp->isHaveWeapon(ZheDieNu));
    EXPECT_EQ(gp->getRole(Role0)->getQiangHuaDamageTimes(), 0);
    EXPECT_EQ(store()->getIntegerForKey(SavedKeys::goldNum), 1100);
    EXPECT_EQ(store()->getIntegerForKey(GameRole::damageKey(Role0)), 0);

    // The store goes on once the disk takes writes again.
    EXPECT_EQ(shop.buyWeapon(ZheDieNu), ShopResult::Bought);
    // Ownership is checked before the price: 50 gold would not pay for the weapon again, yet the
    // answer is Owned.
    EXPECT_EQ(shop.buyWeapon(ZheDieNu), ShopResult::Owned);
    EXPECT_EQ(shop.buyRole(Role1), ShopResult::NotEnoughGold);
    EXPECT_EQ(gp->getGoldNum(), 50);
    // Opens the same installation as a next run, so the values below come from disk and not from
    // memory.
    useDataDir("data/");
    EXPECT_EQ(game()->getGoldNum(), 50);
    EXPECT_TRUE(game()->isHaveWeapon(ZheDieNu));
}

}  // namespace
