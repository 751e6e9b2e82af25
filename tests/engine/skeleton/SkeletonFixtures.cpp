/*
 * Supplies the hero skeleton and atlas that the tests share, and the Rig that turns JSON into a
 * display. Rig::build() loads the skeleton, then the optional atlas, then builds and retains the
 * display; the destructor gives those references back and empties the autorelease pool. Many
 * expected numbers in the tests are worked out from the two JSON texts, so a change to a position,
 * size or duration here changes those results too.
 */
#include "SkeletonFixtures.h"

#include <gtest/gtest.h>

namespace skeleton_test {

// In the "frame" list the first entry only fills frames 0 to 5; the second starts at frame 6 and
// carries the event. The defaultActions entry starts "raise" on build.
const char* const kHeroSkeleton = R"({
  "name": "hero", "version": "5.5", "compatibleVersion": "5.5", "frameRate": 24,
  "armature": [{
    "type": "Armature", "name": "hero", "frameRate": 24,
    "aabb": {"x": -20, "y": -80, "width": 70, "height": 60},
    "bone": [
      {"name": "root"},
      {"name": "body", "parent": "root", "length": 30, "transform": {"y": -50}},
      {"name": "arm", "parent": "body", "length": 40, "inheritScale": false,
       "transform": {"x": 10, "y": -20}}
    ],
    "slot": [
      {"name": "body", "parent": "body"},
      {"name": "arm", "parent": "arm", "color": {"aM": 100}}
    ],
    "skin": [{
      "name": "",
      "slot": [
        {"name": "body", "display": [{"name": "hero/body"}]},
        {"name": "arm", "display": [{"name": "hero/arm", "pivot": {"x": 0, "y": 0.5}}]}
      ]
    }],
    "animation": [{
      "name": "raise", "duration": 12, "playTimes": 1, "fadeInTime": 0.1,
      "frame": [{"duration": 6}, {"duration": 6, "events": [{"name": "armHalfway"}]}],
      "bone": [
        {"name": "body", "translateFrame": [
          {"duration": 12, "tweenEasing": 0},
          {"duration": 0, "y": -4}]},
        {"name": "arm", "rotateFrame": [
          {"duration": 12, "tweenEasing": 0, "rotate": 0},
          {"duration": 0, "rotate": -45}]}
      ]
    }],
    "defaultActions": [{"gotoAndPlay": "raise"}]
  }]
})";

// The arm stores 38 of its 40 pixels, with one trimmed column on the left.
const char* const kHeroAtlas = R"({
  "name": "hero", "imagePath": "hero_tex.png", "width": 64, "height": 128,
  "SubTexture": [
    {"name": "hero/body", "x": 1, "y": 1, "width": 40, "height": 60},
    {"name": "hero/arm", "x": 1, "y": 63, "width": 38, "height": 10,
     "frameX": -1, "frameY": 0, "frameWidth": 40, "frameHeight": 10}
  ]
})";

// The members are pasted in after a comma, so they must be non-empty and come without outer
// braces. Nothing is escaped. At frame rate 10 one frame lasts 0.1 s.
std::string skeletonWith(const std::string& armatureMembers, const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "version": "5.5", "frameRate": 10, "armature": [{"name": ")" + name + R"(", )" +
           armatureMembers + "}]}";
}

Rig::Rig() = default;

Rig::~Rig() {
    for (ax::ArmatureDisplay* d : kept_) {
        d->release();
    }
    // Runs after the releases, so displays left only in the pool are destroyed here, while the
    // factory member still exists.
    ax::AutoreleasePool::getInstance()->clear();
}

ax::ArmatureDisplay* Rig::build(const std::string& skeleton, const std::string& atlas,
                                const std::string& armature) {
    std::string error;
    const ax::SkeletonData* data = factory.parseSkeletonData(skeleton, "", 1, &error);
    // EXPECT and not ASSERT, since ASSERT can only be used in functions returning void. Callers
    // therefore check the returned pointer themselves.
    EXPECT_NE(data, nullptr) << error;
    if (!data) {
        return nullptr;
    }
    if (!atlas.empty()) {
        EXPECT_NE(factory.parseTextureAtlasData(atlas, "", data->name), nullptr);
    }
    ax::ArmatureDisplay* d = factory.buildArmatureDisplay(armature, data->name);
    EXPECT_NE(d, nullptr);
    if (d) {
        // Keeps the display valid when a test clears the pool midway; each retain is paired with
        // one release in the destructor.
        d->retain();
        kept_.push_back(d);
    }
    return d;
}

// Poses hold radians while the files use degrees, so tests can compare against the numbers in the
// JSON.
float degrees(float radians) {
    return radians * 180.0f / 3.14159265358979f;
}

}  // namespace skeleton_test
