// The role and weapon pages as a player uses them: taps through the input queue on the real art,
// and what they stored read back by a new run on the same store.
#include <algorithm>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/data/GameRole.h"
#include "game/data/GameWeapon.h"
#include "platform/StoreVfs.h"
#include "scene/ParticleSystem.h"
#include "skeleton/Armature.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/Slot.h"

namespace {

// Looks at direct children only, without descending, so a particle system nested deeper in the
// tree is not counted. The caller therefore has to pass the very node the sparkle is attached to.
int countParticles(ax::Node* node) {
    int n = 0;
    for (ax::Node* child : node->getChildren()) {
        n += dynamic_cast<ax::ParticleSystem*>(child) ? 1 : 0;
    }
    return n;
}

}  // namespace

// Fixture for both shop pages. Its helpers open a fresh hub and reach the page by tapping the hub
// button, so a test that calls restartRun() has to take the new MainScene pointer from a helper
// before it touches the screen again.
class ShopTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        passHints();
    }

    // The check is an EXPECT because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns a pointer. If the page fails to show, the failure is
    // recorded and the test carries on with the hub it got.
    MainScene* openRolePage() {
        MainScene* h = openHub();
        tapNode(h->getRoleButton());
        EXPECT_TRUE(shown(h->getRolePage().getJueSeLayout()));
        return h;
    }

    MainScene* openWeaponPage() {
        MainScene* h = openHub();
        tapNode(h->getWeaponButton());
        EXPECT_TRUE(shown(h->getWeaponPage().getWuQiLayout()));
        return h;
    }
};

// Gold is never set here: the run starts with exactly the price of one level, which is why a
// single purchase leaves 0. The second tap then has to be refused.
TEST_F(ShopTest, FiftyGoldBuyOneBloodLevelThenThePopupNamesTheFullCost) {
    MainScene* h = openRolePage();
    EXPECT_EQ(h->getRolePage().getCharactorIndex(), 0);
    EXPECT_TRUE(shown(h->getRolePage().getRoleOwnedGroup()));
    EXPECT_FALSE(shown(h->getRolePage().getRoleBuyGroup()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(h->getRolePage().getQiangHuaCostLabel(i)), "50") << i;
    }
    EXPECT_EQ(text(h->getRolePage().getRoleAttrLabel(0)), "168(+0)");
    // Taken before the purchase as a baseline, so the test depends on the gain of one blood level
    // (+5) and not on the absolute total. The same number must then appear in the game data, on
    // the role page and on the hub.
    int power = game()->getZhanDouLi();

    tapNode(h->getRolePage().getQiangHuaButton(0));
    EXPECT_EQ(game()->getGoldNum(), 0);
    EXPECT_EQ(text(h->getGoldLabel()), "0");
    EXPECT_EQ(text(h->getRolePage().getRoleAttrLabel(0)), "168(+5)");
    EXPECT_EQ(game()->getZhanDouLi(), power + 5);
    EXPECT_EQ(text(h->getRolePage().getJueSeZhanDouLiLabel()), std::to_string(power + 5));
    EXPECT_EQ(text(h->getZhanDouLiLabel()), std::to_string(power + 5));
    EXPECT_EQ(h->getWarnningLayer(), nullptr);
    EXPECT_EQ(countParticles(h->getRolePage().getJueSeLayout()), 1);  // the level-up sparkle
    // The sparkle has to remove itself: after 5.2 seconds the page must hold no particle system,
    // otherwise each purchase would leave one more node behind.
    seconds(5.2f);
    EXPECT_EQ(countParticles(h->getRolePage().getJueSeLayout()), 0);

    // With 0 gold left the price is still 50, so this tap must open the pop-up and leave the blood
    // level at 1.
    tapNode(h->getRolePage().getQiangHuaButton(0));
    ASSERT_NE(h->getWarnningLayer(), nullptr);
    std::vector<std::string> popup = textsUnder(h->getWarnningLayer());
    EXPECT_NE(std::find(popup.begin(), popup.end(), "50"), popup.end());
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaBloodTimes(), 1);
    // Nothing behind the pop-up reacts until it is confirmed.
    tapNode(h->getRolePage().getQiangHuaButton(1));
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaDamageTimes(), 0);
    confirmPopup(h);

    // From here on the values come from the store. The power total is checked again because it has
    // to be rebuilt from the saved level, and the old scene pointer is replaced a few lines below
    // before the page is read.
    restartRun();
    EXPECT_EQ(game()->getGoldNum(), 0);
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaBloodTimes(), 1);
    EXPECT_EQ(game()->getZhanDouLi(), power + 5);
    h = openRolePage();
    EXPECT_EQ(text(h->getRolePage().getRoleAttrLabel(0)), "168(+5)");
    EXPECT_EQ(text(h->getRolePage().getQiangHuaCostLabel(0)), "50");
}

