#pragma once

// A headless Director driven frame by frame, with touches pushed through the InputQueue the way
// the host pushes them; and solid-colour textures registered under file-like names.
#include <gtest/gtest.h>

#include <string>

#include "renderer/Image.h"
#include "renderer/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace ui_test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ax::Director* d = ax::Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        scene_ = ax::Scene::create();
        d->runWithScene(scene_);
        frame();
    }
    void TearDown() override {
        ax::Director::getInstance()->reset();
        ax::TextureCache::destroyInstance();
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ax::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }
    ax::InputQueue* input() { return ax::Director::getInstance()->getInputQueue(); }
    void down(float x, float y, int id = 0) {
        input()->touchBegan(id, ax::Vec2(x, y));
        frame();
    }
    void move(float x, float y, int id = 0) {
        input()->touchMoved(id, ax::Vec2(x, y));
        frame();
    }
    void up(float x, float y, int id = 0) {
        input()->touchEnded(id, ax::Vec2(x, y));
        frame();
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // Slides in small steps, as a finger does.
    void drag(float x0, float y0, float x1, float y1, int steps = 6) {
        down(x0, y0);
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
        up(x1, y1);
    }

    // A texture of one colour under `name`, which sprites then load like a file.
    static std::string texture(const std::string& name, int w, int h, const ax::Color4B& color) {
        auto* image = new ax::Image();
        image->initWithSize(w, h, color);
        ax::TextureCache::getInstance()->addImage(image, name);
        image->release();
        return name;
    }

    ax::Scene* scene_ = nullptr;
};

}  // namespace ui_test
