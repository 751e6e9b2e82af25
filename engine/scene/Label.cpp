/*
 * Turns a UTF-8 string into textured quads and draws them, using one of two font sources at a
 * time. Changes to text, font or layout settings end in updateContent(), which lays out the
 * decoded characters and rebuilds lines_, quads_ and the content size; draw() only replays the
 * quads. glyphInfo() and kerning() hide the active source, so layout is the same for both. At most
 * one of atlas_ and bmConfig_ is set, because each font setter retains its new object and then
 * releases the other kind.
 */
#include "scene/Label.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "scene/BMFontConfiguration.h"
#include "scene/FontAtlas.h"
#include "scene/TexturedRect.h"

namespace ax {

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& family,
                                   float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
    return createAutoreleased<Label>(&Label::initWithSystemFont, text, family, fontSize, dimensions,
                                     hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign, float maxLineWidth) {
    return createAutoreleased<Label>(&Label::initWithBMFont, fntFile, text, hAlign, maxLineWidth);
}

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() {
    if (atlas_) {
        atlas_->release();
    }
    if (bmConfig_) {
        bmConfig_->release();
    }
}

bool Label::init() {
    return Node::init() && initWithSystemFont("", family_, fontSize_, Size(), hAlign_, vAlign_);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& family, float fontSize,
                               const Size& dimensions, TextHAlignment hAlign,
                               TextVAlignment vAlign) {
    // Stored before setSystemFontName(), which reads fontSize_ to pick the atlas. A size of zero
    // or less becomes 12.
    fontSize_ = fontSize > 0 ? fontSize : 12;
    if (!setSystemFontName(family)) {
        return false;
    }
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    setString(text);
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment hAlign, float maxLineWidth) {
    if (!setBMFontFilePath(fntFile)) {
        return false;
    }
    hAlign_ = hAlign;
    maxLineWidth_ = maxLineWidth;
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    // Decoded once here; layout and getLetterRect() index these code points, not the bytes of
    // text_.
    codepoints_ = TextLayout::decodeUtf8(text);
    updateContent();
}

bool Label::setSystemFontName(const std::string& family) {
    std::string error;
    FontAtlas* atlas = FontAtlas::getOrCreate(family, fontSize_, error);
    if (!atlas) {
        log("label: %s", error.c_str());
        return false;
    }
    // Retain comes before release because the returned atlas may be the one already held, and
    // dropping it first could free it.
    atlas->retain();
    if (atlas_) {
        atlas_->release();
    }
    atlas_ = atlas;
    family_ = family;
    if (bmConfig_) {
        bmConfig_->release();
        bmConfig_ = nullptr;
        bmPages_.clear();
        fntFile_.clear();
    }
    // quads_ hold plain texture pointers into the font just released, so they must be rebuilt
    // before the next draw().
    updateContent();
    return true;
}

void Label::setSystemFontSize(float size) {
    if (size <= 0 || size == fontSize_) {
        return;
    }
    fontSize_ = size;
    // With a bitmap font active the size is only stored; the next setSystemFontName() uses it.
    if (!bmConfig_) {
        setSystemFontName(family_);
    }
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    BMFontConfiguration* config = BMFontConfiguration::getOrLoad(fntFile);
    if (!config) {
        return false;
    }
    // Pages gather in a local vector, so a failure halfway leaves the current font untouched.
    Vector<Texture2D*> pages;
    for (const std::string& file : config->getPageFiles()) {
        // Page ids no character uses may be left out of the file; they never draw.
        TextureCache* cache = TextureCache::getInstance();
        // A nameless page still takes a slot, so page ids keep matching positions in bmPages_.
        Texture2D* texture = file.empty() ? cache->getPlaceholder() : cache->addImage(file);
        if (!file.empty() && cache->isPlaceholder(texture)) {
            log("label: page image of %s cannot be decoded: %s", fntFile.c_str(), file.c_str());
            return false;
        }
        pages.pushBack(texture);
    }
    config->retain();
    if (bmConfig_) {
        bmConfig_->release();
    }
    bmConfig_ = config;
    bmPages_ = std::move(pages);
    fntFile_ = fntFile;
    if (atlas_) {
        atlas_->release();
        atlas_ = nullptr;
    }
    updateContent();
    return true;
}

void Label::setBMFontSize(float size) {
    bmFontSize_ = std::max(0.0f, size);
    updateContent();
}

// Ratio of requested to native size: 48 asked of a font made at 32 gives 1.5. It is 1 when either
// size is not positive or no bitmap font is set.
float Label::bmScale() const {
    if (!bmConfig_ || bmFontSize_ <= 0 || bmConfig_->getFontSize() <= 0) {
        return 1;
    }
    return bmFontSize_ / float(bmConfig_->getFontSize());
}

void Label::setTextColor(const Color4B& color) {
    // No rebuild is needed, since draw() mixes in this colour on each call.
    textColor_ = color;
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

float Label::getLineHeight() const {
    if (bmConfig_) {
        return float(bmConfig_->getLineHeight()) * bmScale();
    }
    return atlas_ ? atlas_->getLineHeight() : 0;
}

// Offsets and advance come back already scaled, while source stays in texture pixels for
// updateContent() to scale. A character missing from a bitmap font yields no texture and zero
// advance.
Label::GlyphInfo Label::glyphInfo(uint32_t codepoint) const {
    GlyphInfo info;
    if (bmConfig_) {
        const BMFontConfiguration::Glyph* g = bmConfig_->getGlyph(codepoint);
        if (!g) {
            return info;
        }
        float s = bmScale();
        // A page id beyond the loaded pages gives no texture: the character keeps its advance but
        // draws nothing.
        info.texture = size_t(g->page) < bmPages_.size() ? bmPages_.at(size_t(g->page)) : nullptr;
        info.source = g->rect;
        info.xOffset = float(g->xOffset) * s;
        info.yOffset = float(g->yOffset) * s;
        info.advance = float(g->xAdvance) * s;
        return info;
    }
    if (atlas_) {
        const FontAtlas::Letter& letter = atlas_->getLetter(codepoint);
        info.texture = letter.texture;
        info.source = letter.rect;
        info.xOffset = letter.xOffset;
        info.yOffset = letter.yOffset;
        info.advance = letter.advance;
    }
    return info;
}

float Label::kerning(uint32_t left, uint32_t right) const {
    if (bmConfig_) {
        return float(bmConfig_->getKerning(left, right)) * bmScale();
    }
    return atlas_ ? atlas_->kerning(left, right) : 0;
}

void Label::updateContent() {
    quads_.clear();
    lines_.clear();
    if (!atlas_ && !bmConfig_) {
        return;
    }
    float scale = bmConfig_ ? bmScale() : 1;
    float wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    lines_ = TextLayout::layout(
        codepoints_, wrapWidth,
        [&](uint32_t cp) {
            GlyphInfo g = glyphInfo(cp);
            return TextLayout::Metrics{g.advance, g.xOffset + g.source.size.width * scale};
        },
        [&](uint32_t a, uint32_t b) { return kerning(a, b); });

    float lineHeight = getLineHeight();
    float widest = 0;
    for (const auto& line : lines_) {
        widest = std::max(widest, line.width);
    }
    float textHeight = lineHeight * float(lines_.size());
    Size box(dimensions_.width > 0 ? dimensions_.width : std::ceil(widest),
             dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight));
    // y grows upward, so this is the top edge of the first line. For a box 100 high with 60 of
    // text, TOP gives 100, CENTER 80 and BOTTOM 60.
    float top = box.height;
    if (vAlign_ == TextVAlignment::CENTER) {
        top -= (box.height - textHeight) * 0.5f;
    } else if (vAlign_ == TextVAlignment::BOTTOM) {
        top -= box.height - textHeight;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TextLayout::Line& line = lines_[i];
        // Whole pixels keep glyphs crisp when the label is drawn unscaled.
        float left = std::round(TextLayout::alignX(hAlign_, line.width, box.width));
        float lineTop = std::round(top - lineHeight * float(i));
        for (const TextLayout::Placed& p : line.glyphs) {
            GlyphInfo g = glyphInfo(p.codepoint);
            // Spaces and missing glyphs end here; the layout has already counted their advance, so
            // later letters keep their places.
            if (!g.texture || g.source.size.width <= 0 || g.source.size.height <= 0) {
                continue;
            }
            float w = g.source.size.width * scale, h = g.source.size.height * scale;
            float x = left + p.penX + g.xOffset;
            // yOffset runs down from the line top, but the rect needs its bottom edge: line top
            // 80, offset 4 and height 12 give 64.
            float y = lineTop - g.yOffset - h;
            quads_.push_back({g.texture, g.source, Rect(x, y, w, h), p.index});
        }
    }
    Node::setContentSize(box);
}

// quads_ skips characters without pixels, so its positions differ from character indices and the
// stored index has to be searched.
Rect Label::getLetterRect(size_t index) const {
    for (const Quad& q : quads_) {
        if (q.index == index) {
            return q.local;
        }
    }
    return Rect();
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || quads_.empty()) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    // Channels multiply as fractions of 255 in int arithmetic: 200 tinted by 128 gives 100.
    Color4B color(uint8_t(textColor_.r * tint.r / 255), uint8_t(textColor_.g * tint.g / 255),
                  uint8_t(textColor_.b * tint.b / 255),
                  uint8_t(textColor_.a * getDisplayedOpacity() / 255));
    DrawState state;
    state.blend = blend_;
    for (const Quad& q : quads_) {
        state.texture = q.texture;
        drawTexturedRect(renderer, state, transform, q.local, q.source, color);
    }
}

}  // namespace ax
