/*
 * Lays the previews out on a 16-column grid of labelled cells and saves the sheet as one PNG; each
 * cell gets its checkerboard, then the picture, then two lines of text.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace assetgen {

void ContactSheet::write(const std::vector<ResourceWriter::Preview>& previews,
                         const std::string& path) {
    const int cellW = 170, cellH = 190, cols = 16;
    // Rounds up, so 33 previews need (33 + 15) / 16 = 3 rows; an empty list still gets one row
    // below, as the image needs some height.
    int rows = static_cast<int>((previews.size() + cols - 1) / cols);
    Canvas sheet(cols * cellW, std::max(1, rows) * cellH);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    for (size_t i = 0; i < previews.size(); ++i) {
        int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        // A checkerboard behind each picture shows its transparent parts.
        for (int y = 0; y < 150; y += 10) {
            for (int x = 0; x < 150; x += 10) {
                double v = ((x + y) / 10) % 2 ? 0.82 : 0.97;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, cx + 10 + x, cy + 6 + y, 10, 10);
                cairo_fill(cr);
            }
        }
        Canvas& t = *previews[i].thumb;
        // A 100 by 60 picture moves in by 25 and 45 to sit centred. Nothing is scaled or clipped
        // here, so one over 150 spills past the checkerboard.
        sheet.blit(t, cx + 10 + (150 - t.width()) / 2, cy + 6 + (150 - t.height()) / 2);
        std::string name = previews[i].name;
        auto slash = name.find_last_of('/');
        std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
        std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        sheet.text(leaf, cx + cellW / 2.0, cy + 165, 11, hex(0x202020), hex(0), 0, false);
        sheet.text(folder, cx + cellW / 2.0, cy + 180, 9, hex(0x707070), hex(0), 0, false);
    }
    sheet.savePng(path);
}

}  // namespace assetgen
