/*
 * Checks the coordinate maths of Node without rendering anything. A table of cases covers a single
 * node's transform and its inverse, and separate tests cover parent chains, anchor-relative
 * conversion, bounding boxes and skew. Angles are in degrees and turn clockwise with y pointing
 * up. The tests reset the Director when they finish.
 */
#include <gtest/gtest.h>

#include "scene/Director.h"
#include "scene/Node.h"

using namespace ax;

namespace {

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;     // a point in the node's space
    Vec2 expected;  // where it lands in the parent's space
};

class NodeTransformTest : public ::testing::TestWithParam<TransformCase> {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
};

// The way back starts from the computed point, so it tests the inverse on its own. That needs an
// invertible transform: a new case must not use a scale of zero.
TEST_P(NodeTransformTest, MapsLocalPointsIntoParentSpace) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    Vec2 got = node->getNodeToParentTransform().apply(c.local);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
    Vec2 back = node->getParentToNodeTransform().apply(got);
    EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
}

// The expected points follow one order: subtract the anchor offset, scale, rotate, then add the
// position. For "all together" the anchor offset is (20,0), so (20,10) becomes (0,10), stays
// (0,10) after scaling, turns into (0,-10) and lands at (200,90).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {3, 4}},
        TransformCase{"translate", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {103, 54}},
        TransformCase{
            "anchor middle", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {5, 10}, {100, 50}},
        TransformCase{
            "scale about anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, {10, 10}, {10, 15}},
        // Clockwise: a node rotated 90 degrees points its +x axis down.
        TransformCase{"rotate 90 cw", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, {1, 0}, {0, -1}},
        TransformCase{"rotate -90", {0, 0}, {0, 0}, {0, 0}, 1, 1, -90, {1, 0}, {0, 1}},
        TransformCase{"rotate 90 then move", {5, 5}, {0, 0}, {0, 0}, 2, 2, 90, {0, 1}, {7, 5}},
        TransformCase{
            "all together", {200, 100}, {0.5f, 0}, {40, 20}, 2, 1, 180, {20, 10}, {200, 90}},
        TransformCase{"negative scale flips", {0, 0}, {0, 0}, {0, 0}, -1, 1, 0, {4, 2}, {-4, 2}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "rotate -90" becomes
        // "rotate__90". Names must stay distinct after this replacement, because duplicates are
        // rejected. The cast matters because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(NodeWorldTransform, ComposesThroughAncestorsAndConvertsBothWays) {
    Node* root = Node::create();
    Node* layer = Node::create();
    Node* child = Node::create();
    root->addChild(layer);
    layer->addChild(child);
    layer->setPosition(100, 0);
    layer->setScale(2);
    child->setPosition(10, 10);
    child->setRotation(90);

    Vec2 world = child->convertToWorldSpace(Vec2(1, 0));
    // child: (1,0) -> rotated (0,-1) -> +(10,10) = (10,9); layer: *2 + (100,0) = (120,18)
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 18, 1e-3);
    Vec2 local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 1, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);

    // Moving an ancestor moves the world position: no stale cache.
    layer->setPosition(0, 0);
    // The layer keeps its scale of 2, so x is now 10 * 2 + 0 = 20 instead of 120.
    EXPECT_NEAR(child->convertToWorldSpace(Vec2(1, 0)).x, 20, 1e-3);
    Director::getInstance()->reset();
}

TEST(NodeWorldTransform, AnchorRelativeConversionsAndBoundingBox) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(500, 300);
    // The AR variants measure from the anchor point, not the lower-left corner, so the origin maps
    // to the node's position. World (510,300) is then 10 points to the right of it.
    EXPECT_EQ(node->convertToWorldSpaceAR(Vec2()), Vec2(500, 300));
    EXPECT_EQ(node->convertToNodeSpaceAR(Vec2(510, 300)), Vec2(10, 0));
    node->setRotation(90);
    // A quarter turn swaps the sides of the 100 x 50 box. Its centre stays at (500,300) because
    // the node turns about its middle anchor.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    EXPECT_NEAR(box.getMidX(), 500, 1e-3);
    EXPECT_NEAR(box.getMidY(), 300, 1e-3);
    Director::getInstance()->reset();
}

TEST(NodeWorldTransform, SkewShearsAlongTheOtherAxis) {
    Node* node = Node::create();
    node->setSkewX(45);
    // Skew X shifts x by y * tan(45) = 1 and leaves y alone, so (0,1) moves to (1,1).
    Vec2 p = node->getNodeToParentTransform().apply(Vec2(0, 1));
    EXPECT_NEAR(p.x, 1, 1e-3);
    EXPECT_NEAR(p.y, 1, 1e-3);
    Director::getInstance()->reset();
}

}  // namespace
