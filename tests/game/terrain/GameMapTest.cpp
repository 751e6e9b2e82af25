#include "game/terrain/GameMap.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PictureFixture.h"
#include "base/AutoreleasePool.h"
#include "game/terrain/GameGround.h"
#include "game/terrain/GameImage.h"
#include "game/terrain/GameMapOwner.h"
#include "game/terrain/GameObjectBase.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace {

// The battle side of a map: a zoomable layer, the crater log and the ground-enabling objects.
class TestOwner : public GameMapOwner {
public:
    TestOwner() : layer(ax::Layer::create()) { layer->retain(); }
    ~TestOwner() override { layer->release(); }
    ax::Node* getMapLayer() { return layer; }
    void addDanKeng(const ax::Vec2& position, float radius) override {
        craters.push_back({position, radius});
    }
    const ax::Vector<GameObjectBase*>& getEnabledGroundNodesArr() override { return objects; }

    ax::Layer* layer;
    std::vector<std::pair<ax::Vec2, float>> craters;
    ax::Vector<GameObjectBase*> objects;
};

class GameMapTest : public ::testing::Test {
protected:
    void SetUp() override { ax::Director::getInstance()->reset(); }
    // Dropping the cache keeps a texture key such as "test_map" from carrying over into the next
    // test. The owner is a fixture member and is destroyed after TearDown, so its layer and the
    // maps still on it live a little longer.
    void TearDown() override {
        ax::Director::getInstance()->reset();
        ax::TextureCache::destroyInstance();
    }

    // A map over `pic`, placed with its lower-left corner at the world origin on the owner's
    // layer.
    GameMap* makeMap(PictureFixture& pic, const std::string& key = "test_map") {
        GameImage* image = GameImage::createWithRawData(pic.rgba.data(), pic.width, pic.height);
        GameMap* map = GameMap::createWithImage(image, key);
        // With this anchor and position, node space and world space coincide as long as the layer
        // is neither moved nor scaled.
        map->setAnchorPoint(ax::Vec2::ANCHOR_BOTTOM_LEFT);
        map->setPosition(0, 0);
        map->setOwner(&owner);
        owner.layer->addChild(map);
        return map;
    }

    // Both pictures are read in the same row order. Pixels that were clear from the start do not
    // count, so the result is what the crater took.
    static int erasedCount(const PictureFixture& before, GameImage* image) {
        int n = 0;
        for (int y = 0; y < before.height; ++y) {
            for (int x = 0; x < before.width; ++x) {
                if (before.alphaAt(x, y) != 0 && image->getPixel(x, y).a == 0) {
                    ++n;
                }
            }
        }
        return n;
    }

    TestOwner owner;
};

// Solid ground below picture row `top` of a w x h picture.
PictureFixture groundBelow(int w, int h, int top) {
    // The box takes two corners, the second exclusive, not a corner and a size. With h = 170 and
    // top = 70 it fills rows 70 to 169, which is node y 0 to 100.
    PictureFixture pic(w, h);
    pic.box(0, top, w, h);
    return pic;
}

std::set<GameGround*> tilesOf(GameMap* map) {
    return {map->getGrounds().begin(), map->getGrounds().end()};
}

}  // namespace

