#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "skeleton/SkeletonData.h"

namespace ax {

// Reads a *_ske.json (format 4.0 to 5.6, both the 5.x timeline layout and the older `frame`
// arrays). A file that is not JSON, has no armature or whose bone tree is broken yields null and
// a one-line reason; unknown members are ignored. `scale` multiplies every length in the file.
class SkeletonParser {
public:
    static std::shared_ptr<SkeletonData> parse(const char* data, size_t size, float scale,
                                               std::string* error);

private:
    using Value = rapidjson::Value;

    explicit SkeletonParser(float scale) : scale_(scale) {}

    bool parseRoot(const Value& root, SkeletonData& out);
    bool parseArmature(const Value& json, float defaultFrameRate, ArmatureData& out);
    bool parseBones(const Value& json, ArmatureData& out);
    bool parseSlots(const Value& json, ArmatureData& out);
    void parseSkins(const Value& json, ArmatureData& out);
    DisplayData parseDisplay(const Value& json);
    void parseAnimation(const Value& json, const ArmatureData& armature, AnimationData& out);
    void parseBoneTimeline(const Value& json, BoneTimelineData& out, AnimationData& anim);
    void parseLegacyBoneFrames(const Value& frames, const std::string& bone, BoneTimelineData& out,
                               AnimationData& anim);
    void parseSlotTimeline(const Value& json, SlotTimelineData& out);
    void parseEventTimeline(const Value& frames, AnimationData& anim);
    void addKeyEvents(const Value& key, float frame, const std::string& bone, AnimationData& anim);
    SkeletonTransform parseTransform(const Value* json) const;

    bool fail(const std::string& reason);

    float scale_;
    std::string error_;
};

}  // namespace ax
