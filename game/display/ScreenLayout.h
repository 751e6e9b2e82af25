#pragma once

#include "base/Vec2.h"
#include "scene/Scene.h"

namespace ax {
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class CheckBox;
}
}  // namespace ax

// The set-up every full screen repeats: its scene, the shared backdrop, the loading bar, the
// sound switches, and points of the visible area. Positions are computed when asked, so a screen
// built after a resize places itself on the new visible area.
class ScreenLayout {
public:
    static constexpr const char* kBackground = "gameUI/beijing_jiemianbeijing.jpg";
    static constexpr const char* kSwitchCross = "gameUI/anniu_jinzhifuhao.png";

    // A scene holding a fresh `L` (from `L::create(args...)`); the scene stays usable, empty,
    // when the layer fails to build, so a broken screen never leaves the director without a scene.
    template <typename L, typename... Args>
    static ax::Scene* sceneWith(Args&... args) {
        ax::Scene* scene = ax::Scene::create();
        if (!scene) {
            return nullptr;
        }
        if (L* layer = L::create(args...)) {
            scene->addChild(layer);
        }
        return scene;
    }

    static ax::Vec2 visibleCentre();
    // The middle of the visible area's bottom edge, moved by `offset`.
    static ax::Vec2 bottomCentre(const ax::Vec2& offset);
    // `inset` points in from the visible area's top-right corner on both axes.
    static ax::Vec2 topRightInset(float inset);

    // The shared backdrop, centred on the visible area.
    static ax::Sprite* addBackground(ax::Node* parent, int z = 0);
    // The loading screens' progress bar (frame at z 1, bar at z 2) centred at `at`, filling left
    // to right from 0 %. Null when the bar's images are missing.
    static ax::ProgressTimer* addLoadingBar(ax::Node* parent, const ax::Vec2& at);
    // A music or effects switch at z 2 under `parent`; selected (crossed out) means off.
    static ax::ui::CheckBox* addSoundSwitch(ax::Node* parent, const char* icon,
                                            const ax::Vec2& position, bool off);
};
