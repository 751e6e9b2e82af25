#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Rect.h"
#include "base/Ref.h"

namespace ax {

class FontFreeType;
class Image;
class Texture2D;

// Rasterised glyphs of one system font and size, packed into texture pages as labels ask for
// them. Every label of that font draws from the same pages, so changing a label's text costs no
// rasterising for glyphs seen before and a screen of labels batches into few draw calls. Glyphs
// are white with coverage in alpha; labels colour them through the vertex colour.
class FontAtlas : public Ref {
public:
    struct Letter {
        Texture2D* texture = nullptr;  // null for glyphs with no pixels (spaces)
        Rect rect;                     // in the page, pixels, origin top-left
        float xOffset = 0;             // pen to the quad's left edge
        float yOffset = 0;             // line top down to the quad's top edge
        float advance = 0;
        bool found = true;
    };

    // Side of a square atlas page in pixels (not PAGE_SIZE: C libraries define that macro).
    static constexpr int PAGE_PIXELS = 1024;

    // Shared per family and size; null (error set) when no font can be opened.
    static FontAtlas* getOrCreate(const std::string& family, float size, std::string& error);
    static void purgeCache();

    FontAtlas();
    ~FontAtlas() override;
    bool init(std::unique_ptr<FontFreeType> font);

    const Letter& getLetter(uint32_t codepoint);
    float kerning(uint32_t left, uint32_t right);
    float getLineHeight() const;
    // Line top to baseline.
    float getAscender() const;
    size_t getPageCount() const { return pages_.size(); }
    size_t getLetterCount() const { return letters_.size(); }
    FontFreeType* getFont() const { return font_.get(); }

private:
    struct Page {
        Image* image = nullptr;
        Texture2D* texture = nullptr;
    };
    bool reserve(int width, int height, int& x, int& y);
    void addPage();

    std::unique_ptr<FontFreeType> font_;
    std::unordered_map<uint32_t, Letter> letters_;
    std::vector<Page> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace ax
