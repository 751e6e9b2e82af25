/*
 * Draws shapes, text and other canvases onto an in-memory cairo ARGB32 image and hands the result
 * out as PNG, JPEG or raw bytes. Shape methods only add to cairo's current path; a fill or stroke
 * then paints that path and uses it up, so a shape needs its paint call before unrelated drawing
 * starts. Pixels are stored premultiplied, which is why rgba and binarizeAlpha divide the colours
 * by alpha. Code that touches the pixels directly flushes cairo first and, after writing, marks
 * the surface dirty.
 */
#include "Canvas.h"

#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace assetgen {

std::string Canvas::fontFamily = "WenQuanYi Micro Hei";

// Takes 0xRRGGBB and scales each byte to 0..1; bits above the low 24 are ignored. For example
// 0xffca28 gives r = 1.0, g = 202/255 = 0.79 and b = 40/255 = 0.16.
Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    clear();
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// Takes over both cairo handles and nulls the source's, so its destructor releases nothing. The
// moved-from canvas keeps its width and height but has no context, so it must not be drawn on.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Canvas::~Canvas() {
    if (cr_) {
        cairo_destroy(cr_);
    }
    if (surface_) {
        cairo_surface_destroy(surface_);
    }
}

void Canvas::clear() {
    // CLEAR has to be confined by save and restore: left active, it would make later fills erase
    // instead of paint.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Adds a closed sub-path; the straight edges come from cairo_arc, which joins the current point to
// the start of the next arc. Starting a new sub-path keeps it unconnected to shapes already
// pending, so several can be painted in one fill.
void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap; a 40 by 14 bar asked
    // for radius 10 gets 7.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The transform is undone before anything is stroked: the path keeps its stretched shape,
    // while the pen stays round and the outline equally wide all around. Both radii must be
    // non-zero, as cairo rejects a scale by zero.
    cairo_restore(cr_);
}

