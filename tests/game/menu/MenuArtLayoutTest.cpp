// The menu pictures against the places the screens put them: what a player reads or taps must
// not sit under another picture or outside its frame. These catch art resized back into overlap.
#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/data/GlobalParameter.h"
#include "game/display/WarnningLayer.h"
#include "game/menu/LevelSelectScene.h"
#include "game/menu/ShopPageParts.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"

namespace {

// A node's box in world space (none of these nodes is rotated); `parent` for a node held outside
// the tree, such as a clipping stencil.
ax::Rect worldBox(const ax::Node* node, const ax::Node* parent = nullptr) {
    ax::Rect local = node->getBoundingBox();
    if (!parent) {
        parent = node->getParent();
    }
    if (!parent) {
        return local;
    }
    ax::Vec2 lo = parent->convertToWorldSpace(local.origin);
    ax::Vec2 hi =
        parent->convertToWorldSpace(local.origin + ax::Vec2(local.size.width, local.size.height));
    return ax::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Boxes that only touch along an edge do not overlap.
bool overlap(const ax::Rect& a, const ax::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool inside(const ax::Rect& inner, const ax::Rect& outer, float slack = 0.5f) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

std::string describe(const ax::Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") - (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

std::string pictureOf(const ax::Node* node) {
    auto* sprite = dynamic_cast<const ax::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// The first sprite directly under `parent` showing the picture whose path ends in `file`.
ax::Node* childShowing(ax::Node* parent, const std::string& file) {
    for (ax::Node* child : parent->getChildren()) {
        std::string path = pictureOf(child);
        if (path.size() >= file.size() &&
            path.compare(path.size() - file.size(), file.size(), file) == 0) {
            return child;
        }
    }
    return nullptr;
}

// The hub's pop-up frame: the nine-slice picture under the open pop-up layer.
ax::Node* popupFrame(ax::Node* popup) {
    for (ax::Node* child : popup->getChildren()) {
        if (!child->getChildren().empty() && !dynamic_cast<ax::ui::Button*>(child)) {
            return child;
        }
    }
    return nullptr;
}

template <class T>
T* firstUnder(ax::Node* node) {
    for (ax::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

class MenuArtLayoutTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        ax::Director::getInstance()->setDesignResolutionSize(
            1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        passHints();
    }
};

TEST_F(MenuArtLayoutTest, HubButtonsAndTheNoticeLeaveEachOtherAndTheRoleStageFree) {
    game()->setLuanDouJiFen(123456);
    game()->setName("云朵小龙");
    MainScene* h = openHub();
    ASSERT_NE(h, nullptr);

    std::vector<ax::Node*> buttons = {h->getRoleButton(), h->getWeaponButton(),
                                      h->getPaiHangButton(), h->getLevelButton(),
                                      h->getLuanDouButton()};
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr);
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(overlap(worldBox(buttons[i]), worldBox(buttons[j])))
                << "buttons " << i << " and " << j << ": " << describe(worldBox(buttons[i]))
                << " and " << describe(worldBox(buttons[j]));
        }
    }
    ASSERT_NE(h->getLuanDouLock(), nullptr);
    EXPECT_TRUE(inside(worldBox(h->getLuanDouLock()), worldBox(h->getLuanDouButton())));

    ax::Node* stage = h->getMainLayout();
    ax::Node* notice = childShowing(stage, "gameUI/kuangti_xitonggonggao.png");
    ax::Node* platform = childShowing(stage, "gameUI/tubiao_juesepingtai.png");
    ax::Node* power = h->getZhanDouLiLabel()->getParent();
    ax::Node* points = h->getJiFenLabel()->getParent();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(platform, nullptr);
    for (ax::Node* onStage : {platform, power, points}) {
        EXPECT_FALSE(overlap(worldBox(notice), worldBox(onStage)))
            << pictureOf(onStage) << " at " << describe(worldBox(onStage)) << " under the notice "
            << describe(worldBox(notice));
    }
    EXPECT_FALSE(overlap(worldBox(power), worldBox(points)));
    // The totals fit their frames, a six-digit score included.
    EXPECT_TRUE(inside(worldBox(h->getZhanDouLiLabel()), worldBox(power)));
    EXPECT_TRUE(inside(worldBox(h->getJiFenLabel()), worldBox(points)))
        << describe(worldBox(h->getJiFenLabel())) << " in " << describe(worldBox(points));

    // The player panel holds its gold row.
    ax::Node* panel = h->getGoldLabel()->getParent();
    EXPECT_TRUE(inside(worldBox(h->getGoldLabel()), worldBox(panel)));
    ASSERT_NE(h->getNameLabel(), nullptr);
    EXPECT_TRUE(inside(worldBox(h->getNameLabel()), worldBox(panel)));
}

// Every member of the pop-up family with the message the game really shows in it: the text stays
// inside the frame and ends above the OK button.
TEST_F(MenuArtLayoutTest, PopupTextsStayInsideTheirFramesAboveTheOkButton) {
    std::string locked = LocalizedStrings::getStringByKey("luanDouSuoDingTiShi");
    LocalizedStrings::replaceAll(locked, "%d", "3");
    enum Member { Information, NotEnoughGold, Standalone };
    struct Case {
        Member member;
        std::string text;
    };
    const Case cases[] = {{Information, locked},
                          {NotEnoughGold, LocalizedStrings::getStringByKey("GouMaiJinBiBuZhu")},
                          {Standalone, LocalizedStrings::getStringByKey("luanDouKaiQiTiShi")}};
    MainScene* h = openHub();
    ASSERT_NE(h, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_FALSE(c.text.empty());
        ax::Node* frame = nullptr;
        ax::Node* text = nullptr;
        WarnningLayer* standalone = nullptr;
        if (c.member == Standalone) {
            standalone = WarnningLayer::create(c.text);
            ASSERT_NE(standalone, nullptr);
            h->addChild(standalone, 50);
            frame = standalone->getFrame();
            text = standalone->getTextLabel();
        } else {
            if (c.member == Information) {
                h->showWarnnineInfo(c.text, ax::Size());
            } else {
                h->showWarnningJinBuBuZhu(c.text, 1000);
            }
            ASSERT_NE(h->getWarnningLayer(), nullptr);
            frame = popupFrame(h->getWarnningLayer());
            ASSERT_NE(frame, nullptr);
            text = firstUnder<ax::Label>(frame);
        }
        frames(1);
        ASSERT_NE(text, nullptr);
        ax::ui::Button* ok = firstUnder<ax::ui::Button>(frame);
        ASSERT_NE(ok, nullptr);
        ax::Rect textBox = worldBox(text), okBox = worldBox(ok), frameBox = worldBox(frame);
        // The system-font label's box is its whole layout box; measure the lines it holds.
        if (standalone) {
            auto* label = static_cast<ax::Label*>(text);
            float lines = label->getStringNumLines() * label->getLineHeight();
            textBox =
                ax::Rect(textBox.getMinX(), textBox.getMaxY() - lines, textBox.size.width, lines);
        }
        EXPECT_TRUE(inside(textBox, frameBox)) << describe(textBox) << " in " << describe(frameBox);
        EXPECT_TRUE(inside(okBox, frameBox));
        EXPECT_GT(textBox.getMinY(), okBox.getMaxY())
            << "text " << describe(textBox) << " runs under OK " << describe(okBox);
        if (standalone) {
            standalone->removeFromParent();
        } else {
            confirmPopup(h);
        }
    }
}

TEST_F(MenuArtLayoutTest, LevelTilesHoldTheirStarsLocksAndLabelsAndTheNumbersStayOnThePage) {
    for (int level = 2; level <= 12; ++level) {
        game()->setLevelUnlock(level);
    }
    for (int level = 1; level <= 11; ++level) {
        game()->setLevelStar(level, level % 3 + 1);
    }
    run(LevelSelectScene::createScene(*game()));
    frames(2);
    LevelSelectScene* screen = nullptr;
    for (ax::Node* child : ax::Director::getInstance()->getRunningScene()->getChildren()) {
        if ((screen = dynamic_cast<LevelSelectScene*>(child))) {
            break;
        }
    }
    ASSERT_NE(screen, nullptr);

    for (int level : {1, 5, 6, 10, 12, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ax::ui::Button* tile = screen->getLevelButton(level);
        ASSERT_NE(tile, nullptr);
        // In the tile's own space, where the page lays out its contents.
        ax::Size size = tile->getContentSize();
        ax::Rect own(0, 0, size.width, size.height);
        ax::Rect page(0, 0, tile->getParent()->getContentSize().width,
                      tile->getParent()->getContentSize().height);
        int onTile = 0;
        for (ax::Node* child : tile->getChildren()) {
            ax::Rect box = child->getBoundingBox();
            if (dynamic_cast<ax::LabelAtlas*>(child)) {
                // The number below the tile stays on the page and clear of the tile itself.
                ax::Rect onPage(box.origin + tile->getBoundingBox().origin, box.size);
                EXPECT_TRUE(inside(onPage, page)) << describe(onPage) << " on " << describe(page);
                EXPECT_LE(box.getMaxY(), 0.5f);
                continue;
            }
            std::string picture = pictureOf(child);
            if (picture.empty() || picture.find("anniu_guanka1.png") != std::string::npos) {
                continue;  // the button's own picture
            }
            ++onTile;
            EXPECT_TRUE(inside(box, own)) << picture << " " << describe(box);
        }
        EXPECT_GE(onTile, 1);
    }
    // A number of the first row does not reach the tile below it.
    ax::Node* numberOf5 = firstUnder<ax::LabelAtlas>(screen->getLevelButton(5));
    ASSERT_NE(numberOf5, nullptr);
    EXPECT_FALSE(overlap(worldBox(numberOf5), worldBox(screen->getLevelButton(10))));
}

// The board rows against the inner frame that clips them: a row wider than the frame loses its
// score, and rows taller than their spacing pile onto each other.
TEST_F(MenuArtLayoutTest, LeaderboardRowsFitTheInnerFrameAndKeepTheirCaptionClearOfTheScore) {
    store()->setIntegerForKey(SavedKeys::gameStartTimes, 40);  // six-digit rival scores
    game()->setName("云朵小龙");
    MainScene* h = openHub();
    ASSERT_NE(h, nullptr);
    tapNode(h->getPaiHangButton());
    ax::Node* list = h->getLeaderboard().getJiFenList();
    ASSERT_NE(list, nullptr);
    auto* clip = dynamic_cast<ax::ClippingNode*>(list->getParent());
    ASSERT_NE(clip, nullptr);
    ax::Rect inner = worldBox(clip->getStencil(), clip);

    ASSERT_EQ(list->getChildrenCount(), 10u);
    std::vector<ax::Rect> above, plates;
    for (ax::Node* row : list->getChildren()) {
        ax::Node* plate = childShowing(row, "gameUI/kuangti_shuxing.png");
        ax::Node* name = row->getChildByName("name");
        ax::Node* caption = row->getChildByName("caption");
        ax::Node* value = row->getChildByName("value");
        ax::Node* rank = row->getChildByName("rank");
        ASSERT_TRUE(plate && name && caption && value && rank);
        ax::Rect box = worldBox(plate);
        EXPECT_TRUE(inside(box, inner)) << describe(box) << " in " << describe(inner);
        // A new player's own rank has five digits.
        EXPECT_TRUE(inside(worldBox(rank), box)) << describe(worldBox(rank));
        EXPECT_FALSE(overlap(worldBox(rank), worldBox(name))) << describe(worldBox(rank));
        EXPECT_TRUE(inside(worldBox(value), box)) << describe(worldBox(value));
        EXPECT_FALSE(overlap(worldBox(caption), worldBox(value)));
        EXPECT_FALSE(overlap(worldBox(name), worldBox(caption)));
        // The name sits on its plate's middle, not on its upper edge.
        EXPECT_NEAR(worldBox(name).getMidY(), box.getMidY(), 4) << describe(worldBox(name));
        EXPECT_GE(worldBox(name).getMinX() - worldBox(rank).getMaxX(), 8) << "rank squeezed";
        // What one row shows stays clear of the row above it.
        std::vector<ax::Rect> shows = {worldBox(caption), worldBox(value)};
        for (const ax::Rect& mine : shows) {
            for (const ax::Rect& theirs : above) {
                EXPECT_FALSE(overlap(mine, theirs))
                    << describe(mine) << " and " << describe(theirs);
            }
        }
        // No plate hides part of the one below it.
        if (!plates.empty()) {
            EXPECT_FALSE(overlap(plates.back(), box)) << describe(box);
        }
        plates.push_back(box);
        above = shows;
    }
}

// Every attribute row of the role and weapon pages: the caption and the value beside it on one
// plate, never over each other, the value large enough to read; the longest values included.
TEST_F(MenuArtLayoutTest, AttributeCaptionsLeaveTheirValuesWholeOnThePlate) {
    MainScene* h = openHub();
    ASSERT_NE(h, nullptr);
    tapNode(h->getRoleButton());
    ShopPageParts::setAttributeValue(h->getRolePage().getRoleAttrLabel(0), "1680(+120)");
    tapNode(h->getWeaponButton());
    ShopPageParts::setAttributeValue(h->getWeaponPage().getWeaponAttrLabel(5), "15-75");
    int rows = 0;
    for (ax::Node* page : {h->getRolePage().getJueSeLayout(), h->getWeaponPage().getWuQiLayout()}) {
        std::vector<ax::Node*> pending = {page};
        while (!pending.empty()) {
            ax::Node* node = pending.back();
            pending.pop_back();
            for (ax::Node* child : node->getChildren()) {
                pending.push_back(child);
            }
            if (node->getName() != "attributeRow") {
                continue;
            }
            ++rows;
            ax::Node* plate = node->getChildByName("plate");
            ax::Node* caption = node->getChildByName("caption");
            ax::Node* value = node->getChildByName("value");
            ASSERT_TRUE(plate && caption && value);
            ax::Rect p = worldBox(plate), c = worldBox(caption), v = worldBox(value);
            EXPECT_FALSE(overlap(c, v)) << describe(c) << " covers " << describe(v);
            EXPECT_TRUE(inside(c, p)) << describe(c) << " off " << describe(p);
            EXPECT_TRUE(inside(v, p)) << describe(v) << " off " << describe(p);
            EXPECT_GE(v.size.height, 24) << "a value too small to read";
        }
    }
    EXPECT_EQ(rows, 4 + 6);
}
