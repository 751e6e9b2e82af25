#pragma once

#include <string>

namespace ax {

// Human-readable summaries of skeleton and atlas files for tools: armature names, bone and slot
// counts, animation names with their durations; atlas image and regions. A file that does not
// parse is described by the parser's reason.
class SkeletonSummary {
public:
    // Returns false (with the reason in `out`) when the text is not a skeleton file.
    static bool describeSkeleton(const std::string& json, std::string& out);
    static bool describeAtlas(const std::string& json, std::string& out);
    // Guesses from the content: a top-level "armature" member means a skeleton, "SubTexture" an
    // atlas.
    static bool looksLikeSkeleton(const std::string& json);
    static bool looksLikeAtlas(const std::string& json);
};

}  // namespace ax
