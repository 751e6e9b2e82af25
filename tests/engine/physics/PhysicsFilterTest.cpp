// Which pairs of shapes collide and which report a contact begin, with the battle's three body
// kinds and a few mask combinations around the rule.
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace ax;
using namespace physics_test;

namespace {

// The four filter settings of a body. In these cases a pair collides only if each side's collision
// mask contains the other's category; reporting follows the same rule with the contact test masks.
// Two bodies sharing a non-zero group do neither, whatever their masks say.
struct Filter {
    uint32_t category, collision, contactTest;
    int group;
};

// Each kind has one category bit and lists the other two kinds in its masks. Combatant against
// projectile: 0x011 & 0x010 and 0x101 & 0x100 are both non-zero, so they collide. Combatant
// against combatant: 0x011 & 0x100 is 0, so they pass through each other.
constexpr Filter kCombatant{0x100, 0x011, 0x011, 0};
constexpr Filter kProjectile{0x010, 0x101, 0x101, 1};
constexpr Filter kGround{0x001, 0x110, 0x110, 0};

// One pairing with its expected outcome. `collide` and `report` are separate because the two masks
// work independently.
struct FilterCase {
    const char* name;
    Filter mover;
    Filter target;
    bool targetIsSegment;
    bool collide;
    bool report;
};

void applyFilter(PhysicsBody* body, const Filter& f) {
    body->setCategoryBitmask(f.category);
    body->setCollisionBitmask(f.collision);
    body->setContactTestBitmask(f.contactTest);
    body->setGroup(f.group);
}

class PhysicsFilterTest : public PhysicsFixture, public ::testing::WithParamInterface<FilterCase> {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The base fixture sets a downward gravity. Without it, only a contact can change the
        // mover's velocity, which the exact checks below need.
        world->setGravity(Vec2::ZERO);
    }

    // The mover heads at 300 units/s towards a target 100 units ahead; one second later it has
    // either gone through or been stopped.
    void build(const FilterCase& c) {
        const PhysicsMaterial rigid(0.1f, 0, 0.5f);
        // With radius 15 on both sides, two circles touch when the mover reaches x = 470. At 300 /
        // 60 = 5 units per frame that is after 14 frames.
        mover = addCircle(scene, Vec2(400, 500), 15, rigid);
        applyFilter(mover->getPhysicsBody(), c.mover);
        mover->getPhysicsBody()->setVelocity(Vec2(300, 0));
        if (c.targetIsSegment) {
            // An upright static segment across the mover's path, reaching 100 units above and
            // below it.
            target = addGround(scene, {Vec2(500, 400), Vec2(500, 600)}, rigid);
        } else {
            target = addCircle(scene, Vec2(500, 500), 15, rigid);
        }
        applyFilter(target->getPhysicsBody(), c.target);
    }

    Node* mover = nullptr;
    Node* target = nullptr;
};

TEST_P(PhysicsFilterTest, CollidesAndReportsExactlyAsTheMasksSay) {
    const FilterCase& c = GetParam();
    build(c);
    listen(true);
    // Sixty frames of 1/60 s make one second, so an untouched mover ends at 400 + 300 = 700.
    frames(60);
    float vx = mover->getPhysicsBody()->getVelocity().x;
    if (c.collide) {
        // Two equal circles share the momentum, which leaves the mover at 150 or less. From x =
        // 470 with about 0.77 s to go, it then ends near 585 at most, below the 600 checked next.
        EXPECT_LT(vx, 200) << "the mover should have been stopped or slowed";
        EXPECT_LT(mover->getPositionX(), 600);
    } else {
        EXPECT_NEAR(vx, 300, 1e-3) << "the mover should have passed untouched";
        EXPECT_NEAR(mover->getPositionX(), 700, 1);
    }
    // Begins are counted per contact and not per frame, so a lasting touch still gives 1.
    EXPECT_EQ(begins, c.report ? 1 : 0);
}

using PhysicsVetoTest = PhysicsFilterTest;

// The alias gives the same fixture a second suite name, so these tests run only with the cases
// from reported(). A case without a report would never ask the listener, and its veto could not be
// tested.
TEST_P(PhysicsVetoTest, AVetoLetsThePairPassThroughAndReportsOnce) {
    const FilterCase& c = GetParam();
    build(c);
    listen(false);
    frames(60);
    EXPECT_NEAR(mover->getPhysicsBody()->getVelocity().x, 300, 1e-3);
    EXPECT_NEAR(mover->getPositionX(), 700, 1);
    // Two circles overlap from x = 470 to 530, about 12 frames, yet the listener is asked only
    // when the contact begins.
    EXPECT_EQ(begins, 1);
}

// The mixed pair of combatant and projectile appears in both orders, since the result must not
// depend on which of them moves.
const FilterCase kBattleCases[] = {
    {"combatant_on_ground", kCombatant, kGround, true, true, true},
    {"projectile_on_ground", kProjectile, kGround, true, true, true},
    {"projectile_on_combatant", kProjectile, kCombatant, false, true, true},
    {"combatant_on_projectile", kCombatant, kProjectile, false, true, true},
    {"combatant_on_combatant", kCombatant, kCombatant, false, false, false},
    {"projectile_on_projectile", kProjectile, kProjectile, false, false, false},
};

