#pragma once

namespace ax {
class Scene;
}

// Where a battle's result screen leads. The loading screen sits above the battle (it builds the
// battle scene), so it installs itself here instead of the battle including it.
class BattleExit {
public:
    using SceneFactory = ax::Scene* (*)();

    static void setLoadingSceneFactory(SceneFactory factory);
    // The loading screen of the selected battle, or null when none is installed.
    static ax::Scene* createLoadingScene();
};
