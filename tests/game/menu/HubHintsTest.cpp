// The hub's first-visit hints on the role page: the strengthening hint on the first opening of the
// page, the start hint after the first attack strengthening attempt, each once per installation.
#include "HubFixture.h"
#include "game/data/GameRole.h"

class HubHintsTest : public HubTest {
protected:
    static int hintKey(int step) {
        return store()->getIntegerForKey(SavedKeys::leaderMainScene(step).c_str());
    }
    static ax::Vec2 worldOf(ax::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(HubHintsTest, StrengthenHintThenStartHintOncePerInstallation) {
    MainScene* h = openHub();
    ASSERT_NE(h->getHints().getLeadLayer(), nullptr);  // the role button hint
    EXPECT_EQ(hintKey(2), 0);

    tap(worldOf(h->getRoleButton()));
    EXPECT_TRUE(shown(h->getRolePage().getJueSeLayout()));
    ASSERT_NE(h->getHints().getLeadLayer(), nullptr);
    EXPECT_EQ(hintKey(2), 1);
    ASSERT_NE(h->getHints().getLeadButton(), nullptr);
    EXPECT_EQ(worldOf(h->getHints().getLeadButton()),
              worldOf(h->getRolePage().getDamageUpButton()));

    // Only the highlighted control works: the blood control next to it is covered.
    tapNode(h->getRolePage().getQiangHuaButton(0));
    EXPECT_EQ(game()->getGoldNum(), 50);
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaBloodTimes(), 0);

    tap(worldOf(h->getRolePage().getDamageUpButton()));
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaDamageTimes(), 1);
    EXPECT_EQ(game()->getGoldNum(), 0);
    ASSERT_NE(h->getHints().getLeadLayer(), nullptr);
    EXPECT_EQ(hintKey(3), 1);
    EXPECT_EQ(worldOf(h->getHints().getLeadButton()),
              worldOf(h->getRolePage().getJueSeStartButton()));

    // A new run: the page opens and the attempt is refused, with no hint either time.
    restartRun();
    h = openHub();
    EXPECT_EQ(h->getHints().getLeadLayer(), nullptr);
    tapNode(h->getRoleButton());
    EXPECT_EQ(h->getHints().getLeadLayer(), nullptr);
    tapNode(h->getRolePage().getQiangHuaButton(1));
    EXPECT_NE(h->getWarnningLayer(), nullptr);
    EXPECT_EQ(h->getHints().getLeadLayer(), nullptr);
}

TEST_F(HubHintsTest, ARefusedFirstAttackAttemptAlsoBringsTheStartHint) {
    for (int step : {1, 2}) {
        store()->setIntegerForKey(SavedKeys::leaderMainScene(step).c_str(), 1);
    }
    game()->setGoldNum(0, false);
    MainScene* h = openHub();
    tapNode(h->getRoleButton());
    EXPECT_EQ(h->getHints().getLeadLayer(), nullptr);

    tapNode(h->getRolePage().getQiangHuaButton(1));
    EXPECT_NE(h->getWarnningLayer(), nullptr);
    ASSERT_NE(h->getHints().getLeadLayer(), nullptr);
    EXPECT_EQ(hintKey(3), 1);
    EXPECT_EQ(game()->getRole(Role0)->getQiangHuaDamageTimes(), 0);
}
