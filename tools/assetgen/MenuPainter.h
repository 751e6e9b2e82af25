#pragma once

#include <string>

namespace assetgen {

class ResourceWriter;
class Canvas;

// Every menu picture: backgrounds, the logo, panels drawn for nine-slicing, buttons, icons,
// caption pictures and the two digit atlases.
class MenuPainter {
public:
    static constexpr int kLevelTileWidth = 258;
    static constexpr int kLevelTileHeight = 230;
    explicit MenuPainter(ResourceWriter& out) : out_(out) {}
    void writeAll();

private:
    void backgrounds();
    void panels();
    void buttons();
    void levelTile();
    void icons();
    void captions();
    void roundCounter();
    void digits();
    void gift();
    void caption(const std::string& name, const std::string& text, double size, unsigned fill);
    void button(const std::string& name, const std::string& text, unsigned col, int w = 280,
                int h = 110, bool split = false);
    ResourceWriter& out_;
};

}  // namespace assetgen
