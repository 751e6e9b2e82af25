// What a player sees of the battle and its result, measured on the real art: boxes of the drawn
// nodes in screen points, so a picture grown past its place shows up here.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "game/battle/GameBattleEvents.h"
#include "game/display/ScreenBoxes.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "ui/Menu.h"

namespace {

// Area of the union of the boxes clipped to the screen, counted on a 4-point grid.
double coveredShare(const std::vector<ax::Rect>& boxes, float width, float height) {
    constexpr int kCell = 4;
    int cols = static_cast<int>(width) / kCell, rows = static_cast<int>(height) / kCell;
    std::vector<char> covered(static_cast<size_t>(cols * rows), 0);
    for (const ax::Rect& b : boxes) {
        int c0 = std::max(0, static_cast<int>(b.getMinX()) / kCell);
        int c1 = std::min(cols, static_cast<int>(b.getMaxX()) / kCell + 1);
        int r0 = std::max(0, static_cast<int>(b.getMinY()) / kCell);
        int r1 = std::min(rows, static_cast<int>(b.getMaxY()) / kCell + 1);
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                covered[static_cast<size_t>(r * cols + c)] = 1;
            }
        }
    }
    return static_cast<double>(std::count(covered.begin(), covered.end(), 1)) / covered.size();
}

}  // namespace

class ScreenLayoutTest : public BattleTest {
protected:
    std::vector<ax::Rect> hudBoxes(GameScene* scene) {
        std::vector<ax::Rect> boxes;
        GameManager* gm = scene->getGameManager();
        for (ax::Node* child : scene->getChildren()) {
            if (child == gm) {
                continue;
            }
            if (child == scene->getHudLayer()) {
                for (ax::Node* piece : child->getChildren()) {
                    ScreenBoxes::collectShown(piece, boxes);
                }
            } else {
                ScreenBoxes::collectShown(child, boxes);
            }
        }
        for (ax::Node* child : gm->getChildren()) {
            int z = child->getLocalZOrder();
            if (z == GameBattleZ::kHeadIcons || z == GameBattleZ::kMoveButtons) {
                ScreenBoxes::collectShown(child, boxes);
            }
        }
        return boxes;
    }
};

// The HUD at the start of every story level leaves the fight visible: at most 15 % of the
// screen, and no combatant on the screen stands under a piece of it.
TEST_F(ScreenLayoutTest, BattleHudCoversLittleAndNoCombatant) {
    ax::Size screen = ax::Director::getInstance()->getVisibleSize();
    for (int level : {1, 5, 10, 15, 20}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        GameScene* scene = enterBattle(guanKa, level);
        ASSERT_NE(scene, nullptr);
        scene->setIsPause(false);
        seconds(3);  // the combatants land and the camera settles on the human
        std::vector<ax::Rect> boxes = hudBoxes(scene);
        ASSERT_GE(boxes.size(), 10u) << "HUD pieces missing";
        double share = coveredShare(boxes, screen.width, screen.height);
        RecordProperty("hud_share_level_" + std::to_string(level), std::to_string(share));
        EXPECT_LE(share, 0.15);
        ax::Rect view(0, 0, screen.width, screen.height);
        for (GamePlayer* p : scene->getGameManager()->getPlayers()) {
            ax::Vec2 at = p->getParent()->convertToWorldSpace(p->getPosition());
            if (!view.containsPoint(at)) {
                continue;
            }
            for (const ax::Rect& b : boxes) {
                EXPECT_FALSE(b.containsPoint(at))
                    << "a combatant at (" << at.x << ", " << at.y << ") stands under the HUD box ("
                    << b.getMinX() << ", " << b.getMinY() << ", " << b.size.width << " x "
                    << b.size.height << ")";
            }
        }
        ax::Director::getInstance()->reset();
        endRun();
    }
}

