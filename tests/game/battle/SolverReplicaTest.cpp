#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../data/GameArtFixture.h"
#include "game/battle/BallisticFlight.h"
#include "game/battle/GameCaculateNullScene.h"
#include "game/combat/BombForceToPosition.h"
#include "game/combat/GameBullet.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Scene.h"

namespace {

// A solver scene whose layer has been zoomed and panned like the battle's map layer.
struct Simulation {
    Simulation(float scale, const ax::Vec2& position) {
        scene = GameCaculateNullScene::createScene();
        scene->retain();
        layer = static_cast<GameCaculateNullScene*>(scene->getChildByTag(0));
        layer->setScale(scale);
        layer->setPosition(position);
    }
    ~Simulation() {
        layer->removeAllChildrenWithCleanup(false);
        scene->getPhysicsWorld()->removeAllBodies();
        scene->release();
    }
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    ax::PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

    ax::Scene* scene;
    GameCaculateNullScene* layer;
};

struct Target {
    float scale;
    ax::Vec2 layerPosition;
    ax::Vec2 from, to;
    BulletType type = BulletType::TieLingDang;
    bool split = false;
    // The muzzle moving with the aim, as a combatant's request carries it.
    bool movingMuzzle = false;
    float minA = 10, maxA = 85;
};

std::string describe(const Target& t) {
    std::ostringstream out;
    out << "scale " << t.scale << " layer " << t.layerPosition.x << "," << t.layerPosition.y
        << " from " << t.from.x << "," << t.from.y << " to " << t.to.x << "," << t.to.y << " type "
        << static_cast<int>(t.type) << (t.split ? " split" : "")
        << (t.movingMuzzle ? " muzzle" : "") << " angles " << t.minA << "-" << t.maxA;
    return out.str();
}

std::unique_ptr<BombForceToPosition> requestFor(const Target& t) {
    ax::Vector<GameBullet*> bullets;
    for (int i = 0; i < (t.split ? 3 : 1); ++i) {
        bullets.pushBack(GameBullet::create(nullptr, t.type, 15));
    }
    std::map<int, ax::Vec2> muzzle;
    if (t.movingMuzzle) {
        float sign = t.to.x < t.from.x ? -1.0f : 1.0f;
        for (int a = static_cast<int>(t.minA); a <= static_cast<int>(t.maxA); ++a) {
            float r = static_cast<float>(a) * 0.017453292f;
            muzzle[a] = t.from + ax::Vec2(sign * 40 * std::cos(r), 40 * std::sin(r));
        }
    }
    return std::make_unique<BombForceToPosition>(bullets, t.from, std::vector<ax::Vec2>{t.to},
                                                 t.minA, t.maxA, muzzle, t.split);
}

// Distances both ways, heights below, level, around the 50 above that switches the chord test
// on, and far above; straight above and below; out of reach; at two zooms and pans of the layer;
// split shots, the fly skill's projectile, a muzzle that moves with the aim, narrow angle ranges
// and ones reaching past the vertical.
std::vector<Target> targetTable() {
    std::vector<Target> table;
    const struct {
        float scale;
        ax::Vec2 position;
    } layers[] = {{1.5f, {0, 0}}, {2.3f, {-431.25f, -160.5f}}};
    const ax::Vec2 launches[] = {{1300, 400}, {420, 380}};
    const float dxs[] = {-1300, -800, -450, -160, -30, 0, 25, 170, 520, 900, 1400};
    const float dys[] = {-260, 0, 50, 51, 320};
    for (const auto& layer : layers) {
        for (const ax::Vec2& from : launches) {
            for (float dx : dxs) {
                for (float dy : dys) {
                    table.push_back({layer.scale, layer.position, from, from + ax::Vec2(dx, dy)});
                }
            }
        }
    }
    // Out of reach both ways, and straight up far away: every angle and power of both passes.
    for (const ax::Vec2& to :
         {ax::Vec2(-40000, 400), ax::Vec2(40000, 400), ax::Vec2(1300, 30000)}) {
        table.push_back({2.3f, {-431.25f, -160.5f}, {1300, 400}, to});
    }
    // Split shots, the fly skill, a moving muzzle and narrow angle ranges.
    for (float dx : {-700.0f, -240.0f, 310.0f, 860.0f}) {
        Target split{1.5f, {0, 0}, {960, 420}, {960 + dx, 380}};
        split.split = true;
        table.push_back(split);
        Target fly{2.3f, {-200, -80}, {960, 420}, {960 + dx, 600}};
        fly.type = BulletType::ZhuQingTing;
        table.push_back(fly);
        Target muzzle{2.3f, {-431.25f, -160.5f}, {960, 420}, {960 + dx, 300}};
        muzzle.movingMuzzle = true;
        table.push_back(muzzle);
        Target steep{1.5f, {0, 0}, {960, 420}, {960 + dx, 420}};
        steep.minA = 70;
        table.push_back(steep);
        Target flat{1.5f, {0, 0}, {960, 420}, {960 + dx, 420}};
        flat.maxA = 30;
        table.push_back(flat);
        // Past the vertical: from 90 degrees on the shot leans back against the direction.
        Target over{1.5f, {0, 0}, {960, 420}, {960 + dx / 8, 520}};
        over.minA = 80;
        over.maxA = 100;
        table.push_back(over);
    }
    return table;
}

}  // namespace

