#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

class ResourceWriter;

// Packs named pictures into one atlas on shelves and writes it in the two layouts the game reads:
// the XML sprite-sheet plist (format 2) and the skeleton texture-atlas JSON.
class SheetPacker {
public:
    struct Entry {
        std::string name;
        std::shared_ptr<Canvas> image;
        int x = 0, y = 0;
    };

    void add(const std::string& name, std::shared_ptr<Canvas> image);
    // Places every entry; returns the atlas size (powers of two are not required).
    void pack(int maxWidth = 2048);
    Canvas render() const;
    const std::vector<Entry>& entries() const { return entries_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes "<base>.png" and "<base>.plist"; previews each frame under its frame name.
    void writeSpriteSheet(ResourceWriter& out, const std::string& base) const;
    // Writes "<base>_tex.png" and "<base>_tex.json" under the given atlas name.
    void writeSkeletonAtlas(ResourceWriter& out, const std::string& base,
                            const std::string& atlasName) const;

private:
    std::vector<Entry> entries_;
    int width_ = 0, height_ = 0;
};

}  // namespace assetgen
