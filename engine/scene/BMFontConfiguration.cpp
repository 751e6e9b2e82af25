/*
 * Turns the text of a bitmap font into tables of pages, glyphs and kerning pairs. init cuts the
 * text into lines, tokenize splits each into a tag and its fields, and parseLine passes them to
 * the parser for that tag. Checks that span several lines wait for validate at the end, so the
 * lines may come in any order. The first failure stops the parse and travels out through the error
 * string. getOrLoad sits on top, keeping one configuration per full path and recording the last
 * failure.
 */
#include "scene/BMFontConfiguration.h"

#include <charconv>
#include <memory>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace ax {

namespace {

// Files with more pages than this are not fonts but attempts to make us allocate.
constexpr int MAX_PAGES = 64;
// Bounds every size, position and offset, so the later casts from long to int and float lose
// nothing.
constexpr int MAX_GLYPH_EXTENT = 16384;

// Each entry holds one retained reference, taken in getOrLoad and given back in purgeCache.
std::unordered_map<std::string, BMFontConfiguration*>& cache() {
    static std::unordered_map<std::string, BMFontConfiguration*> c;
    return c;
}

// Written when getOrLoad fails and not cleared by a later success, so it means something only
// after a null result.
std::string& lastErrorRef() {
    static std::string e;
    return e;
}

// Splits `tag key=value key="quoted value" ...`; false on an unterminated quote.
bool tokenize(const std::string& line, std::string& tag,
              std::map<std::string, std::string>& fields) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        // A carriage return counts as space, so files with Windows line ends parse alike.
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
    };
    skipSpace();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        ++i;
    }
    // A blank line yields an empty tag, which init skips.
    tag = line.substr(start, i - start);
    while (true) {
        skipSpace();
        if (i >= n) {
            return true;
        }
        start = i;
        // A key without '=' is stored with an empty value, which intField refuses if that key is
        // read as a number.
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        std::string key = line.substr(start, i - start);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                // A quoted value runs to the next quote, with no escapes, and may hold spaces:
                // face="My Font" size=32 gives face My Font and size 32.
                size_t close = line.find('"', i + 1);
                if (close == std::string::npos) {
                    return false;
                }
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                start = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                    ++i;
                }
                value = line.substr(start, i - start);
            }
        }
        // When a key is repeated on a line, the last value wins.
        fields[key] = value;
    }
}

std::string where(int lineNo) {
    return "line " + std::to_string(lineNo) + ": ";
}

// Reads a required integer field within [lo, hi].
bool intField(const std::map<std::string, std::string>& fields, const char* key, long lo, long hi,
              int lineNo, long& out, std::string& error) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        error = where(lineNo) + "missing '" + key + "'";
        return false;
    }
    const std::string& s = it->second;
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be consumed: "12px" stops after the 2 and is refused, as are "1.5",
    // "+5" and a number too large for long.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        error = where(lineNo) + "'" + key + "' is not a number: '" + s + "'";
        return false;
    }
    if (v < lo || v > hi) {
        error = where(lineNo) + "'" + key + "' out of range: " + s;
        return false;
    }
    // Written only on success, so a caller's default survives a missing optional field.
    out = v;
    return true;
}

// Optional integers keep their default when absent, but a present value must be a number.
bool optionalIntField(const std::map<std::string, std::string>& fields, const char* key, long lo,
                      long hi, int lineNo, long& out, std::string& error) {
    if (fields.find(key) == fields.end()) {
        return true;
    }
    return intField(fields, key, lo, hi, lineNo, out, error);
}

std::string directoryOf(const std::string& path) {
    // The slash is kept so that a page name can be appended directly: "fonts/a.fnt" gives
    // "fonts/". Without a slash the folder is empty and the name stands alone.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The cache owns the result, so a caller that keeps it past purgeCache must retain it. Failures
// are not cached: each new call reads and logs again.
BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(fntFile);
    if (full.empty() || !fu->isFileExist(full)) {
        lastErrorRef() = "bitmap font not found: " + fntFile;
        log("%s", lastErrorRef().c_str());
        return nullptr;
    }
    auto it = cache().find(full);
    // A hit returns the earlier parse without reading the file again; edits to it show only after
    // purgeCache.
    if (it != cache().end()) {
        return it->second;
    }
    std::string error;
    BMFontConfiguration* config = createWithString(fu->getStringFromFile(full), full, error);
    if (!config) {
        lastErrorRef() = fntFile + ": " + error;
        log("bitmap font %s", lastErrorRef().c_str());
        return nullptr;
    }
    // The new object is autoreleased, so without this reference the cache would be left with a
    // dangling pointer.
    config->retain();
    cache()[full] = config;
    return config;
}

