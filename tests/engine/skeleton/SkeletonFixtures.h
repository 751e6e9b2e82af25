#pragma once

#include <string>

#include "base/AutoreleasePool.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"

namespace skeleton_test {

// The documented example pair: bones root -> body -> arm, slots body and arm, the play-once
// animation "raise" (12 frames at 24 fps) with an event at frame 6.
extern const char* const kHeroSkeleton;
extern const char* const kHeroAtlas;

// A skeleton file around one armature's members ("bone":..., "slot":..., ...).
std::string skeletonWith(const std::string& armatureMembers, const std::string& name = "test");

// Builds displays from JSON text with a private factory; displays are kept alive for the test.
class Rig {
public:
    Rig();
    ~Rig();
    // Loads and builds the stage armature of `skeleton`; fails the test when it does not load.
    ax::ArmatureDisplay* build(const std::string& skeleton, const std::string& atlas = "",
                               const std::string& armature = "");
    ax::SkeletonFactory factory;

private:
    std::vector<ax::ArmatureDisplay*> kept_;
};

float degrees(float radians);

}  // namespace skeleton_test
