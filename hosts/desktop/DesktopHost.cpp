#include "DesktopHost.h"

#include <cstdio>
#include <memory>

#include "DemoRegistry.h"
#include "base/Random.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"

namespace arcshot_host {

DesktopHost::DesktopHost(const HostOptions& options) : options_(options) {}

int DesktopHost::run() {
    if (!options_.dataDir.empty()) {
        ax::FileUtils::getInstance()->setWritablePath(options_.dataDir);
    }
    if (options_.seed) {
        ax::Random::seed(*options_.seed);
    }
    if (!startApplication()) {
        return 1;
    }
    if (!options_.demo.empty() && !startDemo()) {
        return 2;
    }
    runFrames();
    return 0;
}

bool DesktopHost::startApplication() {
    ax::Application* app = ax::createApplication();
    if (!app || !app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "arcshot: the application did not start\n");
        return false;
    }
    return true;
}

bool DesktopHost::startDemo() {
    std::string error;
    ax::Scene* scene = DemoRegistry::make(options_.demo, options_.demoArgs, error);
    if (!scene) {
        std::fprintf(stderr, "arcshot: %s\n", error.c_str());
        return false;
    }
    ax::Director::getInstance()->replaceScene(scene);
    return true;
}

void DesktopHost::runFrames() {
    ax::Director* director = ax::Director::getInstance();
    for (long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        director->mainLoop(options_.dt);
        if (director->isEnded()) {
            break;
        }
    }
}

}  // namespace arcshot_host
