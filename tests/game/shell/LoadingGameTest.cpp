#include <set>
#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "base/Random.h"
#include "game/shell/LoadingGame.h"
#include "scene/ProgressTimer.h"

namespace {

// The screen under test inside a running scene; hand-overs go to empty scenes and are counted.
struct Handovers {
    int count = 0;
    ax::Scene* last = nullptr;
};

LoadingGame* findLoading(ax::Scene* scene) {
    for (ax::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<LoadingGame*>(child))
            return layer;
    }
    return nullptr;
}

}  // namespace

class LoadingGameTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LoadingGame::setBattleSceneFactoryForTesting([this] {
            ++handovers_.count;
            handovers_.last = ax::Scene::create();
            return handovers_.last;
        });
    }

    LoadingGame* start() {
        ax::Scene* scene = LoadingGame::createScene();
        run(scene);
        frames(1);
        return findLoading(scene);
    }

    Handovers handovers_;
};

TEST_F(LoadingGameTest, StoryLevelBuildsOneMapPerTickAndEntersTheBattleOnceAfterFiveSeconds) {
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(16);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);
    loading->retain();
    ASSERT_EQ(loading->getLevelData().pingTaiPositions.size(), 3u);
    EXPECT_EQ(loading->getTextureNames().back(), "ingame/map_hcc_d_001.jpg");

    // One map per 0.1 s tick: terrain first, then the three platforms, then no more.
    std::vector<size_t> cachedAfterTick;
    for (int tick = 0; tick < 6; ++tick) {
        frames(6);
        cachedAfterTick.push_back(game()->getMapsCache().size());
    }
    EXPECT_EQ(cachedAfterTick, (std::vector<size_t>{1, 2, 3, 4, 4, 4}));

    // The bar fills at 20 % a second; the battle is not entered before it is full.
    seconds(4.2f);
    EXPECT_EQ(handovers_.count, 0);
    EXPECT_LT(loading->getProgressBar()->getPercentage(), 100);
    seconds(1.5f);
    EXPECT_EQ(handovers_.count, 1);
    EXPECT_TRUE(loading->getIsLoaded());
    EXPECT_GE(loading->getLoadedCount(), static_cast<int>(loading->getTextureNames().size()) - 1);
    EXPECT_EQ(ax::Director::getInstance()->getRunningScene(), handovers_.last);

    loading->loadGame();
    frames(3);
    EXPECT_EQ(handovers_.count, 1);
    loading->release();
}

TEST_F(LoadingGameTest, AnUnreadableLevelBuildsOnlyTheTerrainAndStillHandsOver) {
    dir_.write("overlay/mapData/level3.json", "{ not json");
    std::vector<std::string> paths = ax::FileUtils::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), dir_.path() + "overlay/");
    ax::FileUtils::getInstance()->setSearchPaths(paths);
    game()->setSelectedGameMode(guanKa);
    game()->setSelectedLevel(3);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);
    seconds(1);
    EXPECT_EQ(game()->getMapsCache().size(), 1u);
    seconds(5);
    EXPECT_EQ(handovers_.count, 1);
}

TEST_F(LoadingGameTest, FreeForAllDrawsAMapAndFourDistinctRivalsWhoArriveInOrder) {
    ax::Random::seed(7);
    game()->setSelectedGameMode(luanDou);
    LoadingGame* loading = start();
    ASSERT_NE(loading, nullptr);

    int mapIndex = game()->getCacheLuanDouMapIndex();
    EXPECT_GE(mapIndex, 1);
    EXPECT_LE(mapIndex, 8);
    const auto& names = game()->getLuanDouNames();
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
    ASSERT_EQ(game()->getLuanDouPlayerTypes().size(), 4u);
    ASSERT_EQ(game()->getLuanDouWeaponTypes().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(game()->getLuanDouPlayerTypes()[static_cast<size_t>(i)], 3);
        EXPECT_LE(game()->getLuanDouWeaponTypes()[static_cast<size_t>(i)], 9);
    }

    // When each rival's rings (slot 0) and its name (slot 3) first show.
    std::vector<float> ringsAt(4, -1), nameAt(4, -1);
    float t = SceneTest::kDt;  // the frame of start()
    while (t < 3 && handovers_.count == 0) {
        for (int i = 0; i < 4; ++i) {
            const auto& nodes = loading->getRivalNodes(i);
            ASSERT_EQ(nodes.size(), 5u);
            if (ringsAt[i] < 0 && nodes[0] && nodes[0]->isVisible())
                ringsAt[i] = t;
            if (nameAt[i] < 0 && nodes[3] && nodes[3]->isVisible())
                nameAt[i] = t;
        }
        frames(1);
        t += SceneTest::kDt;
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(nameAt[i], 0) << "rival " << i;
        EXPECT_GE(nameAt[i], 0.8f - 0.05f);
        EXPECT_LE(nameAt[i], 2.3f + 0.05f);
        if (ringsAt[i] >= 0) {
            EXPECT_GE(ringsAt[i], 0.5f - 0.05f);
            EXPECT_LE(ringsAt[i], 2.0f + 0.05f);
            EXPECT_NEAR(nameAt[i] - ringsAt[i], 0.3f, 0.05f);
        }
    }
    seconds(6);
    EXPECT_EQ(handovers_.count, 1);
}

TEST_F(LoadingGameTest, DrawsDistinctNamesEvenFromAListTooShortForFour) {
    struct Case {
        std::vector<std::string> list;
    };
    const Case cases[] = {{{"甲", "乙", "丙", "丁", "戊", "己"}}, {{"甲", "乙"}}, {{"甲"}}, {{}}};
    for (const Case& c : cases) {
        size_t next = 0;
        auto draw = [&c, &next]() -> std::string {
            if (c.list.empty())
                return "";
            return c.list[next++ % c.list.size()];
        };
        std::vector<std::string> names = LoadingGame::drawDistinctNames(draw, 4);
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u);
        for (size_t i = 0; i < std::min<size_t>(4, c.list.size()); ++i) {
            EXPECT_EQ(names[i], c.list[i]);
        }
        for (const std::string& name : names)
            EXPECT_FALSE(name.empty());
    }
}

TEST_F(LoadingGameTest, MapPicturesByType) {
    EXPECT_EQ(LoadingGame::getMapFrontName(2), "ingame/map_jyt_u_001.png");
    EXPECT_EQ(LoadingGame::getMapPingTaiName(3), "ingame/map_hcc_t_001.png");
    EXPECT_EQ(LoadingGame::getMapFrontName(4), "");
    EXPECT_EQ(LoadingGame::getMapPingTaiName(0), "");
    // The two modes fall back to different backdrops.
    EXPECT_EQ(LoadingGame::getMapBackName(7, true), "ingame/map_slc_d_001.jpg");
    EXPECT_EQ(LoadingGame::getMapBackName(7, false), "ingame/map_hcc_d_001.jpg");
}
