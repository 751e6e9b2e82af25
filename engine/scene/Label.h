#pragma once

#include <string>
#include <vector>

#include "base/Vector.h"
#include "renderer/RenderTypes.h"
#include "scene/Node.h"
#include "scene/TextLayout.h"

namespace ax {

class BMFontConfiguration;
class FontAtlas;
class Texture2D;

// Text as a node, from a system font (by family name, through fontconfig and FreeType, with
// fallback faces for characters the family lacks) or from a bitmap font (.fnt). Lines wrap at the
// maximum line width or the dimensions' width; the text aligns inside the dimensions, or inside
// its own bounds when none are set. The content size is the dimensions when set, else the
// bounds of the text; the origin is the bottom-left corner of that box.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& family,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Null when the font file is missing or malformed (the reason is logged and kept in
    // BMFontConfiguration::lastError()).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT,
                                   float maxLineWidth = 0);
    Label();
    ~Label() override;

    bool init() override;
    bool initWithSystemFont(const std::string& text, const std::string& family, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                        float maxLineWidth);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return codepoints_.size(); }
    int getStringNumLines() const { return int(lines_.size()); }

    // Switches to a system font; false (label unchanged) when the family cannot be opened.
    bool setSystemFontName(const std::string& family);
    const std::string& getSystemFontName() const { return family_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    // Switches to a bitmap font; false (label unchanged) when it cannot be loaded.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fntFile_; }
    // Draws the bitmap font scaled to this size (its own size when 0).
    void setBMFontSize(float size);
    float getBMFontSize() const { return bmFontSize_; }
    bool isBMFont() const { return bmConfig_ != nullptr; }
    BMFontConfiguration* getBMFontConfiguration() const { return bmConfig_; }

    // Multiplies the node colour; for system fonts it is the glyph colour (white by default).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Wraps without fixing the box size; 0 turns wrapping off (unless dimensions are set).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    const Size& getDimensions() const { return dimensions_; }
    float getLineHeight() const;

    // Where the index-th character (of the decoded text) is drawn, in node space; an empty rect
    // for characters without pixels (spaces, line breaks, glyphs the font lacks).
    Rect getLetterRect(size_t index) const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Quad {
        Texture2D* texture;
        Rect source;  // texture pixels, origin top-left
        Rect local;   // node space
        size_t index;
    };
    struct GlyphInfo {
        Texture2D* texture = nullptr;
        Rect source;
        float xOffset = 0, yOffset = 0, advance = 0;
    };
    GlyphInfo glyphInfo(uint32_t codepoint) const;
    float kerning(uint32_t left, uint32_t right) const;
    float bmScale() const;
    void updateContent();

    std::string text_;
    std::u32string codepoints_;
    std::string family_ = "Arial";
    float fontSize_ = 12;
    FontAtlas* atlas_ = nullptr;
    std::string fntFile_;
    BMFontConfiguration* bmConfig_ = nullptr;
    Vector<Texture2D*> bmPages_;
    float bmFontSize_ = 0;

    Color4B textColor_ = Color4B::WHITE;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0;
    Size dimensions_;
    BlendFunc blend_;

    std::vector<TextLayout::Line> lines_;
    std::vector<Quad> quads_;
};

}  // namespace ax