// Whoever's turn it is and the one he shoots at are never under the HUD when the camera has
// framed the turn: at every turn start of three story levels, played through by the computer.
TEST_F(ScreenLayoutTest, TurnFramingKeepsTheFighterAndHisTargetClearOfTheHud) {
    ax::Size screen = ax::Director::getInstance()->getVisibleSize();
    ax::Rect view(0, 0, screen.width, screen.height);
    int framedInAll = 0;
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        GameManager::setAutoplayDefault(true);
        GameScene* scene = enterBattle(guanKa, level);
        GameManager::setAutoplayDefault(false);
        ASSERT_NE(scene, nullptr);
        scene->setIsPause(false);
        GameManager* gm = scene->getGameManager();
        // A figure counts by its feet, chest and head: what a player must see of it.
        auto underHud = [&](GamePlayer* p, const std::vector<ax::Rect>& boxes) -> std::string {
            float scale = gm->getMapLayer()->getScale();
            for (float up : {0.0f, 50.0f, 90.0f}) {
                ax::Vec2 at =
                    p->getParent()->convertToWorldSpace(p->getPosition() + ax::Vec2(0, up));
                if (!view.containsPoint(at)) {
                    continue;
                }
                for (const ax::Rect& b : boxes) {
                    if (b.containsPoint(at)) {
                        std::ostringstream what;
                        what << "(" << at.x << ", " << at.y << ") under the HUD box ("
                             << b.getMinX() << ", " << b.getMinY() << ", " << b.size.width << " x "
                             << b.size.height << ") at zoom " << scale;
                        return what.str();
                    }
                }
            }
            return {};
        };
        int turns = 0;
        int framed = 0;
        auto turnKey = [&] { return gm->getHuiHeNum() * 1000 + gm->getAttackIndex(); };
        int last = turnKey();
        for (int frame = 0; frame < 60 * 60 * 4 && gm->getBattleResult() < 0 && turns < 12;
             ++frame) {
            frames(1);
            if (turnKey() == last) {
                continue;
            }
            last = turnKey();
            ++turns;
            GamePlayer* acting = gm->getCurrentAttacker();
            if (!acting) {
                continue;
            }
            // The camera takes the turn's combatant and comes to rest on him, or has followed
            // him a second when he shoots (a computer may walk, then shoot, before it rests).
            until([&] { return gm->getCameraTarget() == acting; }, 2);
            ax::Vec2 before = gm->getMapLayer()->getPosition();
            bool framedNow = false;
            for (int i = 0; i < 6 * 60 && !framedNow; ++i) {
                frames(1);
                ax::Vec2 now = gm->getMapLayer()->getPosition();
                bool following = gm->getCameraTarget() == acting && gm->camera().isFollowing();
                bool rested =
                    now.distance(before) < 2 && std::fabs(gm->getMapLayer()->getScale() -
                                                          gm->camera().getTargetScale()) < 0.05f;
                bool shooting = !gm->getBullets().empty();
                if (shooting || !following) {
                    framedNow = i >= 60;
                    break;
                }
                framedNow = rested && i >= 30;
                before = now;
            }
            if (!framedNow) {
                continue;
            }
            ++framed;
            std::vector<ax::Rect> boxes = hudBoxes(scene);
            // His target: the one a computer chose, or the nearest living opponent.
            GamePlayer* target = acting->getIsAutoAttack() ? acting->getLastTarget() : nullptr;
            if (!target || target->getPlayerStatus() == PlayerStatus::Dead) {
                target = nullptr;
                for (GamePlayer* p : gm->getPlayers()) {
                    if (p->getPlayerStatus() == PlayerStatus::Dead ||
                        p->getGameObjType() == acting->getGameObjType()) {
                        continue;
                    }
                    if (!target || p->getPosition().distance(acting->getPosition()) <
                                       target->getPosition().distance(acting->getPosition())) {
                        target = p;
                    }
                }
            }
            std::vector<GamePlayer*> seen = {acting};
            if (target) {
                seen.push_back(target);
            }
            for (GamePlayer* p : seen) {
                std::string why = underHud(p, boxes);
                EXPECT_TRUE(why.empty())
                    << "turn " << turns << ": " << (p == acting ? "the fighter" : "his target")
                    << " at " << why;
            }
        }
        RecordProperty("framed_turns_level_" + std::to_string(level), framed);
        // How many turns the camera rests on before the shot depends on how the level plays
        // out; every level must give at least one, and the three together a fair number.
        EXPECT_GE(framed, 1) << "no framed turn to judge";
        framedInAll += framed;
        ax::Director::getInstance()->reset();
        endRun();
    }
    EXPECT_GE(framedInAll, 8) << "too few framed turns to judge";
}