// Covers the role page's three outcomes in order: refused for lack of gold, bought, and reselected
// by browsing. Each step relies on the gold and the shown role left by the step before it.
TEST_F(ShopTest, BrowsingToAnUnownedRoleOffersItAndBuyingItSelectsIt) {
    game()->setGoldNum(999, false);
    MainScene* h = openRolePage();
    tapNode(h->getRolePage().getRoleRightArrow());
    settle();
    EXPECT_EQ(h->getRolePage().getCharactorIndex(), 1);
    EXPECT_TRUE(shown(h->getRolePage().getRoleBuyGroup()));
    EXPECT_FALSE(shown(h->getRolePage().getRoleOwnedGroup()));
    EXPECT_EQ(text(h->getRolePage().getRolePriceLabel()), "1000");
    // Showing a role that is not owned must not select it; the selection moves later, with the
    // purchase.
    EXPECT_EQ(game()->getSelectedPlayer(), Role0);

    // One gold short: the full price is named and nothing is spent.
    tapNode(h->getRolePage().getRoleBuyButton());
    ASSERT_NE(h->getWarnningLayer(), nullptr);
    std::vector<std::string> popup = textsUnder(h->getWarnningLayer());
    EXPECT_NE(std::find(popup.begin(), popup.end(), "1000"), popup.end());
    confirmPopup(h);
    EXPECT_EQ(game()->getGoldNum(), 999);
    EXPECT_FALSE(game()->isHavePlayer(Role1));

    // 1200 - 1000 leaves 200, so the remainder proves that the price was deducted once and that
    // the balance was not simply cleared.
    game()->setGoldNum(1200, false);
    int power = game()->getZhanDouLi();
    tapNode(h->getRolePage().getRoleBuyButton());
    EXPECT_EQ(game()->getGoldNum(), 200);
    EXPECT_TRUE(game()->isHavePlayer(Role1));
    EXPECT_EQ(game()->getSelectedPlayer(), Role1);
    EXPECT_TRUE(shown(h->getRolePage().getRoleOwnedGroup()));
    EXPECT_FALSE(shown(h->getRolePage().getRoleBuyGroup()));
    // The new role adds 216 + 15 + 17 + 15 = 263 to the total. Nothing is taken off for the first
    // role although the selection moves away from it, so owned roles keep counting.
    EXPECT_EQ(game()->getZhanDouLi(), power + 216 + 15 + 17 + 15);
    EXPECT_EQ(text(h->getZhanDouLiLabel()), std::to_string(game()->getZhanDouLi()));
    // Compares node pointers: the hub must show the very display object that belongs to the bought
    // role, not merely one that looks the same.
    EXPECT_EQ(h->getMainPlayerDisplay(), game()->getRole(Role1)->getRoleArmatureDisplayMainStart());

    // Browsing back to the first role selects it again; the bought one stays owned.
    tapNode(h->getRolePage().getRoleLeftArrow());
    EXPECT_EQ(game()->getSelectedPlayer(), Role0);

    // Role2 is checked as well, so that saving one purchase cannot mark a neighbouring role as
    // owned unnoticed.
    restartRun();
    EXPECT_EQ(game()->getGoldNum(), 200);
    EXPECT_TRUE(game()->isHavePlayer(Role1));
    EXPECT_FALSE(game()->isHavePlayer(Role2));
}

