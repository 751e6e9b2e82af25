// Property lists reach the engine from resource files and downloads; whatever the bytes, the
// reader must return (a map or nothing) without crashing, leaking or reading out of bounds.
#include <cstddef>
#include <cstdint>

#include "platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ax::ValueMap m = ax::FileUtils::getInstance()->getValueMapFromData(
        reinterpret_cast<const char*>(data), size);
    // Walk the result so that a malformed Value would be touched.
    size_t n = 0;
    for (const auto& [key, value] : m) {
        n += key.size() + value.asString().size() + value.asValueVector().size();
    }
    return n == size_t(-1) ? 1 : 0;
}