void BMFontConfiguration::purgeCache() {
    for (auto& [path, config] : cache()) {
        config->release();
    }
    cache().clear();
}

const std::string& BMFontConfiguration::lastError() {
    return lastErrorRef();
}

BMFontConfiguration* BMFontConfiguration::createWithString(const std::string& text,
                                                           const std::string& fntPath,
                                                           std::string& error) {
    return createAutoreleased<BMFontConfiguration>(text, fntPath, error);
}

// Returns false at the first bad line and leaves the tables partly filled, so a failed object is
// not to be used.
bool BMFontConfiguration::init(const std::string& text, const std::string& fntPath,
                               std::string& error) {
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        std::string line =
            text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        // The last line needs no newline: for "a\nb", pos goes 0, 2, 3, and 3 is the text size,
        // which ends the loop.
        pos = eol == std::string::npos ? text.size() : eol + 1;
        // Raised before parsing, so messages count lines from 1, blank ones included.
        ++lineNo;
        std::string tag;
        Fields fields;
        if (!tokenize(line, tag, fields)) {
            error = where(lineNo) + "unterminated quoted value";
            return false;
        }
        if (!tag.empty() && !parseLine(tag, fields, lineNo, error)) {
            return false;
        }
    }
    return validate(fntPath, error);
}

bool BMFontConfiguration::parseLine(const std::string& tag, const Fields& fields, int lineNo,
                                    std::string& error) {
    if (tag == "info") {
        return parseInfo(fields, lineNo, error);
    }
    if (tag == "common") {
        return parseCommon(fields, lineNo, error);
    }
    if (tag == "page") {
        return parsePage(fields, lineNo, error);
    }
    if (tag == "char") {
        return parseChar(fields, lineNo, error);
    }
    if (tag == "kerning") {
        return parseKerning(fields, lineNo, error);
    }
    if (tag == "chars" || tag == "kernings") {
        // The count is checked for being a sensible number and then dropped; the tables grow with
        // the lines actually found.
        long count = 0;
        return optionalIntField(fields, "count", 0, 1 << 24, lineNo, count, error);
    }
    // Binary files start with "BMF"; any other unknown tag is some exporter's extension.
    if (tag.rfind("BMF", 0) == 0) {
        error = "binary .fnt files are not supported (text format expected)";
        return false;
    }
    return true;
}

// Every field is optional here: a missing face leaves the name unchanged and a missing size gives
// 0.
bool BMFontConfiguration::parseInfo(const Fields& fields, int lineNo, std::string& error) {
    auto face = fields.find("face");
    if (face != fields.end()) {
        face_ = face->second;
    }
    long size = 0;
    if (!optionalIntField(fields, "size", -4096, 4096, lineNo, size, error)) {
        return false;
    }
    // Some exporters write negative sizes to mean "character height"; the magnitude is the size.
    fontSize_ = int(size < 0 ? -size : size);
    return true;
}

bool BMFontConfiguration::parseCommon(const Fields& fields, int lineNo, std::string& error) {
    // Values are read into locals first, so the members change only once all three fields have
    // passed.
    long lineHeight = 0, base = 0, pages = 1;
    if (!intField(fields, "lineHeight", 1, MAX_GLYPH_EXTENT, lineNo, lineHeight, error) ||
        !optionalIntField(fields, "base", -MAX_GLYPH_EXTENT, MAX_GLYPH_EXTENT, lineNo, base,
                          error) ||
        !optionalIntField(fields, "pages", 0, MAX_PAGES, lineNo, pages, error)) {
        return false;
    }
    lineHeight_ = int(lineHeight);
    base_ = int(base);
    pageCount_ = int(pages);
    // Lets validate tell a missing line from one that was read.
    hasCommon_ = true;
    return true;
}

bool BMFontConfiguration::parsePage(const Fields& fields, int lineNo, std::string& error) {
    long id = 0;
    if (!intField(fields, "id", 0, MAX_PAGES - 1, lineNo, id, error)) {
        return false;
    }
    auto file = fields.find("file");
    if (file == fields.end() || file->second.empty()) {
        error = where(lineNo) + "page " + std::to_string(id) + " has no file";
        return false;
    }
    // Page lines may come in any order. If id 2 comes first, the vector grows to three slots, and
    // 0 and 1 stay empty until their own lines fill them.
    if (pages_.size() <= size_t(id)) {
        pages_.resize(size_t(id) + 1);
    }
    pages_[size_t(id)] = file->second;
    return true;
}

