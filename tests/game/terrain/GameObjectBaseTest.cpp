/*
 * Checks how game objects are tagged, which pairs of them may touch, and who is told when they do.
 * The first three tests work on loose objects and shapes with no world, calling the filter and
 * dispatch functions directly. The fixture tests then drop circles onto a ground edge in a running
 * physics scene, where the same filters decide which shapes meet and the contact listener passes
 * each begun contact to the dispatch rule. Recording objects keep what they were told, so a test
 * reads the outcome from their lists and from where the bodies end up.
 */
#include "game/battle/BattleWorld.h"
#include "game/terrain/GameObjectBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapeEdgeSegment.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"
#include "scene/Scene.h"

namespace {

using Filter = GameObjectBase::CollisionFilter;

// A projectile stand-in that records what it touched.
class RecordingObject : public GameObjectBase {
public:
    static RecordingObject* create(GameObjectType type) {
        return ax::createAutoreleased<RecordingObject>(type);
    }
    // Both lists grow together, so hits[i] and normals[i] describe the same contact. Nothing
    // clears them, which makes the order of calls within a test matter.
    void collideWithObject(GameTypeBase* other, const ax::Vec2& contact) override {
        hits.push_back(other);
        normals.push_back(contact);
    }
    std::vector<GameTypeBase*> hits;
    std::vector<ax::Vec2> normals;
};

// A tagged plain node, like a ground tile.
class TaggedNode : public ax::Node, public GameTypeBase {
public:
    // Carries a type tag without being a GameObjectBase, so dispatch has to recognise it through
    // GameTypeBase alone.
    static TaggedNode* create(GameObjectType type) {
        auto* node = ax::createAutoreleased<TaggedNode>();
        node->setGameObjType(type);
        return node;
    }
};

// The radius is arbitrary: the tests using this shape ask about its filter and never place it in a
// world.
ax::PhysicsShape* shapeWith(const Filter& filter) {
    auto* shape = ax::PhysicsShapeCircle::create(5);
    GameObjectBase::applyCollisionFilter(shape, filter);
    return shape;
}

}  // namespace

TEST(GameObjectBase, InitTagsTheObjectAndMarksItMoving) {
    GameObjectBase* object = GameObjectBase::create(GameObjectType::EnemySide);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getGameObjType(), GameObjectType::EnemySide);
    EXPECT_TRUE(object->getIsPosChanged());
    EXPECT_EQ(object->getTexture(), nullptr);
    // The numeric values are pinned as well as the names, so reordering the enumerators fails
    // here.
    EXPECT_EQ(static_cast<int>(GameObjectType::PlayerSide), 0);
    EXPECT_EQ(static_cast<int>(GameObjectType::EnemySide), 1);
    EXPECT_EQ(static_cast<int>(GameObjectType::Projectile), 2);
    EXPECT_EQ(static_cast<int>(GameObjectType::Ground), 3);
}

TEST(GameObjectBase, CollisionFilterTable) {
    const Filter& combatant = GameObjectBase::kCombatantFilter;
    const Filter& projectile = GameObjectBase::kProjectileFilter;
    const Filter& ground = GameObjectBase::kGroundFilter;
    struct Case {
        const char* name;
        Filter a, b;
        bool collide, report;
    };
    const Case cases[] = {
        {"combatant on ground", combatant, ground, true, true},
        {"combatant and projectile", combatant, projectile, true, true},
        {"projectile and ground", projectile, ground, true, true},
        {"two combatants", combatant, combatant, false, false},
        {"two projectiles", projectile, projectile, false, false},
        {"two ground edges", ground, ground, false, false},
    };
    for (const Case& c : cases) {
        ax::PhysicsShape* a = shapeWith(c.a);
        ax::PhysicsShape* b = shapeWith(c.b);
        EXPECT_EQ(ax::PhysicsShape::shouldCollide(*a, *b), c.collide) << c.name;
        // Collision must not depend on which shape comes first, so the pair is also asked in
        // reverse.
        EXPECT_EQ(ax::PhysicsShape::shouldCollide(*b, *a), c.collide) << c.name;
        EXPECT_EQ(ax::PhysicsShape::shouldReport(*a, *b), c.report) << c.name;
    }
}

TEST(GameObjectBase, ContactDispatchRule) {
    RecordingObject* projectile = RecordingObject::create(GameObjectType::Projectile);
    RecordingObject* player = RecordingObject::create(GameObjectType::PlayerSide);
    RecordingObject* enemy = RecordingObject::create(GameObjectType::EnemySide);
    TaggedNode* ground = TaggedNode::create(GameObjectType::Ground);
    ax::Node* decoration = ax::Node::create();
    const ax::Vec2 normal(0, -1);

    // No projectile, or an untagged node: resolved normally, nobody told.
    EXPECT_TRUE(GameObjectBase::dispatchContact(player, ground, normal));
    EXPECT_TRUE(GameObjectBase::dispatchContact(player, enemy, normal));
    EXPECT_TRUE(GameObjectBase::dispatchContact(projectile, decoration, normal));
    EXPECT_TRUE(GameObjectBase::dispatchContact(decoration, projectile, normal));
    EXPECT_TRUE(GameObjectBase::dispatchContact(projectile, nullptr, normal));
    // Checked before the refused contacts below, because those add to the same lists.
    EXPECT_TRUE(player->hits.empty());
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_TRUE(projectile->hits.empty());

    // The projectile is told, whichever side of the pair it is, and the contact is refused.
    EXPECT_FALSE(GameObjectBase::dispatchContact(projectile, ground, normal));
    EXPECT_FALSE(GameObjectBase::dispatchContact(enemy, projectile, normal));
    ASSERT_EQ(projectile->hits.size(), 2u);
    // TaggedNode has two bases, so the cast selects the GameTypeBase part, which is the pointer
    // that hits stores.
    EXPECT_EQ(projectile->hits[0], static_cast<GameTypeBase*>(ground));
    EXPECT_EQ(projectile->hits[1], static_cast<GameTypeBase*>(enemy));
    EXPECT_EQ(projectile->normals[0], normal);
    EXPECT_TRUE(enemy->hits.empty());
}

