/*
 * Recognises bitmap fonts by their file ending and prints what the loaded configuration holds: the
 * metrics, the page files, then one line per glyph in order of character id. A font that does not
 * load gives one error line and the return value 1.
 */
#include <algorithm>
#include <ostream>
#include <vector>

#include "Printers.h"
#include "scene/BMFontConfiguration.h"

namespace arcshot_inspect {

bool isBMFont(const std::string& path) {
    // The length test keeps size() - 4 from wrapping around and refuses a bare ".fnt". The
    // comparison is case-sensitive: "a.fnt" passes, "a.FNT" does not.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".fnt") == 0;
}

// Loads the font the way labels do (pages must exist) and lists what a label would draw from.
int printBMFont(const std::string& path, std::ostream& out) {
    ax::BMFontConfiguration* config = ax::BMFontConfiguration::getOrLoad(path);
    if (!config) {
        out << "error: " << ax::BMFontConfiguration::lastError() << "\n";
        return 1;
    }
    out << "bitmap font: face \"" << config->getFace() << "\", size " << config->getFontSize()
        << ", line height " << config->getLineHeight() << ", base " << config->getBase() << ", "
        << config->getGlyphCount() << " glyphs, " << config->getKerningCount() << " kernings\n";
    const auto& pages = config->getPageFiles();
    for (size_t i = 0; i < pages.size(); ++i) {
        out << "  page " << i << ": " << (pages[i].empty() ? "(none)" : pages[i]) << "\n";
    }
    std::vector<uint32_t> ids;
    for (const auto& [id, glyph] : config->getGlyphs()) {
        ids.push_back(id);
    }
    // Sorting makes the listing independent of the order in which the glyph container is walked.
    std::sort(ids.begin(), ids.end());
    for (uint32_t id : ids) {
        // Each id was taken from this same configuration, which is why the glyph is used without a
        // null test.
        const auto* g = config->getGlyph(id);
        out << "  char " << id << ": " << g->rect.origin.x << "," << g->rect.origin.y << " "
            << g->rect.size.width << "x" << g->rect.size.height << " offset " << g->xOffset << ","
            << g->yOffset << " advance " << g->xAdvance << " page " << g->page << "\n";
    }
    return 0;
}

}  // namespace arcshot_inspect
