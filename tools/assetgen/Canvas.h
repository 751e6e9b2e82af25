#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r, g, b;
    Rgb lighter(double k) const { return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k}; }
    Rgb darker(double k) const { return {r * (1 - k), g * (1 - k), b * (1 - k)}; }
};

Rgb hex(unsigned v);

// A cairo ARGB image with the few drawing idioms every picture of the house style uses: flat fills
// with a light top-to-bottom gradient and a soft dark outline.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() { return cr_; }
    cairo_surface_t* surface() { return surface_; }

    void clear();
    void roundRect(double x, double y, double w, double h, double r);
    // Fills the current path with a vertical gradient around base and strokes a soft outline.
    void fillStyled(Rgb base, double top, double bottom, double outline = 3.0, double alpha = 1.0);
    void fillFlat(Rgb c, double alpha = 1.0);
    void strokeOutline(double width, Rgb c, double alpha = 1.0);
    void ellipse(double cx, double cy, double rx, double ry);
    void star(double cx, double cy, double outer, double inner, int points);
    void gloss(double x, double y, double w, double h, double r);
    // Text through pango in the CJK family; centred on (cx, cy); returns the ink width.
    double text(const std::string& utf8, double cx, double cy, double size, Rgb fill, Rgb outline,
                double outlineWidth, bool bold = true);
    double textWidth(const std::string& utf8, double size, bool bold = true);

    // Premultiplied ARGB to straight RGBA, row 0 at the top.
    std::vector<unsigned char> rgba() const;
    void savePng(const std::string& path) const;
    void saveJpeg(const std::string& path, int quality) const;
    // Copies another canvas into this one at (x, y), optionally scaled.
    void blit(Canvas& src, double x, double y, double scale = 1.0);

    // Ground pictures must be either fully opaque or fully clear: the game's collision treats any
    // alpha below 255 as air, so soft edges would leave a fringe that looks solid but is not.
    void binarizeAlpha();
    // Lays a binarized ornament picture over this binarized ground picture. Over ground it simply
    // paints; over air it stays one step below opaque, so it shows but is not ground.
    void overlayOrnament(Canvas& ornament);
    Canvas flippedX() const;

    static std::string fontFamily;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace assetgen
