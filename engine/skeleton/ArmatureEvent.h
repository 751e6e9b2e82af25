#pragma once

#include <string>
#include <vector>

namespace ax {

class Armature;
class ArmatureDisplay;

// What listeners on an armature display receive.
struct ArmatureEvent {
    static constexpr const char* START = "start";
    static constexpr const char* LOOP_COMPLETE = "loopComplete";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* FADE_IN = "fadeIn";
    static constexpr const char* FADE_IN_COMPLETE = "fadeInComplete";
    static constexpr const char* FRAME_EVENT = "frameEvent";
    static constexpr const char* SOUND_EVENT = "soundEvent";

    std::string type;
    std::string animationName;
    Armature* armature = nullptr;
    // Frame and sound events: the key's event name and parameters.
    std::string name;
    std::string bone;
    std::string slot;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
};

}  // namespace ax
