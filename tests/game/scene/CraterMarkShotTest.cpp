// The battle's crater marks are clipped to the ground only around the marks; the picture is
// the same as with the mask prepared over the whole screen, with and without marks. The shots
// are kept under the build directory for people to look at.
#include <string>

#include "BattleSceneFixture.h"
#include "OffscreenShots.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"

class CraterMarkShotTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string why = shots_.open();
        ASSERT_TRUE(why.empty()) << why;
    }

    void TearDown() override {
        shots_.close();
        BattleTest::TearDown();
    }

    static ax::ClippingNode* craterClip(GameManager* manager) {
        for (ax::Node* child : manager->getMapLayer()->getChildren()) {
            if (auto* clip = dynamic_cast<ax::ClippingNode*>(child)) {
                return clip;
            }
        }
        return nullptr;
    }

    // The next frame's pixels, also written to `name` under the build's screenshots.
    std::string shot(const std::string& name) {
        frames(1);
        ax::Image* image = shots_.save(name);
        return std::string(reinterpret_cast<const char*>(image->getData()), image->getDataLen());
    }

    // The whole-screen reference mask: a transparent child covering the screen makes the
    // clip's content, and so its stencil, span everything.
    static ax::DrawNode* coverWholeScreen(ax::ClippingNode* clip, GameManager* manager) {
        ax::DrawNode* veil = ax::DrawNode::create();
        ax::Node* layer = manager->getMapLayer();
        veil->drawSolidRect(layer->convertToNodeSpace(ax::Vec2(0, 0)),
                            layer->convertToNodeSpace(ax::Vec2(1920, 1080)),
                            ax::Color4F(0, 0, 0, 0));
        clip->addChild(veil);
        return veil;
    }

    static size_t differingBytes(const std::string& a, const std::string& b) {
        size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            n += a[i] != b[i] ? 1 : 0;
        }
        return n;
    }

    OffscreenShots shots_;
};

TEST_F(CraterMarkShotTest, MarksLookTheSameAsUnderAWholeScreenMask) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    GameManager* manager = scene->getGameManager();
    ax::ClippingNode* clip = craterClip(manager);
    ASSERT_NE(clip, nullptr);
    frames(2);

    shots_.renderer()->setFillMetering(true);
    std::string bare = shot("battle-no-marks.png");
    EXPECT_EQ(shots_.renderer()->getStencilClearedPixels(), 0) << "no marks, no mask";
    ax::DrawNode* veil = coverWholeScreen(clip, manager);
    EXPECT_EQ(differingBytes(shot("battle-no-marks-whole-mask.png"), bare), 0u);
    veil->removeFromParent();

    // Craters along the ground, as a few shots leave them.
    GameMap* map = manager->getAllMaps().front();
    GameImage* image = map->getImage();
    float height = static_cast<float>(image->getHeight());
    for (int i = 0; i < 6; ++i) {
        float x = 200 + 280 * static_cast<float>(i);
        float y = 0;
        while (y < height && image->getIsClearAtPoint({x, y})) {
            ++y;
        }
        ax::Vec2 world = map->convertToWorldSpace(ax::Vec2(x, height - y));
        manager->beAttacked(manager->getMapLayer()->convertToNodeSpace(world), 60);
    }
    std::string marked = shot("battle-marks.png");
    EXPECT_GT(differingBytes(marked, bare), 0u) << "the craters show";
    double cleared = shots_.renderer()->getStencilClearedPixels() /
                     (double(OffscreenShots::kWidth) * OffscreenShots::kHeight);
    EXPECT_GT(cleared, 0);
    EXPECT_LT(cleared, 0.2) << "the mask is prepared around the marks only";
    coverWholeScreen(clip, manager);
    EXPECT_EQ(differingBytes(shot("battle-marks-whole-mask.png"), marked), 0u);
    shots_.renderer()->setFillMetering(false);
}
