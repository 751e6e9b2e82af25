// Bitmap fonts come with resource packs; whatever the bytes, the parser must answer a font or an
// error without crashing, hanging or allocating without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Owned here rather than autoreleased: no frame loop drains a pool in the fuzzer. No path, so
    // page files are not looked up and only the parser is exercised.
    auto* config = new ax::BMFontConfiguration();
    size_t n = 0;
    if (config->init(text, "", error)) {
        for (const auto& [id, glyph] : config->getGlyphs()) {
            n += size_t(glyph.page) + size_t(config->getKerning(id, 'A') != 0);
        }
    } else if (error.empty()) {
        __builtin_trap();  // a refusal must say why
    }
    config->release();
    return n == size_t(-1) ? 1 : 0;
}