// Alternates outer and inner vertices, starting with an outer one straight up. With 5 points there
// are 10 vertices, 36 degrees apart.
void Canvas::star(double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

// The gradient runs over the height of the whole pending path, so shapes gathered into one path
// share one gradient. top and bottom are the shares of lightening and darkening at its ends.
// Either branch uses up the path.
void Canvas::fillStyled(Rgb base, double top, double bottom, double outline, double alpha) {
    double x1, y1, x2, y2;
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    Rgb a = base.lighter(top), b = base.darker(bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, alpha);
    cairo_set_source(cr_, g);
    if (outline > 0) {
        cairo_fill_preserve(cr_);
        Rgb o = base.darker(0.55);
        cairo_set_source_rgba(cr_, o.r, o.g, o.b, 0.85 * alpha);
        cairo_set_line_width(cr_, outline);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
    cairo_pattern_destroy(g);
}

void Canvas::fillFlat(Rgb c, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_fill(cr_);
}

void Canvas::strokeOutline(double width, Rgb c, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

// Fades from white at 0.55 alpha to nothing over whatever is already drawn, so it comes after the
// base fill and before any text that should stay unveiled.
void Canvas::gloss(double x, double y, double w, double h, double r) {
    roundRect(x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
}

// The caller owns the returned layout and must release it with g_object_unref. Measuring and
// drawing both go through here, so they agree on font, size and options.
static PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Hinting off keeps glyph outlines identical whatever the host's font settings say.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    cairo_font_options_destroy(fo);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, Canvas::fontFamily.c_str());
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

double Canvas::textWidth(const std::string& utf8, double size, bool bold) {
    PangoLayout* layout = makeLayout(cr_, utf8, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return logical.width;
}

// Returns the logical width, as textWidth does. The glyph outlines are added to the current path,
// so no earlier shape may be pending, or it would be stroked and filled with the text.
double Canvas::text(const std::string& utf8, double cx, double cy, double size, Rgb fill,
                    Rgb outline, double outlineWidth, bool bold) {
    PangoLayout* layout = makeLayout(cr_, utf8, size, bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    cairo_save(cr_);
    cairo_move_to(cr_, cx - logical.width / 2.0 - logical.x, cy - logical.height / 2.0 - logical.y);
    pango_cairo_layout_path(cr_, layout);
    // Stroking first lets the fill cover the inner half of the outline: a width of 7 leaves 3.5
    // showing outside the glyph.
    if (outlineWidth > 0) {
        cairo_set_source_rgb(cr_, outline.r, outline.g, outline.b);
        cairo_set_line_width(cr_, outlineWidth);
        cairo_stroke_preserve(cr_);
    }
    double top = cy - logical.height / 2.0, bottom = cy + logical.height / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgb a = fill.lighter(0.25), b = fill.darker(0.1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr_, g);
    cairo_fill(cr_);
    cairo_pattern_destroy(g);
    cairo_restore(cr_);
    g_object_unref(layout);
    return logical.width;
}

std::vector<unsigned char> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            unsigned char* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 +
            // 64) / 128 = 128. Alpha 0 is left out to avoid dividing by zero, and 255 needs no
            // change. The cap holds the result to a byte.
            if (a > 0 && a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
    }
    return out;
}

void Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Alpha is simply dropped after the colours are made straight: a half-transparent red pixel comes
// out as full red and an empty one as black. Paint an opaque background first if the picture needs
// one.
void Canvas::saveJpeg(const std::string& path, int quality) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        throw std::runtime_error("cannot write " + path);
    }
    std::vector<unsigned char> px = rgba();
    std::vector<unsigned char> rgb(static_cast<size_t>(width_) * 3);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = width_;
    c.image_height = height_;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality, so that comes after.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        const unsigned char* row = &px[static_cast<size_t>(c.next_scanline) * width_ * 4];
        for (int x = 0; x < width_; ++x) {
            for (int k = 0; k < 3; ++k) {
                rgb[x * 3 + k] = row[x * 4 + k];
            }
        }
        JSAMPROW rows[1] = {rgb.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(f);
}

// Blends src over what is here; x and y are in this canvas's units, since the move is set up
// before the scaling.
void Canvas::blit(Canvas& src, double x, double y, double scale) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, src.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::binarizeAlpha() {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24;
            // Alpha 128 and up becomes opaque; below that the pixel is wiped. The colour is made
            // straight first, since storing the premultiplied value as opaque would darken the
            // edge.
            if (a >= 128) {
                unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                if (a < 255) {
                    r = std::min(255u, (r * 255 + a / 2) / a);
                    g = std::min(255u, (g * 255 + a / 2) / a);
                    b = std::min(255u, (b * 255 + a / 2) / a);
                }
                row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
            } else {
                row[x] = 0;
            }
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::overlayOrnament(Canvas& ornament) {
    cairo_surface_flush(surface_);
    cairo_surface_flush(ornament.surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const unsigned char* deco = cairo_image_surface_get_data(ornament.surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    int decoStride = cairo_image_surface_get_stride(ornament.surface_);
    int w = std::min(width_, ornament.width_), h = std::min(height_, ornament.height_);
    constexpr unsigned kShown = 254;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const uint32_t* src = reinterpret_cast<const uint32_t*>(deco + y * decoStride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = src[x];
            if ((p >> 24) != 255) {
                continue;
            }
            // Pixels left by an earlier ornament over air hold alpha 254, so they still count as
            // air here and stay below opaque.
            if ((row[x] >> 24) == 255) {
                row[x] = p;
                continue;
            }
            // Premultiplied: the colour channels scale with the alpha.
            unsigned r = ((p >> 16) & 255) * kShown / 255, g = ((p >> 8) & 255) * kShown / 255,
                     b = (p & 255) * kShown / 255;
            row[x] = (kShown << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

Canvas Canvas::flippedX() const {
    Canvas out(width_, height_);
    cairo_t* c = out.cr();
    cairo_save(c);
    // Column x lands at width - 1 - x: the mirroring sends the picture to negative x, and the
    // move, which cairo applies after it, brings it back into view.
    cairo_translate(c, width_, 0);
    cairo_scale(c, -1, 1);
    cairo_set_source_surface(c, surface_, 0, 0);
    cairo_paint(c);
    cairo_restore(c);
    return out;
}

}  // namespace assetgen
