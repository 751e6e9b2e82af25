/*
 * Builds a bitmap font: one PNG page of white glyphs with a dark rim, and a text description in
 * the BMFont format. FreeType first renders each character into its own coverage buffer, then the
 * glyphs are laid out in rows, painted into a plain RGBA page and copied to a cairo canvas. The
 * layout fixes the page height, so it has to finish before pixels are allocated. The positions it
 * stores in the glyphs are used again for the description, which keeps image and text in step.
 */
#include "BitmapFontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Canvas.h"
#include "FontSet.h"
#include "ResourceWriter.h"

namespace assetgen {

namespace {
constexpr int kRim = 2;

// Sizes and bearings describe the bare glyph without its rim; x and y are the corner of the box
// that includes the rim.
struct Glyph {
    unsigned cp;
    int w, h, left, top, advance;
    std::vector<unsigned char> alpha;
    int x = 0, y = 0;
};
}  // namespace

void BitmapFontBuilder::write(const std::vector<unsigned>& codepoints, int pixelSize) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        throw std::runtime_error("FreeType init failed");
    }
    FT_Face face;
    if (FT_New_Face(lib, font_.file().c_str(), font_.index(), &face)) {
        throw std::runtime_error("cannot open " + font_.file());
    }
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    std::vector<Glyph> glyphs;
    for (unsigned cp : codepoints) {
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        // Index 0 means the font has no such character. The space is let through regardless, since
        // text needs its advance.
        if (gi == 0 && cp != 32) {
            continue;  // the font lacks it; the label shows nothing there
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING | FT_LOAD_RENDER)) {
            continue;
        }
        // The bitmap belongs to the face and is overwritten by the next load, so its coverage is
        // copied.
        FT_Bitmap& bm = face->glyph->bitmap;
        Glyph g{cp,
                static_cast<int>(bm.width),
                static_cast<int>(bm.rows),
                face->glyph->bitmap_left,
                face->glyph->bitmap_top,
                static_cast<int>(face->glyph->advance.x >> 6),
                {}};
        g.alpha.resize(static_cast<size_t>(g.w) * g.h);
        for (int y = 0; y < g.h; ++y) {
            for (int x = 0; x < g.w; ++x) {
                // Rows are pitch bytes apart, which may be more than the width.
                g.alpha[y * g.w + x] = bm.buffer[y * bm.pitch + x];
            }
        }
        glyphs.push_back(std::move(g));
    }
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    const int pageW = 1024;
    int x = 1, y = 1, rowH = 0;
    for (Glyph& g : glyphs) {
        int w = g.w + 2 * kRim, h = g.h + 2 * kRim;
        // Glyphs fill a row from the left with a one-pixel gap, which keeps neighbours from
        // bleeding in when the page is filtered. A glyph 20 wide takes 24 with its rim, so the
        // next starts at 1 + 24 + 1 = 26.
        if (x + w + 1 > pageW) {
            x = 1;
            y += rowH + 1;
            rowH = 0;
        }
        g.x = x;
        g.y = y;
        x += w + 1;
        rowH = std::max(rowH, h);
    }
    int pageH = 1;
    // The height is rounded up to a power of two: 131 rows need 256.
    while (pageH < y + rowH + 1) {
        pageH *= 2;
    }
    // Straight RGBA page: the rim is the glyph's coverage dilated by kRim, drawn dark under it.
    std::vector<unsigned char> px(static_cast<size_t>(pageW) * pageH * 4, 0);
    for (const Glyph& g : glyphs) {
        int w = g.w + 2 * kRim, h = g.h + 2 * kRim;
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                int core = 0, rim = 0;
                int sx = xx - kRim, sy = yy - kRim;
                if (sx >= 0 && sy >= 0 && sx < g.w && sy < g.h) {
                    core = g.alpha[sy * g.w + sx];
                }
                for (int dy = -kRim; dy <= kRim; ++dy) {
                    for (int dx = -kRim; dx <= kRim; ++dx) {
                        int qx = sx + dx, qy = sy + dy;
                        if (qx >= 0 && qy >= 0 && qx < g.w && qy < g.h) {
                            rim = std::max(rim, int(g.alpha[qy * g.w + qx]));
                        }
                    }
                }
                // The search square includes the pixel itself, so a is never below core. Full core
                // gives brightness 255, bare rim 40, and core 128 under a = 255 gives 147.
                int a = std::max(core, rim);
                if (!a) {
                    continue;
                }
                // Blend white core over a dark rim, in straight alpha.
                int lum = a ? (core * 255 + (a - core) * 40) / a : 0;
                unsigned char* o = &px[(static_cast<size_t>(g.y + yy) * pageW + g.x + xx) * 4];
                o[0] = o[1] = o[2] = static_cast<unsigned char>(lum);
                o[3] = static_cast<unsigned char>(a);
            }
        }
    }
    Canvas page(pageW, pageH);
    {
        cairo_surface_t* s = page.surface();
        // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int yy = 0; yy < pageH; ++yy) {
            for (int xx = 0; xx < pageW; ++xx) {
                const unsigned char* p = &px[(static_cast<size_t>(yy) * pageW + xx) * 4];
                // Cairo stores colour multiplied by alpha: 200 at alpha 128 becomes 100.
                unsigned a = p[3], c = p[0] * a / 255;
                reinterpret_cast<uint32_t*>(data + yy * stride)[xx] =
                    (a << 24) | (c << 16) | (c << 8) | c;
            }
        }
        cairo_surface_mark_dirty(s);
    }
    out_.png("fonts/gameFont.png", page);
    std::string fnt;
    fnt += "info face=\"" + font_.family() + "\" size=" + std::to_string(pixelSize) +
           " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" +
           std::to_string(kRim) + "," + std::to_string(kRim) + "," + std::to_string(kRim) + "," +
           std::to_string(kRim) + " spacing=1,1 outline=0\n";
    // The baseline moves down by one rim and the line grows by two, making room above and below.
    fnt += "common lineHeight=" + std::to_string(lineHeight + 2 * kRim) +
           " base=" + std::to_string(ascender + kRim) + " scaleW=" + std::to_string(pageW) +
           " scaleH=" + std::to_string(pageH) +
           " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt += "page id=0 file=\"gameFont.png\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs) {
        // The offsets place the box including its rim. With ascender 30 and top 22 the base is 32,
        // the ink starts at 10 and the box 2 higher, at 8 = 30 - 22. The advance leaves the rim
        // out, so letter spacing stays that of the font.
        fnt += "char id=" + std::to_string(g.cp) + " x=" + std::to_string(g.x) +
               " y=" + std::to_string(g.y) + " width=" + std::to_string(g.w + 2 * kRim) +
               " height=" + std::to_string(g.h + 2 * kRim) +
               " xoffset=" + std::to_string(g.left - kRim) +
               " yoffset=" + std::to_string(ascender - g.top) +
               " xadvance=" + std::to_string(g.advance) + " page=0 chnl=15\n";
    }
    out_.text("fonts/gameFont.fnt", fnt);
}

}  // namespace assetgen