TEST_F(ShopTest, EquippingSwapsTheMarkerAndTheHubWeaponWhileBuyingDoesNotEquip) {
    game()->setGoldNum(400, false);  // the first launch's grant comes before the keys below
    // Ownership is a bit mask with one bit per weapon index. 0b11 makes weapons 0 and 1 owned, so
    // the page offers to equip weapon 1 and to sell weapon 2.
    store()->setIntegerForKey(SavedKeys::weaponGouMai, 0b11);
    MainScene* h = openWeaponPage();
    EXPECT_EQ(h->getWeaponPage().getWeaponIndex(), 0);
    EXPECT_TRUE(shown(h->getWeaponPage().getEquippedMarker()));
    EXPECT_FALSE(shown(h->getWeaponPage().getEquipButton()));

    tapNode(h->getWeaponPage().getWeaponRightArrow());
    settle();
    EXPECT_EQ(h->getWeaponPage().getWeaponIndex(), 1);
    EXPECT_TRUE(shown(h->getWeaponPage().getEquipButton()));
    EXPECT_FALSE(shown(h->getWeaponPage().getEquippedMarker()));
    EXPECT_EQ(text(h->getWeaponPage().getWeaponAttrLabel(5)), "20-60");
    EXPECT_EQ(text(h->getWeaponPage().getWeaponInfoLabel()),
              LocalizedStrings::getStringByKey("WeaponInfo_2"));
    EXPECT_TRUE(shown(h->getWeaponPage().getWeaponInfoLabel()));
    // Unlike the role page, where browsing back to an owned role selects it, showing an owned
    // weapon leaves the equipped one alone until the equip button is tapped.
    EXPECT_EQ(game()->getSelectedWeaponType(), TieLingDang);

    tapNode(h->getWeaponPage().getEquipButton());
    EXPECT_EQ(game()->getSelectedWeaponType(), YinLingDang);
    EXPECT_TRUE(shown(h->getWeaponPage().getEquippedMarker()));
    EXPECT_FALSE(shown(h->getWeaponPage().getEquipButton()));
    // The fighter on the hub takes the new weapon into his hand.
    auto* figure = dynamic_cast<ax::ArmatureDisplay*>(h->getMainPlayerDisplay());
    ASSERT_NE(figure, nullptr);
    // The weapon in the figure's hand is whatever the "weapon" slot currently displays, so the
    // swap is proved by its texture name. Each pointer on the way there is asserted first because
    // the comparison dereferences all of them.
    ax::Slot* hand = figure->getArmature()->getSlot("weapon");
    ASSERT_TRUE(hand && hand->getCurrentDisplay() && hand->getCurrentDisplay()->texture);
    EXPECT_EQ(hand->getCurrentDisplay()->texture->name,
              game()->getWeapon(YinLingDang)->getWeaponArmaturePictureName());

    // Weapon 2 costs 700: refused with 400, bought with 800, and weapon 1 stays equipped.
    tapNode(h->getWeaponPage().getWeaponRightArrow());
    settle();
    EXPECT_TRUE(shown(h->getWeaponPage().getWeaponBuyGroup()));
    EXPECT_EQ(text(h->getWeaponPage().getWeaponPriceLabel()), "700");
    tapNode(h->getWeaponPage().getWeaponBuyButton());
    std::vector<std::string> popup = textsUnder(h->getWarnningLayer());
    EXPECT_NE(std::find(popup.begin(), popup.end(), "700"), popup.end());
    confirmPopup(h);
    EXPECT_FALSE(game()->isHaveWeapon(CanHongJian));

    // 800 - 700 leaves 100. The page still shows weapon 2 after the refusal, so the buy button can
    // be tapped again without browsing.
    game()->setGoldNum(800, false);
    int power = game()->getZhanDouLi();
    tapNode(h->getWeaponPage().getWeaponBuyButton());
    EXPECT_EQ(game()->getGoldNum(), 100);
    EXPECT_TRUE(game()->isHaveWeapon(CanHongJian));
    EXPECT_EQ(game()->getSelectedWeaponType(), YinLingDang);
    EXPECT_TRUE(shown(h->getWeaponPage().getEquipButton()));
    EXPECT_FALSE(shown(h->getWeaponPage().getWeaponBuyGroup()));
    // 30 + 17 + 8 + 5 = 60 is added although the weapon is not equipped: owning it is enough to
    // raise the total.
    EXPECT_EQ(game()->getZhanDouLi(), power + 30 + 17 + 8 + 5);

    restartRun();
    EXPECT_EQ(game()->getGoldNum(), 100);
    EXPECT_TRUE(game()->isHaveWeapon(CanHongJian));
    EXPECT_TRUE(game()->isHaveWeapon(YinLingDang));
    EXPECT_FALSE(game()->isHaveWeapon(ZheDieNu));
}

