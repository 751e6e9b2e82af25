#pragma once

// Draws scenes offscreen at one frame pixel per design point, so tests can read pixels at the
// coordinates they placed nodes at. Shared by the text tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace text_test {

class OffscreenCanvas {
public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 270;

    // False (with a reason) when no GL context can be made on this machine.
    bool open(std::string& error) {
        ax::RenderSurface::Options options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.offscreen = true;
        options.vsync = false;
        surface_ = ax::RenderSurface::create(options, error);
        if (!surface_) {
            return false;
        }
        renderer_ = std::make_unique<ax::Renderer>();
        if (!renderer_->init(error)) {
            return false;
        }
        ax::Director* d = ax::Director::getInstance();
        d->reset();
        d->setDesignResolutionSize(WIDTH, HEIGHT, ax::Director::ResolutionPolicy::SHOW_ALL);
        d->setFrameSize(WIDTH, HEIGHT);
        d->setRenderer(renderer_.get());
        return true;
    }

    ~OffscreenCanvas() {
        if (frame_) {
            frame_->release();
        }
        ax::Director* d = ax::Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        d->setDesignResolutionSize(1920, 1080, ax::Director::ResolutionPolicy::SHOW_ALL);
        d->setFrameSize(1920, 1080);
    }

    ax::Renderer* renderer() { return renderer_.get(); }

    // Runs one frame of `scene` and keeps the framebuffer.
    void render(ax::Scene* scene, const ax::Color4F& clear = ax::Color4F::WHITE) {
        renderer_->setClearColor(clear);
        ax::Director* d = ax::Director::getInstance();
        if (d->getRunningScene() != scene) {
            d->runWithScene(scene);
        }
        d->mainLoop(1.0f / 60);
        ax::Image* image = renderer_->captureFramebuffer();
        image->retain();
        if (frame_) {
            frame_->release();
        }
        frame_ = image;
    }

    // A pixel at design point (x, y), y up.
    ax::Color4B at(int x, int y) const { return frame_->getPixel(x, HEIGHT - 1 - y); }

    // Pixels in [x0, x1) x [y0, y1) (design points) whose luminance is below `threshold`.
    int countDark(int x0, int y0, int x1, int y1, int threshold = 128) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                ax::Color4B c = at(x, y);
                if ((c.r * 3 + c.g * 6 + c.b) / 10 < threshold) {
                    ++n;
                }
            }
        }
        return n;
    }

    void save(const std::string& path) const { frame_->saveToFile(path); }

private:
    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
    ax::Image* frame_ = nullptr;
};

}  // namespace text_test
