// The battle's crater marks are drawn into the ground's own picture when the craters are cut. On
// screen they look as marks clipped to the ground by a stencil of the maps look (the way they
// were once drawn, rebuilt here as the reference), and a battle full of them draws no more than
// a fresh one. The shots are kept under the build directory for people to look at.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "OffscreenShots.h"
#include "game/terrain/CraterMarks.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMap.h"
#include "renderer/Texture2D.h"
#include "scene/ClippingNode.h"
#include "scene/Sprite.h"

class CraterMarkShotTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Full size, so that a map pixel is a screen pixel and the two ways of drawing meet.
        std::string why = shots_.open(1920, 1080);
        ASSERT_TRUE(why.empty()) << why;
    }

    void TearDown() override {
        shots_.close();
        BattleTest::TearDown();
    }

    // The next frame's pixels, also written to `name` under the build's screenshots.
    std::string shot(const std::string& name) {
        frames(1);
        ax::Image* image = shots_.save(name);
        return std::string(reinterpret_cast<const char*>(image->getData()), image->getDataLen());
    }

    struct Difference {
        size_t bytes = 0;
        int largest = 0;
    };
    static Difference compare(const std::string& a, const std::string& b) {
        Difference d;
        if (a.size() != b.size()) {
            d.bytes = std::max(a.size(), b.size());
            d.largest = 255;
            return d;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            int delta = std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i])));
            d.bytes += delta ? 1 : 0;
            d.largest = std::max(d.largest, delta);
        }
        return d;
    }

    // Craters along the ground line of the main map, two of them cut into earlier ones, as a few
    // shots leave them; their centres in map-layer space.
    static std::vector<ax::Vec2> carve(GameManager* manager) {
        GameMap* map = manager->getAllMaps().front();
        GameImage* image = map->getImage();
        float height = static_cast<float>(image->getHeight());
        std::vector<ax::Vec2> centres;
        for (float x : {200.0f, 480.0f, 520.0f, 760.0f, 1040.0f, 1090.0f, 1320.0f, 1600.0f}) {
            float y = 0;
            while (y < height && image->getIsClearAtPoint({x, y})) {
                ++y;
            }
            ax::Vec2 world = map->convertToWorldSpace(ax::Vec2(x, height - y));
            centres.push_back(manager->getMapLayer()->convertToNodeSpace(world));
            manager->beAttacked(centres.back(), kRadius);
        }
        return centres;
    }

    // The maps as they are now but without marks, with the marks drawn over them through a
    // stencil of all the maps' pixels whose alpha is above the ground threshold: one mark per
    // map for each crater, as every map reports the crater.
    static void drawTheReference(GameManager* manager, const std::vector<ax::Vec2>& centres) {
        ax::Node* layer = manager->getMapLayer();
        ax::Node* stencil = ax::Node::create();
        auto* clip = ax::ClippingNode::create(stencil);
        clip->setAlphaThreshold(CraterMarks::kGroundAlpha);
        for (GameMap* map : manager->getAllMaps()) {
            auto* bare = ax::Texture2D::createWithImage(map->getImage());
            for (ax::Node* parent : {static_cast<ax::Node*>(layer), stencil}) {
                auto* copy = ax::Sprite::createWithTexture(bare);
                copy->setAnchorPoint(map->getAnchorPoint());
                copy->setPosition(map->getPosition());
                copy->setRotation(map->getRotation());
                parent->addChild(copy, GameBattleZ::kMaps);
            }
            map->setVisible(false);
        }
        for (const ax::Vec2& centre : centres) {
            for (size_t i = 0; i < manager->getAllMaps().size(); ++i) {
                auto* mark = ax::Sprite::createWithSpriteFrameName(CraterMarks::kMarkFrame);
                mark->setScale(2 * kRadius /
                               (mark->getContentSize().width - CraterMarks::kMarkMargin));
                mark->setPosition(centre);
                clip->addChild(mark);
            }
        }
        layer->addChild(clip, GameBattleZ::kMaps + 1);
    }

    static constexpr float kRadius = 60;
    OffscreenShots shots_;
};

TEST_F(CraterMarkShotTest, MarksInTheGroundLookAsMarksClippedToTheGroundAndCostNoFill) {
    GameScene* scene = enterBattle(guanKa, 1);
    ASSERT_NE(scene, nullptr);
    GameManager* manager = scene->getGameManager();
    // Nothing moves from here on, and the camera shows the map layer unscaled.
    ax::Director::getInstance()->pause();
    manager->getMapLayer()->setScale(1);
    manager->getMapLayer()->setPosition(0, 0);

    shots_.renderer()->setFillMetering(true);
    std::string fresh = shot("battle-no-marks.png");
    double freshFill = shots_.renderer()->getFillScreens();
    unsigned int freshCalls = shots_.renderer()->getDrawCalls();

    std::vector<ax::Vec2> centres = carve(manager);
    std::string marked = shot("battle-marks.png");
    EXPECT_GT(compare(marked, fresh).bytes, 0u) << "the craters and their marks show";
    EXPECT_DOUBLE_EQ(shots_.renderer()->getFillScreens(), freshFill) << "marks cost no fill";
    EXPECT_EQ(shots_.renderer()->getDrawCalls(), freshCalls) << "nor draw calls";
    EXPECT_EQ(shots_.renderer()->getStencilClearedPixels(), 0) << "nor a stencil";
    shots_.renderer()->setFillMetering(false);

    drawTheReference(manager, centres);
    Difference d = compare(shot("battle-marks-clipped.png"), marked);
    // Where the ground is opaque the pixels are the same; the grass's blades (alpha 254) let a
    // 255th of the backdrop through, which the mark blends over on screen but not in the picture.
    EXPECT_LE(d.largest, 1) << d.bytes << " bytes differ";
    EXPECT_LT(d.bytes, marked.size() / 2000) << "largest difference " << d.largest;
}
