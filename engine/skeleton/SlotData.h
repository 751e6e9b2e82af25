/*
 * Setup values of one slot; a live Slot copies its starting display index and color from here.
 */
#pragma once

#include <string>

#include "skeleton/ColorTransform.h"

namespace ax {

struct SlotData {
    std::string name;
    int bone = 0;
    int displayIndex = 0;  // -1 shows nothing
    std::string blendMode = "normal";
    ColorTransform color;
};

}  // namespace ax
