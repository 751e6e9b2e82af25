#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "skeleton/DisplayData.h"

namespace ax {

struct SkinData {
    std::string name = "default";
    // Slot name -> display list (null entries in the file are Empty displays).
    std::unordered_map<std::string, std::vector<DisplayData>> slots;

    const std::vector<DisplayData>* displaysFor(const std::string& slot) const {
        auto it = slots.find(slot);
        return it == slots.end() ? nullptr : &it->second;
    }
};

}  // namespace ax