// A store that refuses the booking: each page says the purchase was not saved, and nothing of it
// is left in gold, weapons or levels.
TEST_F(ShopTest, ARefusedBookingSaysSoOnEveryPageAndBuysNothing) {
    // Far more than either price, so a refusal below can come only from the failed write and not
    // from a lack of gold.
    game()->setGoldNum(5000, false);
    MainScene* h = openWeaponPage();
    tapNode(h->getWeaponPage().getWeaponRightArrow());
    settle();
    ASSERT_TRUE(shown(h->getWeaponPage().getWeaponBuyButton()));
    const std::string refused = LocalizedStrings::getStringByKey("gouMaiBaoCunShiBai");
    // Scope guard around the store's write fault: writes fail from construction until the end of
    // the block. The destructor clears the fault on any exit, so it cannot leak into the steps or
    // tests that follow.
    struct Refusing {
        Refusing() {
            ax::StoreVfs::setWriteFault([] { return true; });
        }
        ~Refusing() { ax::StoreVfs::setWriteFault(nullptr); }
    };
    {
        // The block spans just the tap. The pop-up is read and confirmed with writes working
        // again.
        Refusing refusing;
        tapNode(h->getWeaponPage().getWeaponBuyButton());
    }
    std::vector<std::string> texts = textsUnder(h->getWarnningLayer());
    EXPECT_NE(std::find(texts.begin(), texts.end(), refused), texts.end());
    confirmPopup(h);
    EXPECT_FALSE(game()->isHaveWeapon(YinLingDang));
    EXPECT_TRUE(shown(h->getWeaponPage().getWeaponBuyButton()));

    // Same run and same gold as before. The balance is checked once, after both refusals, so the
    // 5000 below covers the weapon and the upgrade together.
    h = openRolePage();
    {
        Refusing refusing;
        tapNode(h->getRolePage().getQiangHuaButton(QiangHuaDamage));
    }
    texts = textsUnder(h->getWarnningLayer());
    EXPECT_NE(std::find(texts.begin(), texts.end(), refused), texts.end());
    EXPECT_EQ(game()->getGoldNum(), 5000);
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaDamageTimes(), 0);
}

