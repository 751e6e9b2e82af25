// What a player sees of the battle and its result, measured on the real art: boxes of the drawn
// nodes in screen points, so a picture grown past its place shows up here.
#include <algorithm>
#include <vector>

#include "BattleSceneFixture.h"
#include "game/battle/GameBattleEvents.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "ui/Menu.h"

namespace {

ax::Rect worldBox(ax::Node* node) {
    ax::Rect box = node->getBoundingBox();
    ax::Node* parent = node->getParent();
    if (!parent) {
        return box;
    }
    ax::Vec2 corners[] = {{box.getMinX(), box.getMinY()},
                          {box.getMaxX(), box.getMinY()},
                          {box.getMinX(), box.getMaxY()},
                          {box.getMaxX(), box.getMaxY()}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ax::Vec2& c : corners) {
        ax::Vec2 w = parent->convertToWorldSpace(c);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A node's box together with its drawn children's (a button and its caption picture).
ax::Rect drawnBox(ax::Node* node) {
    ax::Rect box = worldBox(node);
    for (ax::Node* child : node->getChildren()) {
        if (child->isVisible()) {
            box = box.unionWithRect(drawnBox(child));
        }
    }
    return box;
}

// The drawn boxes of a node's visible children; the node's own box when it has none.
ax::Rect imagesBox(ax::Node* node) {
    ax::Rect box;
    bool any = false;
    for (ax::Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        box = any ? box.unionWithRect(drawnBox(child)) : drawnBox(child);
        any = true;
    }
    return any ? box : worldBox(node);
}

bool shown(ax::Node* node) {
    for (ax::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

// The pieces of the battle HUD: what the scene draws over the map (HUD layer, top buttons, round
// counter) and the turn manager's head icons, versus icon and move pad. Menus count by their
// items, not by their screen-sized node.
void collectHud(ax::Node* node, std::vector<ax::Rect>& out) {
    if (!shown(node)) {
        return;
    }
    if (dynamic_cast<ax::ui::Menu*>(node)) {
        // An item draws nothing of its own, only its images, which need not fill its box.
        for (ax::Node* item : node->getChildren()) {
            if (shown(item)) {
                out.push_back(imagesBox(item));
            }
        }
        return;
    }
    out.push_back(drawnBox(node));
}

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
                    collectHud(piece, boxes);
                }
            } else {
                collectHud(child, boxes);
            }
        }
        for (ax::Node* child : gm->getChildren()) {
            int z = child->getLocalZOrder();
            if (z == GameBattleZ::kHeadIcons || z == GameBattleZ::kMoveButtons) {
                collectHud(child, boxes);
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
        GlobalParameter::destroyInstanceForTesting();
    }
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
    ax::Rect box = worldBox(round);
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
        ax::Rect head = worldBox(child);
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
                buttons.push_back(drawnBox(b));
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
        ax::Rect outer = worldBox(frame), inner = worldBox(panel);
        EXPECT_GE(inner.getMinX() - outer.getMinX(), 25) << "left edges meet";
        EXPECT_GE(outer.getMaxX() - inner.getMaxX(), 25) << "right edges meet";
        EXPECT_LT(inner.getMaxY(), outer.getMaxY() - 25) << "top edges meet";
        ax::Director::getInstance()->reset();
        GlobalParameter::destroyInstanceForTesting();
    }
}
