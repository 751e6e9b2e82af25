#pragma once

#include <string>

#include "renderer/RenderTypes.h"
#include "scene/Node.h"

namespace ax {

class Texture2D;

// Text drawn from a character map: one image of equally sized glyphs in rows, left to right and
// top to bottom, in character-code order starting at `startChar`. Characters outside the map
// leave their cell empty; '\n' starts a new line. The content size is the longest line's cells.
class LabelAtlas : public Node {
public:
    // Null when the image is missing or smaller than one glyph.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startChar);
    LabelAtlas() = default;
    ~LabelAtlas() override;

    using Node::init;
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth,
              int itemHeight, int startChar);
    bool initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                         int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of cells drawn (characters found in the map).
    size_t getQuadCount() const { return quads_.size(); }
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Cell {
        Rect source;  // texture pixels, origin top-left
        Rect local;
    };
    void updateQuads();

    std::string text_;
    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::vector<Cell> quads_;
};

}  // namespace ax
