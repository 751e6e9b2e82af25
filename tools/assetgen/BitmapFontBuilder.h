#pragma once

#include <vector>

namespace assetgen {

class ResourceWriter;
class FontSet;

// Renders the game's bitmap font (BMFont text format, one page) from the CJK font with FreeType:
// white glyphs with a dark rim, so the labels can be tinted and still read on any background.
class BitmapFontBuilder {
public:
    BitmapFontBuilder(ResourceWriter& out, const FontSet& font) : out_(out), font_(font) {}
    void write(const std::vector<unsigned>& codepoints, int pixelSize);

private:
    ResourceWriter& out_;
    const FontSet& font_;
};

}  // namespace assetgen
