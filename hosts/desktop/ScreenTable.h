#pragma once

#include <string>
#include <vector>

namespace ax {
class Scene;
}

namespace arcshot_host {

// The game's screens the host can open directly with --screen NAME, built from the stored state
// as the game's own navigation would build them. One row per screen in ScreenTable.cpp.
class ScreenTable {
public:
    // A new scene of the named screen, or null when the name is unknown or it cannot be built.
    static ax::Scene* make(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace arcshot_host
