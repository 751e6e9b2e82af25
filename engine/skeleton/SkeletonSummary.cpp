/*
 * Runs a file's text through the skeleton or atlas parser and writes a readable listing into a
 * string. Each describe function overwrites `out`, with either the listing or the parser's reason,
 * and its return value tells which. The looksLike checks are plain substring searches that parse
 * nothing, so a match only hints at which describe function to try.
 */
#include "skeleton/SkeletonSummary.h"

#include <cstdio>

#include "skeleton/SkeletonParser.h"
#include "skeleton/TextureAtlasParser.h"

namespace ax {

namespace {

// Both numbers are passed even when `fmt` uses one, since printf-style calls ignore surplus
// arguments. Output is cut at 63 characters.
std::string format(const char* fmt, double a, double b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

bool SkeletonSummary::describeSkeleton(const std::string& json, std::string& out) {
    std::string error;
    // Scale 1 leaves lengths as written in the file.
    auto data = SkeletonParser::parse(json.data(), json.size(), 1, &error);
    if (!data) {
        out = "not a skeleton file: " + error + "\n";
        return false;
    }
    out = "skeleton '" + data->name + "', format " + data->version + ", " +
          std::to_string(data->armatures.size()) + " armature(s)\n";
    for (const ArmatureData& a : data->armatures) {
        out += "  armature '" + a.name + "': " + std::to_string(a.bones.size()) + " bones, " +
               std::to_string(a.slots.size()) + " slots, " + std::to_string(a.skins.size()) +
               " skin(s), " + format("%g fps", a.frameRate) + "\n";
        for (const AnimationData& anim : a.animations) {
            // A playTimes of 0 means endless looping, while 3 prints "plays 3x".
            out += "    animation '" + anim.name +
                   "': " + format("%.3f s (%g frames)", anim.durationSeconds(), anim.duration) +
                   (anim.playTimes == 0 ? ", loops"
                                        : ", plays " + std::to_string(anim.playTimes) + "x") +
                   (anim.name == a.defaultAnimation ? ", default" : "") + "\n";
        }
    }
    return true;
}

bool SkeletonSummary::describeAtlas(const std::string& json, std::string& out) {
    std::string error;
    auto atlas = TextureAtlasParser::parse(json.data(), json.size(), &error);
    if (!atlas) {
        out = "not an atlas file: " + error + "\n";
        return false;
    }
    out = "atlas '" + atlas->name + "', image '" + atlas->imagePath + "' " +
          format("%gx%g", atlas->width, atlas->height) + ", " +
          std::to_string(atlas->textures.size()) + " region(s)\n";
    return true;
}

bool SkeletonSummary::looksLikeSkeleton(const std::string& json) {
    // The quotes are part of the search, so a longer key such as "armatures" does not match.
    return json.find("\"armature\"") != std::string::npos;
}

bool SkeletonSummary::looksLikeAtlas(const std::string& json) {
    return json.find("\"SubTexture\"") != std::string::npos;
}

}  // namespace ax
