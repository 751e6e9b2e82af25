// The welcome gift as a new player meets it, drawn offscreen and kept under the build directory:
// the board must say what it holds and how to take it from its first frame, not after a wait.
#include <algorithm>
#include <string>
#include <vector>

#include "../scene/OffscreenShots.h"
#include "../scene/SceneFixture.h"
#include "game/data/GlobalParameter.h"
#include "game/shell/LogoScene.h"
#include "renderer/Texture2D.h"
#include "scene/Label.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace {

// A node's box in world space (none of these is rotated).
ax::Rect worldBox(ax::Node* node) {
    ax::Rect local = node->getBoundingBox();
    ax::Node* parent = node->getParent();
    if (!parent) {
        return local;
    }
    ax::Vec2 lo = parent->convertToWorldSpace(local.origin);
    ax::Vec2 hi =
        parent->convertToWorldSpace(local.origin + ax::Vec2(local.size.width, local.size.height));
    return ax::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool shown(ax::Node* node) {
    for (ax::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

bool overlap(const ax::Rect& a, const ax::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}  // namespace

class GiftScreenTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string why = shots_.open();
        if (!why.empty()) {
            GTEST_SKIP() << why;
        }
    }

    void TearDown() override {
        shots_.close();
        SceneTest::TearDown();
    }

    // The start screen past its advisory, the guest started: the gift's first frame.
    LogoScene* openGift() {
        run(LogoScene::createScene(*game()));
        seconds(3.2f);
        LogoScene* logo = nullptr;
        for (ax::Node* child : ax::Director::getInstance()->getRunningScene()->getChildren()) {
            logo = logo ? logo : dynamic_cast<LogoScene*>(child);
        }
        if (!logo || !logo->getYouKePanel()) {
            return nullptr;
        }
        tapNode(logo->getYouKePanel()->getChildByTag(3));
        frames(1);
        return logo->getGiftStep() == 1 ? logo : nullptr;
    }

    OffscreenShots shots_;
};

TEST_F(GiftScreenTest, TheBoardShowsItsPicturePromptAndButtonAtOnceThenTheGold) {
    LogoScene* logo = openGift();
    ASSERT_NE(logo, nullptr);
    ax::Node* board = logo->getGiftBoard();
    ax::Node* picture = logo->getGiftPicture();
    ax::Node* button = logo->getGiftButton();
    auto* prompt = dynamic_cast<ax::Label*>(logo->getGiftPrompt());
    ASSERT_TRUE(board && picture && button && prompt);
    for (ax::Node* n : {picture, button, static_cast<ax::Node*>(prompt)}) {
        EXPECT_TRUE(shown(n)) << n->getName() << " is not shown on the first frame";
    }
    EXPECT_FALSE(prompt->getString().empty());
    ax::Rect boardBox = worldBox(board);
    ax::Rect screen(0, 0, 1920, 1080);
    EXPECT_TRUE(boardBox.containsPoint(worldBox(picture).origin));
    EXPECT_FALSE(overlap(worldBox(picture), worldBox(button)));
    ax::Rect promptBox = worldBox(prompt);
    EXPECT_FALSE(overlap(promptBox, boardBox)) << "the prompt is read below the board";
    EXPECT_TRUE(screen.containsPoint(promptBox.origin) &&
                screen.containsPoint(promptBox.origin + ax::Vec2(promptBox.size.width, 0)));

    ax::Image* first = shots_.save("gift_board.png");
    // The present's red box fills the lower left of its picture.
    ax::Rect present = worldBox(picture);
    ax::Rect body(present.getMinX() + present.size.width * 0.25f,
                  present.getMinY() + present.size.height * 0.1f, present.size.width * 0.15f,
                  present.size.height * 0.3f);
    int red = OffscreenShots::count(
        first, body, [](const ax::Color4B& c) { return c.r > 170 && c.g < 110 && c.b < 110; });
    EXPECT_GT(red, 100) << "no present on the board";
    // The prompt's white letters over the grass.
    int ink = OffscreenShots::count(
        first, promptBox, [](const ax::Color4B& c) { return c.r > 215 && c.g > 215 && c.b > 215; });
    EXPECT_GT(ink, 150) << "no prompt under the board";

    // The first tap opens it: the gold in the present's place, the button now a confirmation.
    tapNode(button);
    frames(2);
    ASSERT_EQ(logo->getGiftStep(), 2);
    EXPECT_FALSE(shown(picture));
    ASSERT_NE(logo->getGiftGoldLabel(), nullptr);
    EXPECT_TRUE(shown(logo->getGiftGoldLabel()));
    EXPECT_TRUE(shown(button));
    EXPECT_FALSE(overlap(worldBox(logo->getGiftGoldLabel()), worldBox(button)));
    shots_.save("gift_gold.png");
}

// The registration panel: every caption on one line beside its box, the title clear of the
// inner frame.
TEST_F(GiftScreenTest, RegistrationCaptionsStayOnOneLineAndTheTitleAboveTheInnerFrame) {
    run(LogoScene::createScene(*game()));
    seconds(3.2f);
    LogoScene* logo = nullptr;
    for (ax::Node* child : ax::Director::getInstance()->getRunningScene()->getChildren()) {
        logo = logo ? logo : dynamic_cast<LogoScene*>(child);
    }
    ASSERT_NE(logo, nullptr);
    logo->showZhuCeLayer();
    frames(2);
    shots_.save("registration.png");
    ax::Node* frame = nullptr;
    for (ax::Node* child : logo->getZhuCePanel()->getChildren()) {
        if (dynamic_cast<ax::Scale9Sprite*>(child)) {
            frame = child;
        }
    }
    ASSERT_NE(frame, nullptr);
    ax::Node* inner = nullptr;
    ax::Node* title = nullptr;
    std::vector<ax::Node*> boxes, captions;
    for (ax::Node* child : frame->getChildren()) {
        if (dynamic_cast<ax::Scale9Sprite*>(child)) {
            // The inner panel and the four text-box pictures, told apart by size.
            if (child->getContentSize().height > 200) {
                inner = child;
            } else {
                boxes.push_back(child);
            }
            continue;
        }
        auto* sprite = dynamic_cast<ax::Sprite*>(child);
        std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
        if (path.find("ziti_pipei") != std::string::npos) {
            title = child;
        } else if (path.find("zhuCeUI/ziti_") != std::string::npos) {
            captions.push_back(child);
        }
    }
    ASSERT_TRUE(inner && title);
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_GE(worldBox(title).getMinY(), worldBox(inner).getMaxY() - 2)
        << "the title runs into the inner frame";
    for (size_t i = 0; i < 4; ++i) {
        ax::Rect caption = worldBox(captions[i]), box = worldBox(boxes[i]);
        EXPECT_LE(caption.size.height, box.size.height) << "caption " << i << " wraps";
        EXPECT_FALSE(overlap(caption, box)) << "caption " << i;
        EXPECT_GE(caption.getMinX(), worldBox(inner).getMinX()) << "caption " << i;
        EXPECT_LE(box.getMaxX(), worldBox(inner).getMaxX()) << "box " << i;
    }
}