bool BMFontConfiguration::parseChar(const Fields& fields, int lineNo, std::string& error) {
    // x, y, w and h need no start value: intField either sets them or fails, and the chain then
    // stops before they are used.
    long id, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
    constexpr long E = MAX_GLYPH_EXTENT;
    // The upper bound is the last Unicode code point.
    if (!intField(fields, "id", 0, 0x10FFFF, lineNo, id, error) ||
        !intField(fields, "x", 0, E, lineNo, x, error) ||
        !intField(fields, "y", 0, E, lineNo, y, error) ||
        !intField(fields, "width", 0, E, lineNo, w, error) ||
        !intField(fields, "height", 0, E, lineNo, h, error) ||
        !optionalIntField(fields, "xoffset", -E, E, lineNo, xo, error) ||
        !optionalIntField(fields, "yoffset", -E, E, lineNo, yo, error) ||
        !intField(fields, "xadvance", -E, E, lineNo, adv, error) ||
        !optionalIntField(fields, "page", 0, MAX_PAGES - 1, lineNo, page, error)) {
        return false;
    }
    Glyph g;
    g.id = uint32_t(id);
    g.rect = Rect(float(x), float(y), float(w), float(h));
    g.xOffset = int(xo);
    g.yOffset = int(yo);
    g.xAdvance = int(adv);
    // Whether this page exists is left to validate, since its page line may still follow.
    g.page = int(page);
    // A character listed twice keeps its last entry.
    glyphs_[g.id] = g;
    return true;
}

bool BMFontConfiguration::parseKerning(const Fields& fields, int lineNo, std::string& error) {
    long first, second, amount;
    if (!intField(fields, "first", 0, 0x10FFFF, lineNo, first, error) ||
        !intField(fields, "second", 0, 0x10FFFF, lineNo, second, error) ||
        !intField(fields, "amount", -MAX_GLYPH_EXTENT, MAX_GLYPH_EXTENT, lineNo, amount, error)) {
        return false;
    }
    // Packs the ordered pair into one key, first in the upper 32 bits: 65 and 86 give
    // 279172874326, while 86 and 65 give another key. The cast must come before the shift, as long
    // may have only 32 bits.
    kernings_[(uint64_t(first) << 32) | uint64_t(second)] = int(amount);
    return true;
}

bool BMFontConfiguration::validate(const std::string& fntPath, std::string& error) {
    if (!hasCommon_) {
        error = "no 'common' line (lineHeight is required)";
        return false;
    }
    if (glyphs_.empty()) {
        error = "no characters";
        return false;
    }
    for (const auto& [id, glyph] : glyphs_) {
        // An id past the end and an empty slot both mean that no page line named it.
        if (size_t(glyph.page) >= pages_.size() || pages_[size_t(glyph.page)].empty()) {
            error = "character " + std::to_string(id) + " uses page " + std::to_string(glyph.page) +
                    ", which has no page line";
            return false;
        }
    }
    // With no font path there is no folder to search, so page names stay as written.
    if (fntPath.empty()) {
        return true;
    }
    FileUtils* fu = FileUtils::getInstance();
    std::string dir = directoryOf(fntPath);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // A gap in the ids is harmless here, because the loop above has shown that no character
        // uses it.
        if (pages_[i].empty()) {
            continue;
        }
        // Relative names are taken from the font's own folder: page "a.png" of "fonts/x.fnt"
        // becomes "fonts/a.png".
        std::string candidate = FileUtils::isAbsolutePath(pages_[i]) ? pages_[i] : dir + pages_[i];
        std::string full = fu->fullPathForFilename(candidate);
        // Any named page must exist, even one that no character uses.
        if (full.empty() || !fu->isFileExist(full)) {
            error = "page " + std::to_string(i) + " image not found: " + pages_[i];
            return false;
        }
        pages_[i] = full;
    }
    return true;
}

// The pointer leads into this object's table, so it is good only while the configuration lives. A
// character the font lacks gives null, which callers must handle.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(uint32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(uint32_t first, uint32_t second) const {
    // Fonts without kerning skip building and hashing a key for each pair.
    if (kernings_.empty()) {
        return 0;
    }
    // The key must be packed exactly as in parseKerning, or no pair would be found. An unlisted
    // pair means no adjustment.
    auto it = kernings_.find((uint64_t(first) << 32) | uint64_t(second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace ax
