#pragma once

class GlobalParameter;

namespace ax {
class Scene;
}

// Where a battle's result screen leads. The loading screen sits above the battle (it builds the
// battle scene), so it installs itself here instead of the battle including it; the menu hub
// sits above it too and is installed by the application at start-up. The menus, which leave for
// the loading screen without including it, go through here as well.
class BattleExit {
public:
    using SceneFactory = ax::Scene* (*)(GlobalParameter& global);

    static void setLoadingSceneFactory(SceneFactory factory);
    // The loading screen of the selected battle, or null when none is installed.
    static ax::Scene* createLoadingScene(GlobalParameter& global);

    static void setHubSceneFactory(SceneFactory factory);
    // A new menu hub, or null when none is installed.
    static ax::Scene* createHubScene(GlobalParameter& global);
};
