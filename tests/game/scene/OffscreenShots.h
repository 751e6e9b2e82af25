#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Rect.h"
#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"
#include "scene/Director.h"

// An offscreen GL surface and renderer installed in the director, for tests that render real
// frames, keep them under the build directory for people to look at and read pixels back.
// Frame pixels are half design points unless open() is given another size.
class OffscreenShots {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    // Empty when the surface and renderer are up, else why not.
    std::string open(int width = kWidth, int height = kHeight) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ax::RenderSurface::Options options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.vsync = false;
        std::string error;
        surface_ = ax::RenderSurface::create(options, error);
        if (!surface_) {
            return "no GL context: " + error;
        }
        renderer_ = std::make_unique<ax::Renderer>();
        if (!renderer_->init(error)) {
            return "no renderer: " + error;
        }
        ax::Director::getInstance()->setFrameSize(float(width), float(height));
        ax::Director::getInstance()->setRenderer(renderer_.get());
        std::filesystem::create_directories(dir());
        return "";
    }

    void close() {
        ax::Director::getInstance()->reset();
        ax::Director::getInstance()->setRenderer(nullptr);
        ax::Director::getInstance()->setFrameSize(1920, 1080);
        renderer_.reset();
        surface_.reset();
    }

    static std::string dir() { return std::string(ARCSHOT_BINARY_DIR) + "/screenshots/"; }

    // Writes the last frame to `name` under dir() and answers its pixels.
    ax::Image* save(const std::string& name) {
        renderer_->saveFramebuffer(dir() + name);
        return renderer_->captureFramebuffer();
    }

    // Saves the last frame and answers the colour at a design point (y up).
    ax::Color4B shoot(const std::string& name, const ax::Vec2& probe) {
        ax::Image* image = save(name);
        int x = std::clamp(static_cast<int>(probe.x / 2), 0, kWidth - 1);
        int y = std::clamp(kHeight - 1 - static_cast<int>(probe.y / 2), 0, kHeight - 1);
        return image->getPixel(x, y);
    }

    // How many pixels of `image` inside a rectangle of design points (y up) pass `test`.
    template <class Test>
    static int count(ax::Image* image, const ax::Rect& area, Test test) {
        int x0 = std::clamp(static_cast<int>(area.getMinX() / 2), 0, kWidth - 1);
        int x1 = std::clamp(static_cast<int>(area.getMaxX() / 2), 0, kWidth - 1);
        int y0 = std::clamp(kHeight - 1 - static_cast<int>(area.getMaxY() / 2), 0, kHeight - 1);
        int y1 = std::clamp(kHeight - 1 - static_cast<int>(area.getMinY() / 2), 0, kHeight - 1);
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += test(image->getPixel(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    ax::Renderer* renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<ax::RenderSurface> surface_;
    std::unique_ptr<ax::Renderer> renderer_;
};
