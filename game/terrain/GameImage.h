#pragma once

#include <string>

#include "base/Color.h"
#include "base/Vec2.h"
#include "game/terrain/TerrainPixels.h"
#include "renderer/Image.h"

// The editable pixels of a battle map. Only fully opaque pixels are ground; points are picture
// coordinates (x right, y down) whose integer parts select the pixel, and everything outside the
// picture is clear.
class GameImage : public ax::Image {
public:
    static GameImage* create(const std::string& filename);
    // A picture built from pixels in memory (generated ground, tests).
    static GameImage* createWithRawData(const uint8_t* rgba, int width, int height);
    bool init(const std::string& filename) { return initWithImageFile(filename); }

    bool getIsClearAtPoint(const ax::Vec2& point) const;
    ax::Color4B getColorAtPoint(const ax::Vec2& point) const;
    void setColorAtPoint(const ax::Color4B& color, const ax::Vec2& point);

    // The pixels as the ground tracer reads them; valid while the image lives.
    TerrainPixels pixels();

private:
    TerrainPixels readView() const;
};
