#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Rect.h"
#include "base/Ref.h"

namespace ax {

// The contents of a text-format bitmap font (.fnt): page image names, one rectangle per
// character and the kerning pairs. Parsing is strict about what a label needs (a common line,
// every page a character refers to, numbers that are numbers) and lenient about keys it does not
// use, so files from any exporter load; anything malformed fails with a message naming the line.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        uint32_t id = 0;
        Rect rect;  // in the page image, pixels, origin top-left
        int xOffset = 0;
        int yOffset = 0;  // from the top of the line down to the top of the glyph
        int xAdvance = 0;
        int page = 0;
    };

    // Cached by full path; null (and `lastError()` says why) when the file is missing, malformed
    // or names a page image that does not exist.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    static void purgeCache();
    static const std::string& lastError();

    // Parses the text of a .fnt; `fntPath` resolves the page names (relative to its folder) and
    // may be empty to skip the page file check.
    static BMFontConfiguration* createWithString(const std::string& text,
                                                 const std::string& fntPath, std::string& error);

    BMFontConfiguration() = default;
    bool init(const std::string& text, const std::string& fntPath, std::string& error);

    const std::string& getFace() const { return face_; }
    int getFontSize() const { return fontSize_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // Full paths (or the names as written when no path was given), by page id.
    const std::vector<std::string>& getPageFiles() const { return pages_; }
    size_t getGlyphCount() const { return glyphs_.size(); }
    const Glyph* getGlyph(uint32_t id) const;
    int getKerning(uint32_t first, uint32_t second) const;
    size_t getKerningCount() const { return kernings_.size(); }
    const std::unordered_map<uint32_t, Glyph>& getGlyphs() const { return glyphs_; }

private:
    using Fields = std::map<std::string, std::string>;
    bool parseLine(const std::string& tag, const Fields& fields, int lineNo, std::string& error);
    bool parseInfo(const Fields& fields, int lineNo, std::string& error);
    bool parseCommon(const Fields& fields, int lineNo, std::string& error);
    bool parsePage(const Fields& fields, int lineNo, std::string& error);
    bool parseChar(const Fields& fields, int lineNo, std::string& error);
    bool parseKerning(const Fields& fields, int lineNo, std::string& error);
    bool validate(const std::string& fntPath, std::string& error);

    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int pageCount_ = 0;
    bool hasCommon_ = false;
    std::vector<std::string> pages_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace ax
