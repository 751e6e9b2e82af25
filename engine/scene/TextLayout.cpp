/*
 * Converts between UTF-8 and code points and breaks decoded text into positioned lines. layout
 * feeds each code point and its index to a LineBuilder, which asks the caller's functions for
 * metrics and kerning, remembers the last break point and moves the unfinished word down when a
 * glyph would cross the maximum width. Positions stored with glyphs count code points, not bytes.
 */
#include "scene/TextLayout.h"

#include <algorithm>
#include <cstddef>

namespace ax {

std::u32string TextLayout::decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = uint8_t(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte, or one from 0xF8 up, matches no pattern and gives -1.
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= n || (uint8_t(text[i + size_t(k)]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        }
        // Smallest value allowed for each length. It rejects overlong forms such as C0 80, which
        // would otherwise decode to 0.
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped after a bad sequence, so a valid character right behind it
            // survives: E2 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The inverse of the decoder, with the length chosen by value: 0x20AC lies below 0x10000 and
// becomes the three bytes E2 82 AC.
std::string TextLayout::encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        auto cp = uint32_t(c);
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool TextLayout::isCJK(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

namespace {

bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Builds lines one glyph at a time, remembering the last place a line may break.
class LineBuilder {
public:
    // Both functions are kept by reference and must outlive the builder.
    LineBuilder(float maxWidth, const TextLayout::MetricsFn& metrics,
                const TextLayout::KerningFn& kerning)
        : maxWidth_(maxWidth), metrics_(metrics), kerning_(kerning) {}

    void add(uint32_t cp, size_t index) {
        if (cp == '\n') {
            // The newline itself is not placed as a glyph, and text ending in one yields a final
            // empty line.
            finishLine();
            return;
        }
        TextLayout::Metrics m = metrics_(cp);
        float pen = current_.glyphs.empty() ? 0 : pen_ + kerning_(previous_, cp);
        bool breakable = isSpace(cp) || TextLayout::isCJK(cp);
        // Spaces may run past the edge without wrapping, and the first glyph of a line is placed
        // however wide it is, so a narrow width cannot produce endless empty lines.
        if (maxWidth_ > 0 && !isSpace(cp) && !current_.glyphs.empty() &&
            pen + std::max(m.advance, m.inkRight) > maxWidth_) {
            wrap(cp);
            // The wrap may have carried glyphs down, so the pen is worked out again. With advances
            // of 10, no kerning or overhang and a width of 45, "ab cd" overflows at 'd' (40 + 10);
            // 'c' moves to 0 on the new line and 'd' lands at 10.
            pen = current_.glyphs.empty() ? 0 : pen_ + kerning_(previous_, cp);
        }
        if (TextLayout::isCJK(cp) && !current_.glyphs.empty()) {
            breakAt_ = current_.glyphs.size();  // a break may come before a CJK character
        }
        current_.glyphs.push_back({cp, pen, index});
        pen_ = pen + m.advance;
        previous_ = cp;
        if (breakable) {
            breakAt_ = current_.glyphs.size();  // and after a space or a CJK character
        }
    }

    std::vector<TextLayout::Line> finish() {
        finishLine();
        return std::move(lines_);
    }

private:
    // Moves the trailing word (from the last break) to a new line; without a break point the line
    // is cut right before `cp`.
    void wrap(uint32_t) {
        std::vector<TextLayout::Placed> carry;
        // If the break point is at the very end, as just after a space, there is nothing to carry
        // and the line is simply closed.
        if (breakAt_ > 0 && breakAt_ < current_.glyphs.size()) {
            carry.assign(current_.glyphs.begin() + std::ptrdiff_t(breakAt_), current_.glyphs.end());
            current_.glyphs.resize(breakAt_);
        }
        finishLine();
        for (const auto& g : carry) {
            TextLayout::Metrics m = metrics_(g.codepoint);
            // Old positions were relative to the previous line, so the carried glyphs are laid out
            // again from 0 while keeping their text index.
            float pen = current_.glyphs.empty() ? 0 : pen_ + kerning_(previous_, g.codepoint);
            current_.glyphs.push_back({g.codepoint, pen, g.index});
            pen_ = pen + m.advance;
            previous_ = g.codepoint;
        }
    }

    void finishLine() {
        // Trailing spaces take no width, so wrapped and right-aligned lines end at their ink.
        float width = 0;
        // Trailing spaces stay in the glyph list and are left out of the width only; a line of
        // nothing but spaces has width 0.
        for (auto it = current_.glyphs.rbegin(); it != current_.glyphs.rend(); ++it) {
            if (!isSpace(it->codepoint)) {
                TextLayout::Metrics m = metrics_(it->codepoint);
                width = it->penX + std::max(m.advance, m.inkRight);
                break;
            }
        }
        current_.width = width;
        lines_.push_back(std::move(current_));
        current_ = TextLayout::Line();
        pen_ = 0;
        breakAt_ = 0;
    }

    float maxWidth_;
    const TextLayout::MetricsFn& metrics_;
    const TextLayout::KerningFn& kerning_;
    std::vector<TextLayout::Line> lines_;
    TextLayout::Line current_;
    float pen_ = 0;
    uint32_t previous_ = 0;
    size_t breakAt_ = 0;
};

}  // namespace

// Empty text still gives one empty line, because finish closes the current line unconditionally.
std::vector<TextLayout::Line> TextLayout::layout(const std::u32string& text, float maxWidth,
                                                 const MetricsFn& metrics,
                                                 const KerningFn& kerning) {
    LineBuilder builder(maxWidth, metrics, kerning);
    for (size_t i = 0; i < text.size(); ++i) {
        builder.add(uint32_t(text[i]), i);
    }
    return builder.finish();
}

float TextLayout::alignX(TextHAlignment align, float lineWidth, float boxWidth) {
    switch (align) {
        case TextHAlignment::CENTER:
            // A line wider than its box gets a negative edge and overhangs both sides equally: 120
            // in a box of 100 starts at -10.
            return (boxWidth - lineWidth) * 0.5f;
        case TextHAlignment::RIGHT:
            return boxWidth - lineWidth;
        case TextHAlignment::LEFT:
        default:
            return 0;
    }
}

}  // namespace ax