// Runs a physics scene with a static ground edge at y 100, spanning x 0 to 1000; objects must be
// dropped within that span to land on it.
class GameObjectBaseWorld : public ::testing::Test {
protected:
    void SetUp() override {
        director = ax::Director::getInstance();
        director->reset();
        scene = ax::Scene::createWithPhysics();
        BattleWorld::standard().configure(*scene->getPhysicsWorld(), true);
        auto* listener = ax::EventListenerPhysicsContact::create();
        listener->onContactBegin = &GameObjectBase::onContactBegin;
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        director->runWithScene(scene);
        // One frame passes before the floor or any object is added, so they join a scene that is
        // already running.
        director->mainLoop(1.0f / 60);

        floor = TaggedNode::create(GameObjectType::Ground);
        auto* body = ax::PhysicsBody::create();
        // A static body keeps gravity from pulling the floor down with the objects.
        body->setDynamic(false);
        auto* edge = ax::PhysicsShapeEdgeSegment::create({0, 100}, {1000, 100});
        GameObjectBase::applyCollisionFilter(edge, GameObjectBase::kGroundFilter);
        body->addShape(edge);
        floor->setPhysicsBody(body);
        scene->addChild(floor);
    }
    void TearDown() override { director->reset(); }

    // Position, filter and body are all set before the object enters the scene, so its first
    // physics step already uses them. The circle's radius of 10 puts its lowest point 10 below
    // `at`.
    RecordingObject* drop(GameObjectType type, const Filter& filter, ax::Vec2 at) {
        RecordingObject* object = RecordingObject::create(type);
        object->setPosition(at);
        auto* body = ax::PhysicsBody::createCircle(10);
        GameObjectBase::applyCollisionFilter(body, filter);
        object->setPhysicsBody(body);
        scene->addChild(object);
        return object;
    }
    // Steps by a fixed 1/60 s regardless of real time: 120 frames are two simulated seconds.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(1.0f / 60);
        }
    }

    ax::Director* director = nullptr;
    ax::Scene* scene = nullptr;
    TaggedNode* floor = nullptr;
};

TEST_F(GameObjectBaseWorld, CombatantsRestOnGroundAndProjectilesPassThroughRecordingTheHit) {
    RecordingObject* combatant =
        drop(GameObjectType::PlayerSide, GameObjectBase::kCombatantFilter, {300, 200});
    RecordingObject* projectile =
        drop(GameObjectType::Projectile, GameObjectBase::kProjectileFilter, {600, 200});
    run(120);
    EXPECT_NEAR(combatant->getPositionY(), 100 + 10 + 1, 2);  // edge border 1
    EXPECT_TRUE(combatant->hits.empty());
    // Starting at 200 and ending below 50 means it crossed the edge at 100, as a refused contact
    // should allow.
    EXPECT_LT(projectile->getPositionY(), 50);
    ASSERT_FALSE(projectile->hits.empty());
    EXPECT_EQ(projectile->hits[0], static_cast<GameTypeBase*>(floor));
}

// Both pairs start overlapped: the centres are 5 and 3 apart, while two radii add up to 20. A pair
// that collided would be pushed apart at once.
TEST_F(GameObjectBaseWorld, CombatantsOverlapWithoutTouchingAndProjectilesNeverMeet) {
    RecordingObject* a =
        drop(GameObjectType::PlayerSide, GameObjectBase::kCombatantFilter, {300, 200});
    RecordingObject* b =
        drop(GameObjectType::EnemySide, GameObjectBase::kCombatantFilter, {305, 200});
    RecordingObject* p =
        drop(GameObjectType::Projectile, GameObjectBase::kProjectileFilter, {600, 400});
    RecordingObject* q =
        drop(GameObjectType::Projectile, GameObjectBase::kProjectileFilter, {603, 400});
    run(30);
    // Neither pushed the other aside.
    EXPECT_NEAR(b->getPositionX() - a->getPositionX(), 5, 0.5f);
    // Half a second may be too short to reach the floor, so an empty list passes too. Checking the
    // first hit is enough, since overlapping projectiles would have reported each other before
    // either met the ground.
    EXPECT_TRUE(p->hits.empty() || p->hits[0] == static_cast<GameTypeBase*>(floor));
    EXPECT_TRUE(q->hits.empty() || q->hits[0] == static_cast<GameTypeBase*>(floor));
}
