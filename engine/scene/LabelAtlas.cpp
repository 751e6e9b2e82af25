/*
 * Splits one texture into equal cells and maps each character to a cell by its distance from
 * startChar_. init() loads the image and hands over to initWithTexture(), which checks and stores
 * the glyph size; setString() then rebuilds the quads, so it relies on that setup having
 * succeeded. Building takes two passes over the text, and draw() submits the stored cells with the
 * node's displayed colour and opacity.
 */
#include "scene/LabelAtlas.h"

#include <algorithm>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/TextLayout.h"
#include "scene/TexturedRect.h"

namespace ax {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startChar) {
    return createAutoreleased<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

LabelAtlas::~LabelAtlas() {
    if (texture_) {
        texture_->release();
    }
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth,
                      int itemHeight, int startChar) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(charMapFile);
    if (cache->isPlaceholder(texture)) {
        log("character map label: cannot load %s", charMapFile.c_str());
        return false;
    }
    return initWithTexture(text, texture, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::initWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                 int itemHeight, int startChar) {
    // At least one whole glyph must fit, which keeps the row and column counts in updateQuads() at
    // 1 or more and its divisors nonzero.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || texture->getPixelsWide() < itemWidth ||
        texture->getPixelsHigh() < itemHeight) {
        log("character map label: glyph size %dx%d does not fit the map", itemWidth, itemHeight);
        return false;
    }
    texture->retain();
    if (texture_) {
        texture_->release();
    }
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    updateQuads();
}

void LabelAtlas::updateQuads() {
    quads_.clear();
    std::u32string chars = TextLayout::decodeUtf8(text_);
    // Partial cells at the right and bottom are dropped: 100 pixels with 16-pixel glyphs make 6
    // columns.
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    int lines = 1, column = 0, widest = 0;
    // First pass: line count, so rows can be placed from the top down.
    for (char32_t c : chars) {
        if (c == U'\n') {
            ++lines;
        }
    }
    int line = 0;
    for (char32_t c : chars) {
        if (c == U'\n') {
            ++line;
            column = 0;
            continue;
        }
        // With startChar_ 48, '7' (code 55) has index 7; in a map of 5 columns that is column 2 of
        // row 1, both counted from 0.
        long index = long(c) - startChar_;
        if (index >= 0 && index < long(columns) * rows) {
            float sx = float(index % columns * itemWidth_),
                  sy = float(index / columns * itemHeight_);
            // Node y points up, so the first of 3 lines sits 2 glyph heights above the origin.
            float x = float(column * itemWidth_), y = float((lines - 1 - line) * itemHeight_);
            quads_.push_back({Rect(sx, sy, float(itemWidth_), float(itemHeight_)),
                              Rect(x, y, float(itemWidth_), float(itemHeight_))});
        }
        // Counted even when the character has no glyph, so those after it stay aligned.
        ++column;
        widest = std::max(widest, column);
    }
    // A trailing '\n' adds a line to the height; empty text has size zero.
    setContentSize(
        Size(float(widest * itemWidth_), float(chars.empty() ? 0 : lines * itemHeight_)));
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || quads_.empty()) {
        return;
    }
    const Color3B& c = getDisplayedColor();
    Color4B color(c, getDisplayedOpacity());
    DrawState state;
    state.texture = texture_;
    for (const Cell& q : quads_) {
        drawTexturedRect(renderer, state, transform, q.local, q.source, color);
    }
}

}  // namespace ax
