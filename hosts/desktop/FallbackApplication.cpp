#include "platform/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"

// Used when the host is built without the game: an empty scene, so engine demos still run.
namespace {

class FallbackApplication : public ax::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = ax::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        director->runWithScene(ax::Scene::create());
        return true;
    }
};

}  // namespace

ax::Application* ax::createApplication() {
    static FallbackApplication app;
    return &app;
}
