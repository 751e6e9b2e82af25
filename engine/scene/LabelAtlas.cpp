#include "scene/LabelAtlas.h"

#include <algorithm>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/TextLayout.h"

namespace ax {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startChar) {
    auto* label = new LabelAtlas();
    if (!label->init(text, charMapFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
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
        long index = long(c) - startChar_;
        if (index >= 0 && index < long(columns) * rows) {
            float sx = float(index % columns * itemWidth_),
                  sy = float(index / columns * itemHeight_);
            float x = float(column * itemWidth_), y = float((lines - 1 - line) * itemHeight_);
            quads_.push_back({Rect(sx, sy, float(itemWidth_), float(itemHeight_)),
                              Rect(x, y, float(itemWidth_), float(itemHeight_))});
        }
        ++column;
        widest = std::max(widest, column);
    }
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
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    for (const Cell& q : quads_) {
        auto corner = [&](float x, float y, float u, float v) {
            Vec2 p = transform.apply(Vec2(x, y));
            Vertex vert;
            vert.x = p.x;
            vert.y = p.y;
            vert.color = color;
            vert.u = u;
            vert.v = v;
            return vert;
        };
        float u0 = q.source.getMinX() / tw, u1 = q.source.getMaxX() / tw;
        float v0 = q.source.getMinY() / th, v1 = q.source.getMaxY() / th;
        const Rect& r = q.local;
        renderer->drawQuad(
            state,
            {corner(r.getMinX(), r.getMinY(), u0, v1), corner(r.getMaxX(), r.getMinY(), u1, v1),
             corner(r.getMinX(), r.getMaxY(), u0, v0), corner(r.getMaxX(), r.getMaxY(), u1, v0)});
    }
}

}  // namespace ax