using SolverReplicaTest = GameArtTest;

// Every position the replica computes is the one the world writes into the projectile's node.
TEST_F(SolverReplicaTest, FlightsMatchTheWorldBitForBit) {
    const struct {
        float scale;
        ax::Vec2 position;
        ax::Vec2 from, velocity;
        float step;
    } flights[] = {
        {1.5f, {0, 0}, {300, 400}, {633.1f, 905.7f}, 0.05f},
        {2.3f, {-431.25f, -160.5f}, {1300, 400}, {-1207.3f, 311.9f}, 0.15f},
        {2.3f, {-431.25f, -160.5f}, {960.5f, 377.25f}, {-2.5f, 1595}, 0.25f},
        {1.0f, {12.75f, 3.5f}, {100, 900}, {5000, -30}, 0.1f},
        {0.75f, {0, 0}, {100, 100}, {0, 0}, 0.05f},
    };
    long compared = 0;
    for (const auto& f : flights) {
        Simulation sim(f.scale, f.position);
        auto* bullet = GameBullet::create(nullptr, BulletType::TieLingDang, 15);
        bullet->retain();
        auto* shadow = GameBullet::create(nullptr, BulletType::TieLingDang, 15);
        shadow->retain();
        BallisticFlight replica(*sim.world(), *sim.layer, *shadow);
        sim.layer->addChild(bullet);
        sim.world()->addBody(bullet->getPhysicsBody());
        for (int launchNo = 0; launchNo < 3; ++launchNo) {
            // Relaunching from the same point, as the search does for every power.
            bullet->setPosition(f.from);
            bullet->getPhysicsBody()->setVelocity(f.velocity * (1 + 0.1f * launchNo));
            replica.launch(f.from, f.velocity * (1 + 0.1f * launchNo));
            for (int i = 0; i < 400; ++i) {
                sim.world()->step(f.step);
                ax::Vec2 expected = bullet->getPosition();
                ax::Vec2 got = replica.step(f.step);
                ASSERT_EQ(got.x, expected.x) << "step " << i << " scale " << f.scale;
                ASSERT_EQ(got.y, expected.y) << "step " << i << " scale " << f.scale;
                ++compared;
            }
        }
        bullet->release();
        shadow->release();
    }
    EXPECT_EQ(compared, 5 * 3 * 400);
}

// The search with the replica and its cut-offs chooses what the search in the real world
// chooses: the same velocity from the same launch point after the same number of flight steps.
TEST_F(SolverReplicaTest, SearchAgreesWithTheWorldOnEveryTarget) {
    std::vector<Target> table = targetTable();
    ASSERT_GE(table.size(), 200u);
    int found = 0;
    long replicaSteps = 0;
    long worldSteps = 0;
    for (const Target& t : table) {
        Simulation sim(t.scale, t.layerPosition);
        auto viaReplica = requestFor(t);
        auto viaWorld = requestFor(t);
        sim.layer->caculateForceForBombToPosition(viaReplica.get(), sim.world(), nullptr);
        sim.layer->caculateForceForBombToPositionInWorld(viaWorld.get(), sim.world(), nullptr);
        ASSERT_EQ(viaReplica->forces.size(), viaWorld->forces.size()) << describe(t);
        if (!viaWorld->forces.empty()) {
            ++found;
            EXPECT_EQ(viaReplica->forces[0].x, viaWorld->forces[0].x) << describe(t);
            EXPECT_EQ(viaReplica->forces[0].y, viaWorld->forces[0].y) << describe(t);
            EXPECT_EQ(viaReplica->hitSteps, viaWorld->hitSteps) << describe(t);
        }
        EXPECT_EQ(viaReplica->firePoint, viaWorld->firePoint) << describe(t);
        EXPECT_EQ(viaReplica->targetHit, viaWorld->targetHit) << describe(t);
        EXPECT_EQ(viaReplica->direction, viaWorld->direction) << describe(t);
        EXPECT_EQ(viaReplica->minAngle, viaWorld->minAngle) << describe(t);
        replicaSteps += viaReplica->worldSteps;
        worldSteps += viaWorld->worldSteps;
    }
    // The table must exercise both outcomes, and the cut-offs must save flight steps.
    EXPECT_GT(found, 100);
    EXPECT_LT(found, static_cast<int>(table.size()));
    EXPECT_LT(replicaSteps * 10, worldSteps);
}

// The aiming preview is the same ballistics: its dots are where the world would have them.
TEST_F(SolverReplicaTest, PreviewMatchesTheWorld) {
    for (float scale : {1.5f, 2.3f}) {
        Simulation sim(scale, {-120.5f, -33.25f});
        auto* a = GameBullet::create(nullptr, BulletType::TieLingDang, 15);
        auto* b = GameBullet::create(nullptr, BulletType::TieLingDang, 15);
        std::vector<ax::Vec2> replica =
            sim.layer->caculateBombLines(a, {500, 420}, {700, 900}, sim.world(), nullptr);
        std::vector<ax::Vec2> world =
            sim.layer->caculateBombLinesInWorld(b, {500, 420}, {700, 900}, sim.world());
        ASSERT_EQ(replica.size(), 70u);
        EXPECT_EQ(replica, world) << "scale " << scale;
    }
}
