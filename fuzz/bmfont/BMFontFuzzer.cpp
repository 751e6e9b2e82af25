// Bitmap fonts come with resource packs; whatever the bytes, the parser must answer a font or an
// error without crashing, hanging or allocating without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // No path: page files are not looked up, so only the parser is exercised.
    ax::BMFontConfiguration* config = ax::BMFontConfiguration::createWithString(text, "", error);
    if (!config) {
        return error.empty() ? 1 : 0;
    }
    size_t n = 0;
    for (const auto& [id, glyph] : config->getGlyphs()) {
        n += size_t(glyph.page) + size_t(config->getKerning(id, 'A') != 0);
    }
    config->retain();
    config->release();
    return n == size_t(-1) ? 1 : 0;
}
