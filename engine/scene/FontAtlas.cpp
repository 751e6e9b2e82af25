/*
 * Rasterises glyphs on first use and packs them into shared texture pages. getOrCreate returns the
 * cached atlas for a family and size or builds one around a new font. getLetter renders an unseen
 * glyph, has reserve find room, writes the pixels into the page's image and uploads that rectangle
 * to the texture. The shelf fields describe only the newest page, so earlier pages take no more
 * glyphs.
 */
#include "scene/FontAtlas.h"

#include <cstdio>

#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "scene/FontFreeType.h"

namespace ax {

namespace {

// A one-pixel gap keeps linear filtering from bleeding a neighbour into a glyph's edge.
constexpr int PADDING = 1;

std::unordered_map<std::string, FontAtlas*>& cache() {
    static std::unordered_map<std::string, FontAtlas*> c;
    return c;
}

}  // namespace

FontAtlas* FontAtlas::getOrCreate(const std::string& family, float size, std::string& error) {
    char key[320];
    std::snprintf(key, sizeof key, "%.200s@%.2f", family.c_str(), double(size));
    auto it = cache().find(key);
    if (it != cache().end()) {
        return it->second;
    }
    std::unique_ptr<FontFreeType> font = FontFreeType::create(family, size, error);
    if (!font) {
        return nullptr;
    }
    auto* atlas = new FontAtlas();
    atlas->init(std::move(font));
    cache()[key] = atlas;  // the cache keeps the creation reference
    return atlas;
}

void FontAtlas::purgeCache() {
    for (auto& [key, atlas] : cache()) {
        // Drops only the cache's own reference; an atlas retained elsewhere lives on until that
        // holder releases it.
        atlas->release();
    }
    cache().clear();
}

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    for (Page& page : pages_) {
        page.image->release();
        page.texture->release();
    }
}

bool FontAtlas::init(std::unique_ptr<FontFreeType> font) {
    font_ = std::move(font);
    return font_ != nullptr;
}

float FontAtlas::getLineHeight() const {
    return font_->getLineHeight();
}

float FontAtlas::getAscender() const {
    return font_->getAscender();
}

float FontAtlas::kerning(uint32_t left, uint32_t right) {
    return font_->kerning(left, right);
}

void FontAtlas::addPage() {
    Page page;
    page.image = new Image();
    page.image->initWithSize(PAGE_PIXELS, PAGE_PIXELS, Color4B(255, 255, 255, 0));
    page.texture = new Texture2D();
    page.texture->initWithImage(page.image);
    pages_.push_back(page);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// Fills the page in rows as tall as their tallest glyph. On a new page a 20x30 glyph gets x = 1, y
// = 1 and leaves shelfX_ = 21, shelfHeight_ = 31; the next glyph starts at x = 22, one clear pixel
// away.
bool FontAtlas::reserve(int width, int height, int& x, int& y) {
    if (width + PADDING > PAGE_PIXELS || height + PADDING > PAGE_PIXELS) {
        return false;
    }
    if (pages_.empty()) {
        addPage();
    }
    if (shelfX_ + width + PADDING > PAGE_PIXELS) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + PADDING > PAGE_PIXELS) {
        addPage();
    }
    x = shelfX_ + PADDING;
    y = shelfY_ + PADDING;
    shelfX_ += width + PADDING;
    shelfHeight_ = std::max(shelfHeight_, height + PADDING);
    return true;
}

const FontAtlas::Letter& FontAtlas::getLetter(uint32_t codepoint) {
    auto it = letters_.find(codepoint);
    if (it != letters_.end()) {
        return it->second;
    }
    FontFreeType::GlyphBitmap bitmap = font_->renderGlyph(codepoint);
    Letter letter;
    letter.advance = bitmap.advance;
    letter.xOffset = float(bitmap.bearingX);
    // Turns a distance above the baseline into one below the line top: ascender 20 and bearingY 15
    // give 5.
    letter.yOffset = font_->getAscender() - float(bitmap.bearingY);
    letter.found = bitmap.found;
    int x = 0, y = 0;
    // Blank or oversized glyphs skip this and are stored with a null texture but a valid advance.
    if (bitmap.width > 0 && bitmap.height > 0 && reserve(bitmap.width, bitmap.height, x, y)) {
        Page& page = pages_.back();
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                uint8_t a = bitmap.coverage[size_t(row) * size_t(bitmap.width) + size_t(col)];
                page.image->setPixel(x + col, y + row, Color4B(255, 255, 255, a));
            }
        }
        page.texture->updateWithImage(page.image, x, y, bitmap.width, bitmap.height);
        letter.texture = page.texture;
        letter.rect = Rect(float(x), float(y), float(bitmap.width), float(bitmap.height));
    }
    // References into an unordered_map survive rehashing, so a returned Letter stays valid as more
    // are added.
    return letters_.emplace(codepoint, letter).first->second;
}

}  // namespace ax
