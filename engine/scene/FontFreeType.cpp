/*
 * Opens font faces through FreeType and renders single glyphs to 8-bit coverage, with metrics in
 * pixels. create must succeed first: it opens the primary face, which stays at the front of faces_
 * and sets the line metrics. renderGlyph and kerning both go through faceFor, which searches the
 * faces already open and then lets findFallback open more. Opened faces stay in faces_ until the
 * font is destroyed, so later characters find them without another search of the font files.
 */
#include "scene/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <mutex>

#include "base/Log.h"
#include "scene/FontFaces.h"

#if ARCSHOT_SYSTEM_FONTS
#include <fontconfig/fontconfig.h>
#endif

namespace ax {

namespace {

// One FreeType library for the process; labels are made on the main thread but fonts are cheap
// to share, so guard creation only.
FT_Library library() {
    // A failed initialisation leaves this null for good, since call_once does not run again;
    // create checks for that before opening anything.
    static FT_Library lib = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
        }
    });
    return lib;
}

#if ARCSHOT_SYSTEM_FONTS
bool fontconfigReady() {
    static bool ready = FcInit() == FcTrue;
    return ready;
}

// Families tried, in order, for characters the primary and fontconfig's own choice lack.
const char* const CJK_FAMILIES[] = {"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                    "Noto Sans CJK TC", "Droid Sans Fallback"};

// The file and face index fontconfig picks for a pattern; empty when it has nothing.
std::string matchFile(FcPattern* pattern, int& index) {
    // fontconfig expects both substitutions before a match: the first applies the configured
    // aliases, the second fills in properties the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        int idx = 0;
        index = FcPatternGetInteger(match, FC_INDEX, 0, &idx) == FcResultMatch ? idx : 0;
        FcPatternDestroy(match);
    }
    return file;
}

// The installed face fontconfig picks for a family name; empty when it has none.
std::string systemFile(const std::string& family, int& index) {
    if (!fontconfigReady()) {
        return {};
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig returns its closest match, so a family that is not installed usually still yields
    // the file of some other one.
    std::string file = matchFile(pattern, index);
    FcPatternDestroy(pattern);
    return file;
}
#endif

}  // namespace

// Owns one open FreeType face; file and index identify it so that openFace does not open it twice.
struct FontFreeType::Face {
    FT_Face face = nullptr;
    std::string file;
    int index = 0;
    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

std::unique_ptr<FontFreeType> FontFreeType::create(const std::string& family, float pixelSize,
                                                   std::string& error) {
    if (!library()) {
        error = "FreeType could not be initialised";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<FontFreeType> font(new FontFreeType());
    font->family_ = family;
    font->pixelSize_ = std::max(1.0f, pixelSize);
    font->shipped_ = FontFaces::load();
    // A font is handed out only after this succeeds, so faces_.front() exists for every caller of
    // getPrimaryFile and renderGlyph.
    if (!font->openPrimary(family, error)) {
        return nullptr;
    }
    return font;
}

FontFreeType::~FontFreeType() = default;

const std::string& FontFreeType::getPrimaryFile() const {
    return faces_.front()->file;
}

bool FontFreeType::openPrimary(const std::string& family, std::string& error) {
    Face* face = nullptr;
    std::string shipped = shipped_.fileFor(family);
    if (!shipped.empty()) {
        face = openFace(shipped, 0);
        if (!face) {
            log("font: cannot open the shipped face %s", shipped.c_str());
        }
    }
#if ARCSHOT_SYSTEM_FONTS
    if (!face) {
        int index = 0;
        std::string file = systemFile(family, index);
        face = file.empty() ? nullptr : openFace(file, index);
    }
#endif
    if (!face) {
        error = "no font for family '" + family + "'";
        return false;
    }
    FT_Face f = face->face;
    if (FT_IS_SCALABLE(f)) {
        // y_scale is 16.16 fixed point and yields 26.6 values, so the two divisions give pixels
        // per font unit. With 2048 units per em at 32 pixels, y_scale is 65536 and scale is 1/64:
        // an ascender of 1900 becomes 29.7, rounded up to 30, and a descender of -500 becomes
        // -7.8, rounded down to -8.
        float scale = float(f->size->metrics.y_scale) / 65536.0f / 64.0f;
        ascender_ = std::ceil(f->ascender * scale);
        descender_ = std::floor(f->descender * scale);
        lineHeight_ = std::ceil(f->height * scale);
    } else {
        // Fixed-size bitmap faces have no scalable units, so the metrics of the selected size are
        // used, converted from 26.6.
        ascender_ = float(f->size->metrics.ascender) / 64.0f;
        descender_ = float(f->size->metrics.descender) / 64.0f;
        lineHeight_ = float(f->size->metrics.height) / 64.0f;
    }
    // Keeps lines from overlapping when the face's height is too small: 30 and -8 need 38, even if
    // the height says 36.
    lineHeight_ = std::max(lineHeight_, ascender_ - descender_);
    return true;
}

// Returns the already open face for the same file and index, or opens, sizes and appends a new
// one. Pointers stay valid as faces_ grows because the vector holds unique_ptrs.
FontFreeType::Face* FontFreeType::openFace(const std::string& file, int index) {
    for (auto& existing : faces_) {
        if (existing->file == file && existing->index == index) {
            return existing.get();
        }
    }
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library(), file.c_str(), index, &face->face) != 0) {
        face->face = nullptr;
        return nullptr;
    }
    face->file = file;
    face->index = index;
    // FT_Get_Char_Index looks codes up in the selected charmap, and callers pass Unicode code
    // points.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    // A width of 0 means the same as the height. On failure the local unique_ptr closes the face.
    if (FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(std::lround(pixelSize_))) != 0) {
        return nullptr;
    }
    faces_.push_back(std::move(face));
    return faces_.back().get();
}

