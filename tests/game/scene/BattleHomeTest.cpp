#include "../../scenarios/FrontDoorPlayer.h"
#include "BattleSceneFixture.h"
#include "events/EventKeyboard.h"
#include "game/data/GlobalParameter.h"
#include "game/data/SavedKeys.h"
#include "game/menu/MainScene.h"
#include "game/shell/AppDelegate.h"
#include "scene/Director.h"
#include "scene/InputQueue.h"

namespace {

using Player = FrontDoorPlayer;

}  // namespace

// Every way out of a battle that is not a retry or the next battle lands on a new hub: the
// result screens' home and strengthen buttons and the leave-battle confirmation.
class BattleHomeTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        AppDelegate::installRoutes(*game());
        for (int step = 1; step <= 3; ++step) {
            store()->setIntegerForKey(SavedKeys::leaderMainScene(step), 1);
        }
    }

    // Taps `tag` of the result screen through its own handler and answers the hub it opened.
    MainScene* leaveBy(GameScene* scene, int tag) {
        ax::Node* button = findTagged(scene->getResultLayer(), tag);
        EXPECT_NE(button, nullptr) << "no button " << tag;
        if (!button) {
            return nullptr;
        }
        if (game()->getSelectedGameMode() == luanDou) {
            scene->menuCallbackGameOverLuanDou(button, ax::ui::Widget::TouchEventType::ENDED);
        } else {
            scene->menuCallbackGameOverGuanKa(button, ax::ui::Widget::TouchEventType::ENDED);
        }
        frames(2);
        return Player::screen<MainScene>();
    }
};

TEST_F(BattleHomeTest, ResultButtonsAndTheLeaveConfirmationOpenTheHub) {
    struct Case {
        GameMode mode;
        bool win;
        int tag;
        bool rolePage;
    } cases[] = {
        {guanKa, true, 1, false},    // story home
        {guanKa, false, 4, true},    // strengthen after a defeat
        {luanDou, false, 1, false},  // free-for-all home
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " tag " << c.tag);
        GameScene* scene = enterBattle(c.mode, 2);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(endWith(scene, c.win));
        MainScene* hub = leaveBy(scene, c.tag);
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->getRolePage().getJueSeLayout()->isVisible(), c.rolePage);
        EXPECT_EQ(hub->getMainLayout()->isVisible(), !c.rolePage);
        EXPECT_EQ(game()->getMainSceneWaitShowLayerIndex(), 0);
    }

    GameScene* scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    scene->showExitQueRen();
    ax::Node* leave = findTagged(scene->getExitDialog(), 1);
    ASSERT_NE(leave, nullptr);
    scene->menuCallbackExitQueRen(leave, ax::ui::Widget::TouchEventType::ENDED);
    frames(2);
    ASSERT_NE(Player::screen<MainScene>(), nullptr) << "leaving the battle goes home";
    EXPECT_TRUE(Player::screen<MainScene>()->getMainLayout()->isVisible());
}

// The back key of the device, through the input queue as the host delivers it: it asks to leave
// as the exit button does, a second press takes the question back, and once the battle is over
// it leaves the result screen to its own buttons.
TEST_F(BattleHomeTest, BackKeyAsksToLeaveAndTakesTheQuestionBack) {
    ax::InputQueue* input = ax::Director::getInstance()->getInputQueue();
    auto pressBack = [&] {
        input->key(static_cast<int>(ax::EventKeyboard::KeyCode::KEY_BACK), true);
        input->key(static_cast<int>(ax::EventKeyboard::KeyCode::KEY_BACK), false);
        frames(1);
    };
    GameScene* scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    pressBack();
    ASSERT_NE(scene->getExitDialog(), nullptr) << "back asks whether to leave";
    EXPECT_NE(findTagged(scene->getExitDialog(), 1), nullptr);
    pressBack();
    EXPECT_EQ(scene->getExitDialog(), nullptr) << "a second back takes the question back";
    pressBack();
    ax::Node* leave = findTagged(scene->getExitDialog(), 1);
    ASSERT_NE(leave, nullptr);
    scene->menuCallbackExitQueRen(leave, ax::ui::Widget::TouchEventType::ENDED);
    frames(2);
    EXPECT_NE(Player::screen<MainScene>(), nullptr) << "confirming leaves for the hub";

    scene = enterBattle(guanKa, 2);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(endWith(scene, true));
    pressBack();
    EXPECT_EQ(scene->getExitDialog(), nullptr) << "the result screen has its own ways out";
}
