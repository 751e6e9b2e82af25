// `arcshot --demo skeleton FILE_ske.json [ANIMATION_SECONDS]`: every armature of a skeleton file
// side by side, each playing its animations in turn, so that artists can check an export and we
// can check the runtime against real files. The atlas is FILE_tex.json next to it.
#include <memory>
#include <string>
#include <vector>

#include "DemoRegistry.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "skeleton/ArmatureDisplay.h"
#include "skeleton/SkeletonFactory.h"
#include "skeleton/WorldClock.h"

namespace {

// Loops get this long before the next animation starts; one-shots move on when they complete.
constexpr float kDefaultLoopSeconds = 3.0f;

std::string atlasFor(const std::string& skeletonFile) {
    const std::string suffix = "_ske.json";
    if (skeletonFile.size() > suffix.size() &&
        skeletonFile.compare(skeletonFile.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return skeletonFile.substr(0, skeletonFile.size() - suffix.size()) + "_tex.json";
    }
    return "";
}

// Plays one display's animations one after another, forever.
class Playlist {
public:
    Playlist(ax::ArmatureDisplay* display, float loopSeconds)
        : display_(display), loopSeconds_(loopSeconds) {
        names_ = display->getAnimation()->getAnimationNames();
        display->addEventListener(ax::ArmatureEvent::COMPLETE, [this](const ax::ArmatureEvent&) {
            if (!looping_) {
                next();
            }
        });
    }

    void start() { playCurrent(); }

    void update(float dt) {
        elapsed_ += dt;
        if (looping_ && elapsed_ >= loopSeconds_) {
            next();
        }
    }

private:
    void next() {
        if (names_.empty()) {
            return;
        }
        index_ = (index_ + 1) % names_.size();
        playCurrent();
    }

    void playCurrent() {
        if (names_.empty()) {
            return;
        }
        const std::string& name = names_[index_];
        ax::Animation* anim = display_->getAnimation();
        anim->fadeIn(name, 0.2f, -1);
        // Loops, and poses without length, are held for a while instead of waiting for an end.
        const ax::AnimationData* data = anim->getCurrentAnimationData();
        looping_ = data->playTimes == 0 || data->duration <= 0;
        elapsed_ = 0;
        ax::log("skeleton demo: %s plays '%s' (%.2f s%s)",
                display_->getArmature()->getName().c_str(), name.c_str(), anim->getDuration(name),
                looping_ ? ", loop" : "");
    }

    ax::ArmatureDisplay* display_;
    float loopSeconds_;
    std::vector<std::string> names_;
    size_t index_ = 0;
    float elapsed_ = 0;
    bool looping_ = false;
};

class SkeletonDemoScene : public ax::Scene {
public:
    bool initWithFile(const std::string& file, float loopSeconds) {
        if (!Scene::init()) {
            return false;
        }
        ax::SkeletonFactory* factory = ax::SkeletonFactory::getInstance();
        const ax::SkeletonData* data = factory->loadSkeletonData(file, "skeleton_demo");
        if (!data) {
            return false;
        }
        std::string atlas = atlasFor(file);
        if (atlas.empty() || !factory->loadTextureAtlasData(atlas, "skeleton_demo")) {
            ax::log("skeleton demo: no atlas next to %s; images will be missing", file.c_str());
        }
        ax::WorldClock* clock = ax::WorldClock::getInstance();
        clock->clear();
        ax::Size area = ax::Director::getInstance()->getVisibleSize();
        size_t count = data->armatures.size();
        for (size_t i = 0; i < count; ++i) {
            const ax::ArmatureData& a = data->armatures[i];
            ax::ArmatureDisplay* display =
                factory->buildArmatureDisplay(a.name, "skeleton_demo", "", "skeleton_demo");
            if (!display) {
                continue;
            }
            // Side by side; each scaled so that its exported box fits its column.
            float column = area.width / static_cast<float>(count);
            float fit = 1;
            if (a.aabb.size.width > 0 && a.aabb.size.height > 0) {
                fit = std::min(column * 0.8f / a.aabb.size.width,
                               area.height * 0.7f / a.aabb.size.height);
                fit = std::min(fit, 2.0f);
            }
            display->setScale(fit);
            // Centre the exported box (y down in the file) in the column.
            float cx = a.aabb.getMidX(), cy = -a.aabb.getMidY();
            display->setPosition(column * (static_cast<float>(i) + 0.5f) - cx * fit,
                                 area.height * 0.5f - cy * fit);
            addChild(display);
            clock->add(display->getArmature());
            playlists_.push_back(std::make_unique<Playlist>(display, loopSeconds));
        }
        if (playlists_.empty()) {
            ax::log("skeleton demo: nothing to show in %s", file.c_str());
            return false;
        }
        for (auto& p : playlists_) {
            p->start();
        }
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        for (auto& p : playlists_) {
            p->update(dt);
        }
    }

    void onExit() override {
        ax::WorldClock::getInstance()->clear();
        Scene::onExit();
    }

private:
    std::vector<std::unique_ptr<Playlist>> playlists_;
};

arcshot_host::DemoRegistry::Entry registration(
    "skeleton", [](const std::vector<std::string>& args) -> ax::Scene* {
        if (args.empty()) {
            ax::log("usage: arcshot --demo skeleton FILE_ske.json [LOOP_SECONDS]");
            return nullptr;
        }
        float loopSeconds = kDefaultLoopSeconds;
        if (args.size() > 1) {
            loopSeconds = std::max(0.1f, std::stof(args[1]));
        }
        return ax::createAutoreleased<SkeletonDemoScene>(&SkeletonDemoScene::initWithFile, args[0],
                                                         loopSeconds);
    });

}  // namespace