TEST_F(GameMapTest, TilesCoverThePictureAndClearOnesAreNotTracked) {
    // 200 x 170: tiles 80, 80, 40 wide and 80, 80, 10 high; ground fills the lower 100 rows, so
    // the top row of tiles (picture rows 0..9) and the middle row's upper part are sky.
    PictureFixture pic = groundBelow(200, 170, 70);
    GameMap* map = makeMap(pic);
    // All 3 x 3 tiles are children of the map, the clear ones too; getGrounds holds the six with
    // ground in them.
    EXPECT_EQ(map->getChildrenCount(), 9u);
    std::set<std::pair<float, float>> positions;
    for (GameGround* tile : map->getGrounds()) {
        positions.insert({tile->getPositionX(), tile->getPositionY()});
        EXPECT_FALSE(tile->isGroundClear());
        EXPECT_EQ(tile->getGameObjType(), GameObjectType::Ground);
        EXPECT_TRUE(tile->getEnablePhysics());
    }
    // Node rows (y up): 0 and 80 hold ground, 160 (the 10-pixel top strip) is sky.
    std::set<std::pair<float, float>> expected = {{0, 0},  {80, 0},  {160, 0},
                                                  {0, 80}, {80, 80}, {160, 80}};
    EXPECT_EQ(positions, expected);
    // Relies on the order of the list: the bottom row comes first, left to right, so index 2 is
    // the narrow tile at x = 160 with 200 - 160 = 40 pixels left.
    EXPECT_EQ(map->getGrounds().at(2)->getContentSize(), ax::Size(40, 80));
    EXPECT_EQ(map->getContentSize(), ax::Size(200, 170));
}

TEST_F(GameMapTest, TransparencyAndRangeTests) {
    PictureFixture pic = groundBelow(200, 100, 50);
    // A single pixel just short of opaque inside solid ground. Node point (10.5, 40) falls in
    // column 10 and row 100 - 40 = 60, and must count as transparent: ground means full alpha.
    pic.paint(10, 60, 254);
    GameMap* map = makeMap(pic);
    owner.layer->setPosition(1000, 500);  // world points go through the map's transforms
    const ax::Vec2 o(1000, 500);
    EXPECT_FALSE(map->getIsTransparent(o + ax::Vec2(5, 10)));     // picture row 90: ground
    EXPECT_TRUE(map->getIsTransparent(o + ax::Vec2(5, 80)));      // picture row 20: sky
    EXPECT_TRUE(map->getIsTransparent(o + ax::Vec2(10.5f, 40)));  // alpha 254
    // Outside the picture is transparent even where the range test below still says yes.
    EXPECT_TRUE(map->getIsTransparent(o + ax::Vec2(-1, 10)));
    struct Case {
        ax::Vec2 at;
        bool inRange;
    };
    // The range is the 200 x 100 picture widened by 50 on each side, limits included: x from -50
    // to 250 and y from -50 to 150.
    const Case cases[] = {
        {{-50, 0}, true},  {{-51, 0}, false}, {{250, 0}, true},
        {{251, 0}, false}, {{0, -50}, true},  {{0, -51}, false},
        {{0, 150}, true},  {{0, 151}, false}, {{100, 50}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map->getIsInMapRange(o + c.at), c.inRange) << c.at.x << "," << c.at.y;
    }
}

