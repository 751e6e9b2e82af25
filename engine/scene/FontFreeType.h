#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/FontFaces.h"

namespace ax {

// A font at one pixel size: the shipped face for a family name (FontFaces) and the shipped
// fallback faces for the characters it lacks (Chinese text in a Latin family). The system's
// fonts, through fontconfig where the host has it, are the last resort: for a family when no
// faces are shipped, and for a character none of the shipped faces carries.
class FontFreeType {
public:
    struct GlyphBitmap {
        int width = 0, height = 0;
        int bearingX = 0;  // pen to the bitmap's left edge
        int bearingY = 0;  // baseline up to the bitmap's top edge
        float advance = 0;
        std::vector<uint8_t> coverage;  // width * height, rows top first
        bool found = false;             // false: no installed face has it (a box is drawn)
    };

    // Null when no font at all can be opened (nothing shipped, nothing installed).
    static std::unique_ptr<FontFreeType> create(const std::string& family, float pixelSize,
                                                std::string& error);
    ~FontFreeType();
    FontFreeType(const FontFreeType&) = delete;
    FontFreeType& operator=(const FontFreeType&) = delete;

    GlyphBitmap renderGlyph(uint32_t codepoint);
    // Kerning between two characters in pixels (0 when they come from different faces).
    float kerning(uint32_t left, uint32_t right);

    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }  // negative, below the baseline
    float getLineHeight() const { return lineHeight_; }
    float getPixelSize() const { return pixelSize_; }
    // The file of the primary face (for diagnostics and tests).
    const std::string& getPrimaryFile() const;

private:
    struct Face;
    FontFreeType() = default;
    bool openPrimary(const std::string& family, std::string& error);
    Face* openFace(const std::string& file, int index);
    // The face that has `codepoint`, opening a fallback on demand; null when none has it.
    Face* faceFor(uint32_t codepoint, unsigned& glyphIndex);
    Face* findFallback(uint32_t codepoint);

    std::string family_;
    FontFaces shipped_;
    float pixelSize_ = 0;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    std::vector<std::unique_ptr<Face>> faces_;  // [0] is the primary
};

}  // namespace ax