FontFreeType::Face* FontFreeType::faceFor(uint32_t codepoint, unsigned& glyphIndex) {
    for (auto& face : faces_) {
        // Index 0 is FreeType's missing glyph, so it counts as not found.
        glyphIndex = FT_Get_Char_Index(face->face, codepoint);
        if (glyphIndex != 0) {
            return face.get();
        }
    }
    Face* fallback = findFallback(codepoint);
    if (fallback) {
        // Checked again because fontconfig's last choice in findFallback is its best match, which
        // need not contain the character.
        glyphIndex = FT_Get_Char_Index(fallback->face, codepoint);
        if (glyphIndex != 0) {
            return fallback;
        }
    }
    return nullptr;
}

FontFreeType::Face* FontFreeType::findFallback(uint32_t codepoint) {
    // The shipped fallbacks first, so that all Chinese text of a label comes from one face that
    // every machine has; the system's faces only for a character none of ours carries.
    for (const std::string& file : shipped_.fallbackFiles()) {
        Face* face = openFace(file, 0);
        // A face that lacks this character stays open in faces_ and may serve a later one.
        if (face && FT_Get_Char_Index(face->face, codepoint) != 0) {
            return face;
        }
    }
#if ARCSHOT_SYSTEM_FONTS
    for (const char* family : CJK_FAMILIES) {
        int index = 0;
        std::string file = systemFile(family, index);
        if (file.empty()) {
            continue;
        }
        Face* face = openFace(file, index);
        if (face && FT_Get_Char_Index(face->face, codepoint) != 0) {
            return face;
        }
    }
    if (!fontconfigReady()) {
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_.c_str()));
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codepoint);
    // The pattern takes its own reference to the charset, so both are destroyed separately below.
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    int index = 0;
    std::string file = matchFile(pattern, index);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return file.empty() ? nullptr : openFace(file, index);
#else
    return nullptr;
#endif
}

FontFreeType::GlyphBitmap FontFreeType::renderGlyph(uint32_t codepoint) {
    GlyphBitmap out;
    unsigned glyphIndex = 0;
    Face* face = faceFor(codepoint, glyphIndex);
    // When no face has the character, glyphIndex is 0 and the primary's missing-glyph box is
    // drawn.
    FT_Face f = face ? face->face : faces_.front()->face;
    out.found = face != nullptr;
    if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        // Half the font size keeps the text moving on when a glyph cannot be loaded; the bitmap
        // stays empty.
        out.advance = pixelSize_ * 0.5f;
        return out;
    }
    FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.advance = float(slot->advance.x) / 64.0f;
    // The slot is overwritten by the face's next load, so the pixels are copied out.
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Source rows are pitch bytes apart, which can differ from the width; the copy is packed
        // tightly.
        const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
        uint8_t* dst = out.coverage.data() + size_t(row) * size_t(out.width);
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x) {
                // One bit per pixel, highest bit first: x = 10 tests mask 0x20 in byte 1.
                dst[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            }
        } else {
            std::memcpy(dst, src, size_t(out.width));
        }
    }
    return out;
}

float FontFreeType::kerning(uint32_t left, uint32_t right) {
    unsigned li = 0, ri = 0;
    Face* lf = faceFor(left, li);
    Face* rf = faceFor(right, ri);
    // Glyph indices mean something only within one face, so a pair from two faces cannot be looked
    // up.
    if (!lf || lf != rf || !FT_HAS_KERNING(lf->face)) {
        return 0;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(lf->face, li, ri, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    // FreeType reports 26.6 fixed point, so -64 moves the right glyph one pixel left.
    return float(delta.x) / 64.0f;
}

}  // namespace ax