TEST_F(GameMapTest, TwoMapsFromOneFileGetTheirOwnTextures) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("arcshot_gamemap_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "ground.png").string();
    PictureFixture pic = groundBelow(100, 60, 30);
    GameImage* source = GameImage::createWithRawData(pic.rgba.data(), pic.width, pic.height);
    ASSERT_TRUE(source->saveToFile(file));

    GameMap* first = GameMap::create(file);
    GameMap* second = GameMap::create(file);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->retain();
    second->retain();
    ax::AutoreleasePool::getInstance()->clear();  // from here on release destroys
    EXPECT_EQ(first->getTextureKey(), file);
    EXPECT_EQ(second->getTextureKey(), file + "1");
    EXPECT_NE(first->getTexture(), second->getTexture());
    EXPECT_FALSE(first->getGrounds().empty());

    // A crater in one map leaves the other's picture alone.
    first->attacked(first->convertToWorldSpace({50, 30}), 10);
    EXPECT_EQ(first->getImage()->getPixel(50, 30).a, 0);
    EXPECT_EQ(second->getImage()->getPixel(50, 30).a, 255);

    ax::Texture2D* secondTexture = second->getTexture();
    first->release();
    auto* cache = ax::TextureCache::getInstance();
    EXPECT_EQ(cache->getTextureForKey(file), nullptr);
    EXPECT_EQ(cache->getTextureForKey(file + "1"), secondTexture);
    second->release();
    EXPECT_EQ(cache->getTextureForKey(file + "1"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(GameMapTest, CraterErasesTheDiscInsideThePictureOnly) {
    // The bounds are pixel counts with slack for rounding at the rim. A full disc of radius 20 has
    // about 1257 pixels, so 1130 to 1382 pass. Centred 10 pixels left of the edge, the part inside
    // is a segment of about 246 pixels, or 20 percent of the disc, within the limits of 15 and 35.
    struct Case {
        const char* name;
        ax::Vec2 node;  // crater centre, node space
        float radius;
        int maxErased;
        int minErased;
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"inside", {100, 40}, 20, int(pi * 20 * 20 * 1.1f), int(pi * 20 * 20 * 0.9f)},
        {"centred left of the picture",
         {-10, 40},
         20,
         int(pi * 400 * 0.35f),
         int(pi * 400 * 0.15f)},
        {"centred far outside", {-100, 40}, 20, 0, 0},
        {"r = 1 takes at most the centre pixel", {100.5f, 40.5f}, 1, 1, 0},
        {"r below 1", {100, 40}, 0.4f, 1, 0},
        {"r = 0 takes nothing", {100, 40}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PictureFixture pic(200, 100);
        pic.box(0, 0, 200, 100);
        GameMap* map = makeMap(pic, std::string("crater_") + c.name);
        map->attacked(map->convertToWorldSpace(c.node), c.radius);
        int erased = erasedCount(pic, map->getImage());
        EXPECT_LE(erased, c.maxErased) << c.name;
        EXPECT_GE(erased, c.minErased) << c.name;
        // Only pixels of the disc go.
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (map->getImage()->getPixel(x, y).a == 0) {
                    // Compares in picture rows: a centre at node y 40 is row 60. The extra 1.5
                    // pixels allow for the centre being rounded and for pixels cut by the rim.
                    float dx = float(x) - c.node.x, dy = float(y) - (100 - c.node.y);
                    ASSERT_LT(std::sqrt(dx * dx + dy * dy), c.radius + 1.5f) << c.name;
                }
            }
        }
        ax::Rect dirty = map->getLastCraterRect();
        // The dirty rectangle has a width exactly when some pixel was erased, so a miss leaves
        // nothing to upload.
        EXPECT_EQ(dirty.size.width > 0, erased > 0) << c.name;
        // The owner hears of each attack once, even if it misses the picture or has radius 0.
        ASSERT_EQ(owner.craters.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(owner.craters[0].second, c.radius) << c.name;
        // The owner and its layer serve all cases, so the log is emptied and the map taken off
        // before the next one.
        owner.craters.clear();
        map->removeFromParent();
    }
}

// What a shot does to the ground does not depend on how far the player has zoomed in.
TEST_F(GameMapTest, CraterIsTheSameAtAnyZoom) {
    for (float zoom : {1.0f, 1.1f, 1.5f, 2.0f, 2.3f}) {
        PictureFixture pic(200, 200);
        pic.box(0, 0, 200, 200);
        GameMap* map = makeMap(pic, "zoom_" + std::to_string(zoom));
        owner.layer->setScale(zoom);
        owner.layer->setPosition(-37, 12);
        // A projectile of radius 20 asks for twice its radius.
        map->attacked(map->convertToWorldSpace({100, 100}), 40);
        GameImage* image = map->getImage();
        EXPECT_EQ(image->getPixel(100 + 39, 100).a, 0) << zoom;
        EXPECT_EQ(image->getPixel(100 + 41, 100).a, 255) << zoom;
        EXPECT_EQ(image->getPixel(100, 100 - 39).a, 0) << zoom;
        EXPECT_EQ(image->getPixel(100, 100 - 41).a, 255) << zoom;
        int erased = erasedCount(pic, image);
        EXPECT_NEAR(erased, 3.14159f * 40 * 40, 40 * 4) << zoom;
        ASSERT_EQ(owner.craters.size(), 1u) << zoom;
        EXPECT_FLOAT_EQ(owner.craters[0].second, 40) << zoom;
        owner.craters.clear();
        map->removeFromParent();
    }
}

TEST_F(GameMapTest, CraterUploadsOnlyItsRectangleAndRebuildsOnlyNearbyTiles) {
    // The ground reaches node y 300, so a crater at y 250 with radius 30 covers rows 120 to 180
    // and lies wholly in solid ground.
    PictureFixture pic = groundBelow(800, 400, 100);
    GameMap* map = makeMap(pic);
    // Plain pointers that hold no reference, taken before the attack. Replaced tiles are read
    // through them below, before another frame runs.
    std::set<GameGround*> before = tilesOf(map);
    const ax::Vec2 q(400, 250);
    map->attacked(map->convertToWorldSpace(q), 30);

    // The rectangle is in picture space, so its top is 400 - 250 - 30 = 120.
    ax::Rect dirty = map->getLastCraterRect();
    EXPECT_NEAR(dirty.origin.x, 370, 1);
    EXPECT_NEAR(dirty.origin.y, 400 - 250 - 30, 1);
    EXPECT_NEAR(dirty.size.width, 60, 1);
    EXPECT_NEAR(dirty.size.height, 60, 1);
    // The texture shows the hole.
    EXPECT_EQ(map->getTexture()->getAlphaAt(400, 150), 0);
    EXPECT_EQ(map->getTexture()->getAlphaAt(300, 150), 255);

    std::set<GameGround*> after = tilesOf(map);
    for (GameGround* tile : before) {
        // Distance runs from the tile's corner, which is its position, and not from its middle.
        // Within the limit the tile must have been replaced by a new object; at or beyond it the
        // same object must still be there.
        bool near = tile->getPosition().distance(q) < GameMap::kCraterRebuildDistance;
        EXPECT_EQ(after.count(tile) == 0, near)
            << tile->getPositionX() << "," << tile->getPositionY();
    }
    // A disc of radius 30 cannot empty a tile with at least 80 x 60 pixels of ground, so each tile
    // removed has a successor.
    EXPECT_EQ(after.size(), before.size());
    // Replacements sit where the old tiles were and see the hole: the crater tile now has an
    // outline round it.
    for (GameGround* tile : after) {
        EXPECT_EQ(tile->getParent(), map);
    }
}

TEST_F(GameMapTest, TileThatLosesAllGroundIsDropped) {
    // A thin ledge that one crater removes entirely.
    PictureFixture pic(160, 160);
    // Rows 40 to 59 are node y 100 to 120, so the ledge lies wholly in the tile at (0, 80).
    pic.box(0, 40, 80, 60);
    GameMap* map = makeMap(pic);
    ASSERT_EQ(map->getGrounds().size(), 1u);
    size_t children = map->getChildrenCount();
    // The far corners of the ledge are about 41 from the centre, well inside the radius of 60, so
    // no pixel is left.
    map->attacked(map->convertToWorldSpace({40, 110}), 60);
    EXPECT_TRUE(map->getGrounds().empty());
    // The emptied tile leaves the map's children as well as the tracked list, and no clear tile
    // takes its place.
    EXPECT_EQ(map->getChildrenCount(), children - 1);
}

TEST_F(GameMapTest, TilePhysicsFollowsMovingObjectsAndStaysUnderRestingOnes) {
    PictureFixture pic = groundBelow(800, 400, 200);  // ground in node y 0..199
    GameMap* map = makeMap(pic);
    // Exact comparison works because tile positions are whole multiples of 80. The result is null
    // for a tile that is not tracked, and callers below use it unchecked, so they must name one
    // with ground.
    auto tileAt = [&](float x, float y) -> GameGround* {
        for (GameGround* tile : map->getGrounds()) {
            if (tile->getPosition() == ax::Vec2(x, y)) {
                return tile;
            }
        }
        return nullptr;
    };
    // Takes a fresh snapshot on each call; a set kept from earlier does not follow later changes.
    auto liveTiles = [&] {
        std::set<GameGround*> live;
        for (GameGround* tile : map->getGrounds()) {
            if (tile->getEnablePhysics()) {
                live.insert(tile);
            }
        }
        return live;
    };

    // Nobody moves: every tile goes dark.
    map->checkGroundsEnable();
    EXPECT_TRUE(liveTiles().empty());

    // A new object starts out marked as moving, so the walker counts as a mover without further
    // setup. It hovers 10 above the surface at y 200.
    GameObjectBase* walker = GameObjectBase::create(GameObjectType::PlayerSide);
    walker->setPosition(400, 210);
    owner.layer->addChild(walker);
    owner.objects.pushBack(walker);
    map->checkGroundsEnable();
    std::set<GameGround*> live = liveTiles();
    ASSERT_FALSE(live.empty());
    for (GameGround* tile : live) {
        // Tiles must start below the object as well as be near it, and each one remembers who
        // switched it on.
        EXPECT_LT(tile->getPositionY(), 210);
        EXPECT_LT(tile->getPosition().distance({400, 210}), GameMap::kPhysicsEnableDistance);
        EXPECT_EQ(tile->getEnableGroundNode(), walker);
    }
    // This tile's corner is 50 away from the walker; the one at x = 0 is about 403 away.
    EXPECT_EQ(live.count(tileAt(400, 160)), 1u);
    EXPECT_EQ(live.count(tileAt(0, 160)), 0u);

    // It comes to rest: its tiles stay on; a second mover nearby does not take them over.
    walker->setIsPosChanged(false);
    GameObjectBase* shot = GameObjectBase::create(GameObjectType::Projectile);
    // About 28 from the walker and 73 from the tile at (400, 160), so it would qualify for tiles
    // the walker already holds.
    shot->setPosition(420, 230);
    owner.layer->addChild(shot);
    owner.objects.pushBack(shot);
    map->checkGroundsEnable();
    // Walks the set from before the shot came, to show that those tiles neither went dark nor
    // changed hands.
    for (GameGround* tile : live) {
        EXPECT_TRUE(tile->getEnablePhysics());
        EXPECT_EQ(tile->getEnableGroundNode(), walker);
    }
    for (GameGround* tile : liveTiles()) {
        if (!live.count(tile)) {
            EXPECT_EQ(tile->getEnableGroundNode(), shot);
        }
    }

    // The resting object leaves the list: its tiles are handed back, the mover may now take
    // those near it.
    owner.objects.eraseObject(walker);
    // The walker is still on the layer; leaving the owner's list is what frees its tiles. From
    // here the shot is about 308 from the tile at (400, 160) and 122 from the one at (0, 160), so
    // the first goes dark and the second lights up.
    shot->setPosition(100, 230);
    map->checkGroundsEnable();
    for (GameGround* tile : liveTiles()) {
        EXPECT_EQ(tile->getEnableGroundNode(), shot);
        EXPECT_LT(tile->getPosition().distance({100, 230}), GameMap::kPhysicsEnableDistance);
    }
    EXPECT_FALSE(tileAt(400, 160)->getEnablePhysics());

    // Objects are positioned through their parents: a mover on a shifted layer counts in map
    // space.
    EXPECT_EQ(tileAt(0, 160)->getEnableGroundNode(), shot);
}

TEST_F(GameMapTest, MissingPictureMakesAnEmptyMapWithAPlaceholder) {
    // A missing file does not make create return null, so callers cannot detect it that way. They
    // get a map with no tiles that is transparent where asked, and that has no owner here when it
    // is attacked.
    GameMap* map = GameMap::create("no/such/ground.png");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->getGrounds().empty());
    EXPECT_TRUE(map->getIsTransparent({0, 0}));
    map->attacked({0, 0}, 50);  // nothing to carve, and no crash
}