// The rows sit on both sides of the points where the rules change. The cost is 50 at levels 0 and
// 4, 100 at 5 and 9, and 150 at 10 and 11. The bonus is not linear either: blood gives 25 at level
// 5, 65 at level 10 and 77 at level 11, so that last level alone adds 12.
TEST_F(ShopTest, CostsAndBonusesFollowEachAttributesOwnLevel) {
    struct Case {
        int levels[4];  // blood, damage, defense, speed
        const char* costs[4];
        const char* values[4];
    } cases[] = {
        {{0, 0, 0, 0}, {"50", "50", "50", "50"}, {"168(+0)", "10(+0)", "12(+0)", "10(+0)"}},
        {{5, 0, 0, 0}, {"100", "50", "50", "50"}, {"168(+25)", "10(+0)", "12(+0)", "10(+0)"}},
        {{4, 9, 10, 11},
         {"50", "100", "150", "150"},
         {"168(+20)", "10(+35)", "12(+10)", "10(+11)"}},
        {{10, 11, 0, 0}, {"150", "150", "50", "50"}, {"168(+65)", "10(+50)", "12(+0)", "10(+0)"}},
        {{11, 5, 0, 0}, {"150", "100", "50", "50"}, {"168(+77)", "10(+15)", "12(+0)", "10(+0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels[0]) + "," + std::to_string(c.levels[1]));
        restartRun();
        passHints();
        // Levels are written straight to the store, with no gold spent, and before the page opens
        // and fills its labels. All four keys are written for every row, zeros included, because a
        // restarted run keeps the store and a level from the previous row would otherwise remain.
        store()->setIntegerForKey(GameRole::bloodKey(0), c.levels[0]);
        store()->setIntegerForKey(GameRole::damageKey(0), c.levels[1]);
        store()->setIntegerForKey(GameRole::defenseKey(0), c.levels[2]);
        store()->setIntegerForKey(GameRole::speedKey(0), c.levels[3]);
        MainScene* h = openRolePage();
        // Index i means the same attribute in the cost labels, the value labels and the table:
        // blood, damage, defense, speed.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(text(h->getRolePage().getQiangHuaCostLabel(i)), c.costs[i]) << i;
            EXPECT_EQ(text(h->getRolePage().getRoleAttrLabel(i)), c.values[i]) << i;
        }
    }
}

// An end is index 0 on the left, and index 3 for roles or 9 for weapons on the right. A tap there
// must neither wrap round nor start a slide.
TEST_F(ShopTest, ArrowsAtTheEndsOfBothCarouselsChangeNothing) {
    struct Case {
        const char* what;
        bool weapons;
        int start;
        bool right;
    } cases[] = {
        {"first role, left", false, 0, false},
        {"last role, right", false, 3, true},
        {"first weapon, left", true, 0, false},
        {"last weapon, right", true, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRun();
        passHints();
        game();  // the first launch's grant comes before the keys below
        // Four role bits and ten weapon bits: everything is owned, so the last entry of either
        // carousel can be the selected one when the page opens.
        store()->setIntegerForKey(SavedKeys::playerGouMai, 0b1111);
        store()->setIntegerForKey(SavedKeys::weaponGouMai, 0x3ff);
        // The page opens on the selected entry, which puts the carousel at the wanted end without
        // any taps. The carousel not under test stays at 0.
        game()->setSelectedPlayer(static_cast<PlayerType>(c.weapons ? 0 : c.start));
        game()->setSelectedWeaponType(static_cast<WeaponType>(c.weapons ? c.start : 0));
        MainScene* h = c.weapons ? openWeaponPage() : openRolePage();
        const std::vector<ax::Node*>& shownNodes =
            c.weapons ? h->getWeaponPage().getWeaponDisplays() : h->getRolePage().getRoleDisplays();
        // Positions are recorded before the first tap; the comparison below needs the layout as
        // the page opened it.
        std::vector<ax::Vec2> before;
        for (ax::Node* n : shownNodes) {
            before.push_back(n->getPosition());
        }
        ax::ui::Button* arrow = c.weapons ? (c.right ? h->getWeaponPage().getWeaponRightArrow()
                                                     : h->getWeaponPage().getWeaponLeftArrow())
                                          : (c.right ? h->getRolePage().getRoleRightArrow()
                                                     : h->getRolePage().getRoleLeftArrow());
        tapNode(arrow);
        tapNode(arrow);
        EXPECT_EQ(
            c.weapons ? h->getWeaponPage().getWeaponIndex() : h->getRolePage().getCharactorIndex(),
            c.start);
        // There is deliberately no settle() before this loop. A slide started by mistake would
        // still be running and show up in the action count, whereas waiting would hide it.
        for (size_t i = 0; i < shownNodes.size(); ++i) {
            EXPECT_EQ(shownNodes[i]->getNumberOfRunningActions(), 0u) << i;
            EXPECT_EQ(shownNodes[i]->getPosition(), before[i]) << i;
        }
        // The role page refreshes: the shown role stays the one chosen.
        if (!c.weapons) {
            EXPECT_EQ(game()->getSelectedPlayer(), c.start);
        }
    }
}

// Taps arrive without waiting for the slide, so each new move has to replace the one in progress.
// Two moves running on one container would compete and could leave it off its resting place.
TEST_F(ShopTest, RapidArrowTapsLeaveOneMovePerContainerAndEndOnTheLastChoice) {
    struct Case {
        const char* what;
        bool weapons;
        std::vector<bool> taps;  // true = right arrow
        int end;
    } cases[] = {
        {"roles", false, {true, true, true, false, true, true}, 3},
        {"roles back and forth", false, {true, false, true, false}, 0},
        {"weapons", true, {true, true, true, true, true, false, false, true}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRun();
        passHints();
        MainScene* h = c.weapons ? openWeaponPage() : openRolePage();
        const std::vector<ax::Node*>& containers =
            c.weapons ? h->getWeaponPage().getWeaponDisplays() : h->getRolePage().getRoleDisplays();
        for (bool right : c.taps) {
            ax::ui::Button* arrow = c.weapons ? (right ? h->getWeaponPage().getWeaponRightArrow()
                                                       : h->getWeaponPage().getWeaponLeftArrow())
                                              : (right ? h->getRolePage().getRoleRightArrow()
                                                       : h->getRolePage().getRoleLeftArrow());
            tapNode(arrow);
            for (size_t i = 0; i < containers.size(); ++i) {
                // Zero is allowed too, since a tap at the end of the carousel starts nothing. The
                // check runs after each tap because a pile-up could be gone again by the time
                // everything has settled.
                ASSERT_LE(containers[i]->getNumberOfRunningActions(), 1u) << i;
            }
        }
        settle();
        int index =
            c.weapons ? h->getWeaponPage().getWeaponIndex() : h->getRolePage().getCharactorIndex();
        EXPECT_EQ(index, c.end);
        // Resting place and full scale of the shown entry, which differ between the pages. The
        // match must be exact, so an interrupted slide may not leave any drift behind.
        ax::Vec2 rest = c.weapons ? ax::Vec2(450, 500) : ax::Vec2(400, 330);
        float full = c.weapons ? 1.0f : 1.4f;
        for (int i = 0; i < static_cast<int>(containers.size()); ++i) {
            ax::Node* n = containers[i];
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << i;
            if (i == index) {
                EXPECT_EQ(n->getPosition(), rest);
                EXPECT_FLOAT_EQ(n->getScale(), full);
                EXPECT_EQ(n->getOpacity(), 255);
            } else {
                // Entries that are not shown must be fully transparent and also away from the
                // resting place, so none is left stacked on the chosen one.
                EXPECT_EQ(n->getOpacity(), 0) << i;
                EXPECT_NE(n->getPosition(), rest) << i;
            }
        }
        // The small pictures follow the same index: the chosen one at full scale, the others at
        // 0.6 for weapons or 0.7 for roles. A skipped or doubled update during the rapid taps
        // would leave a wrong one enlarged.
        const std::vector<ax::Node*>& heads =
            c.weapons ? h->getWeaponPage().getWeaponIcons() : h->getRolePage().getRoleHeads();
        float aside = c.weapons ? 0.6f : 0.7f;
        for (int i = 0; i < static_cast<int>(heads.size()); ++i) {
            EXPECT_FLOAT_EQ(heads[i]->getScale(), i == index ? 1.0f : aside) << i;
        }
    }
}