// Three digits of the round counter fit on the screen, and the counter sits below the row of
// head icons however many enemies the level lists.
TEST_F(ScreenLayoutTest, RoundCounterShowsThreeDigitsOnScreen) {
    GameScene* scene = enterBattle(guanKa, 20);
    ASSERT_NE(scene, nullptr);
    scene->getGameManager()->setHuiHeNum(128);
    send(GameBattleEvents::kNextHuiHe);
    ax::LabelAtlas* round = scene->getHuiHeLabel();
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->getString(), "128");
    ax::Rect box = ScreenBoxes::worldBox(round);
    ax::Size screen = ax::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(box.size.width, 3 * 31, 0.5) << "digits shown at their atlas size";
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), screen.width);
    EXPECT_GE(box.getMinY(), 0);
    EXPECT_LE(box.getMaxY(), screen.height);
    for (ax::Node* child : scene->getGameManager()->getChildren()) {
        if (child->getLocalZOrder() != GameBattleZ::kHeadIcons || !child->isVisible()) {
            continue;
        }
        ax::Rect head = ScreenBoxes::worldBox(child);
        if (head.size.height > 150) {
            continue;  // the countdown label, not a head
        }
        EXPECT_FALSE(head.intersectsRect(box)) << "a head icon at x " << head.getMidX();
    }
}

// The home, again and strengthen (or next) buttons of the story result stand apart, captions
// included, after a defeat and after a victory; the hint under them fits the screen.
TEST_F(ScreenLayoutTest, StoryResultButtonsDoNotOverlap) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "victory" : "defeat");
        GameScene* scene = enterBattle(guanKa, 2);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(endWith(scene, win));
        ax::Node* layer = scene->getResultLayer();
        std::vector<ax::Rect> buttons;
        for (int tag : {1, 2, 3, 4}) {
            if (ax::Node* b = findTagged(layer, tag)) {
                buttons.push_back(ScreenBoxes::drawnBox(b));
            }
        }
        ASSERT_EQ(buttons.size(), 3u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(buttons[i].intersectsRect(buttons[j]))
                    << "buttons " << i << " and " << j << " overlap";
            }
        }
        // The inner panel stands inside the frame with the frame's border showing round it.
        ax::Node* frame = nullptr;
        for (ax::Node* child : layer->getChildren()) {
            if (dynamic_cast<ax::Scale9Sprite*>(child)) {
                frame = child;
            }
        }
        ASSERT_NE(frame, nullptr);
        ax::Node* panel = nullptr;
        for (ax::Node* child : frame->getChildren()) {
            if (dynamic_cast<ax::Scale9Sprite*>(child)) {
                panel = child;
            }
        }
        ASSERT_NE(panel, nullptr);
        ax::Rect outer = ScreenBoxes::worldBox(frame), inner = ScreenBoxes::worldBox(panel);
        EXPECT_GE(inner.getMinX() - outer.getMinX(), 25) << "left edges meet";
        EXPECT_GE(outer.getMaxX() - inner.getMaxX(), 25) << "right edges meet";
        EXPECT_LT(inner.getMaxY(), outer.getMaxY() - 25) << "top edges meet";
        ax::Director::getInstance()->reset();
        endRun();
    }
}