// Example for one_sided_test_mask: the collision masks match both ways (3 & 2 and 3 & 1), so the
// pair collides. For the report, 2 & 2 is non-zero but 0 & 1 is 0, and one side is not enough. The
// last case shows that a shared group of 0 does not count as a group.
const FilterCase kMaskCases[] = {
    {"report_without_collision", {1, 0, 1, 0}, {1, 0, 1, 0}, false, false, true},
    {"collision_without_report", {1, 1, 0, 0}, {1, 1, 0, 0}, false, true, false},
    {"one_sided_collision_mask", {1, 1, 0, 0}, {2, 0, 0, 0}, false, false, false},
    {"one_sided_test_mask", {1, 3, 2, 0}, {2, 3, 0, 0}, false, true, false},
    {"same_group_overrides_masks", {~0u, ~0u, ~0u, 7}, {~0u, ~0u, ~0u, 7}, false, false, false},
    {"different_groups_follow_masks", {~0u, ~0u, ~0u, 7}, {~0u, ~0u, ~0u, 8}, true, true, true},
    {"defaults_collide_and_report", {~0u, ~0u, ~0u, 0}, {~0u, ~0u, ~0u, 0}, true, true, true},
};

// The cases in which a listener is asked, for the veto test.
std::vector<FilterCase> reported() {
    // Gathers four battle cases and three mask cases. One of them, report_without_collision, would
    // pass through even without a veto.
    std::vector<FilterCase> out;
    for (const FilterCase& c : kBattleCases) {
        if (c.report) {
            out.push_back(c);
        }
    }
    for (const FilterCase& c : kMaskCases) {
        if (c.report) {
            out.push_back(c);
        }
    }
    return out;
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names within an
// instantiation. As reported() joins both tables, a name may not occur in both.
std::string caseName(const ::testing::TestParamInfo<FilterCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Battle, PhysicsFilterTest, ::testing::ValuesIn(kBattleCases), caseName);
INSTANTIATE_TEST_SUITE_P(Masks, PhysicsFilterTest, ::testing::ValuesIn(kMaskCases), caseName);
INSTANTIATE_TEST_SUITE_P(Reported, PhysicsVetoTest, ::testing::ValuesIn(reported()), caseName);

using PhysicsContactTest = PhysicsFixture;

TEST_F(PhysicsContactTest, TheContactNamesBothShapesBodiesAndNodesAndItsNormalPointsFromAToB) {
    world->setGravity(Vec2::ZERO);
    Node* ball = addCircle(scene, Vec2(400, 500));
    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    Node* wall = addGround(scene, {Vec2(500, 400), Vec2(500, 600)});
    Node* nodeA = nullptr;
    Node* nodeB = nullptr;
    auto* listener = EventListenerPhysicsContact::create();
    // Set up by hand because the fixture's listen() does not record the nodes. It still has to
    // return true, or the contact would be vetoed.
    listener->onContactBegin = [&](PhysicsContact& contact) {
        ++begins;
        nodeA = contact.getNodeA();
        nodeB = contact.getNodeB();
        lastA = contact.getShapeA();
        lastB = contact.getShapeB();
        lastNormal = contact.getNormal();
        EXPECT_EQ(contact.getBodyA(), nodeA->getPhysicsBody());
        EXPECT_GE(contact.getContactData()->count, 1);
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    frames(30);
    // Fatal on failure, because the checks below dereference pointers that only the callback sets.
    ASSERT_EQ(begins, 1);
    // Which shape becomes A is left to the engine, so both orders are accepted and the expected
    // normal depends on it.
    EXPECT_TRUE((nodeA == ball && nodeB == wall) || (nodeA == wall && nodeB == ball));
    EXPECT_EQ(lastA->getBody(), nodeA->getPhysicsBody());
    EXPECT_EQ(lastB->getBody(), nodeB->getPhysicsBody());
    // Ball on the left, wall on the right: A -> B is +x when A is the ball.
    float expected = nodeA == ball ? 1.0f : -1.0f;
    EXPECT_NEAR(lastNormal.x, expected, 1e-3);
    EXPECT_NEAR(lastNormal.y, 0, 1e-3);
}

TEST_F(PhysicsContactTest, AnyListenerAnsweringFalseVetoesThePair) {
    world->setGravity(Vec2::ZERO);
    Node* ball = addCircle(scene, Vec2(400, 500));
    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    addGround(scene, {Vec2(500, 400), Vec2(500, 600)});
    // Both listeners raise the same counter. A total of 2 shows that the refusal of one does not
    // keep the other from being asked, and that a single false outweighs a true.
    listen(true);
    listen(false);
    frames(60);
    EXPECT_EQ(begins, 2);  // both asked, once each
    EXPECT_NEAR(ball->getPositionX(), 700, 1);
}

TEST_F(PhysicsContactTest, AListenerHearsOnlyTheWorldOfItsOwnScene) {
    // A second world whose scene never runs, stepped by hand, as the shot solver does.
    Scene* offscreen = Scene::createWithPhysics();
    PhysicsWorld* other = offscreen->getPhysicsWorld();
    // Only the explicit step() calls below may advance this world.
    other->setAutoStep(false);
    other->setGravity(Vec2::ZERO);
    Node* ball = addCircle(offscreen, Vec2(400, 500));
    Node* wall = addGround(offscreen, {Vec2(500, 400), Vec2(500, 600)});
    // The scene is never run, so the bodies are put into its world by hand.
    other->addBody(ball->getPhysicsBody());
    other->addBody(wall->getPhysicsBody());
    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    // Attached to the fixture's running scene, not to the offscreen one where the contact takes
    // place.
    listen(true);
    for (int i = 0; i < 60; ++i) {
        other->step(kDt);
    }
    EXPECT_EQ(begins, 0);
    // Unhindered, the ball would have reached x = 700.
    EXPECT_LT(ball->getPositionX(), 500) << "the contact itself is still resolved";
}

}  // namespace
