#pragma once

#include <vector>

#include "base/Ref.h"
#include "base/Vector.h"

class GameMap;

// Maps prepared by the loading screen for the next battle, kept alive while listed. The template
// lets this header name GameMap without including the terrain code.
class MapsCache {
public:
    template <class M = GameMap>
    void add(M* map) {
        refs_.pushBack(map);
        maps_.push_back(map);
    }
    // In insertion order.
    const std::vector<GameMap*>& getMaps() const { return maps_; }
    void clear() {
        maps_.clear();
        refs_.clear();
    }

private:
    ax::Vector<ax::Ref*> refs_;
    std::vector<GameMap*> maps_;
};
