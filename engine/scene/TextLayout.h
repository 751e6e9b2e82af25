#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ax {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Breaks text into lines for labels, independent of where the glyphs come from. Lines break at
// '\n', and, when a maximum width is given, before the word that would cross it; a word wider
// than a whole line is split between characters. CJK characters are words of their own, since
// such text has no spaces to break at.
class TextLayout {
public:
    struct Metrics {
        float advance = 0;
        // Right edge of the glyph's ink from the pen; counts towards the line width when the
        // glyph ends a line (italic overhangs, BMFont glyphs wider than their advance).
        float inkRight = 0;
    };
    using MetricsFn = std::function<Metrics(uint32_t)>;
    using KerningFn = std::function<float(uint32_t, uint32_t)>;

    struct Placed {
        uint32_t codepoint;
        float penX;    // from the line's left edge
        size_t index;  // position in the decoded text
    };
    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };

    // Invalid sequences decode as U+FFFD, so a bad string still shows where it is bad.
    static std::u32string decodeUtf8(const std::string& text);
    static std::string encodeUtf8(const std::u32string& text);
    static bool isCJK(uint32_t codepoint);

    // maxWidth <= 0: no wrapping.
    static std::vector<Line> layout(const std::u32string& text, float maxWidth,
                                    const MetricsFn& metrics, const KerningFn& kerning);
    // Left edge of a line of `lineWidth` in a box of `boxWidth`.
    static float alignX(TextHAlignment align, float lineWidth, float boxWidth);
};

}  // namespace ax
