#pragma once

#include <functional>

namespace ax {
class Scene;
}

// How a battle leaves for the menu hub. The hub is built in a layer above the battle, so the
// application installs how its scene is made at start-up; until then there is no way home.
class HubRoute {
public:
    using Factory = std::function<ax::Scene*()>;

    static void install(Factory factory);
    static bool isInstalled();
    // A new hub scene, or null when none is installed or it could not be built.
    static ax::Scene* createHubScene();

private:
    static Factory& factory();
};
