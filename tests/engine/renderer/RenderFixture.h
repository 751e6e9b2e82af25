#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Color.h"
#include "base/Vec2.h"
#include "renderer/Image.h"
#include "renderer/RenderSurface.h"
#include "renderer/Renderer.h"

namespace ax {
class Scene;
}

// One offscreen GL context for the whole test program. Frames are 480 x 270 pixels showing the
// 1920 x 1080 design area, so one design point is a quarter pixel. A missing context fails every
// test that needs it: a machine without software GL must not look green.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr float SCALE = 0.25f;

    void SetUp() override;
    void TearDown() override;

    // Renders one frame of `scene` and keeps the captured pixels.
    void render(ax::Scene* scene);
    // The captured colour at a design point (y up).
    ax::Color4B at(float x, float y) const;
    // Scratch directory for fixture files, fresh for every test.
    const std::string& dir() const { return dir_; }
    std::string writeFile(const std::string& name, const std::string& contents) const;
    std::string writePng(const std::string& name, ax::Image* image) const;

    static ax::Renderer* renderer();
    static ax::RenderSurface* surface();
    ax::Image* frame_ = nullptr;

private:
    std::string dir_;
};

// Colour equality within a per-channel tolerance, printing both colours on failure.
::testing::AssertionResult Near(const ax::Color4B& actual, const ax::Color4B& expected,
                                int tolerance = 8);
