#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ax {

// Standard base64 (RFC 4648 alphabet, '=' padding), as property lists and particle files embed
// binary data.
class Base64 {
public:
    // Decodes text, skipping whitespace (plist tools wrap lines). Returns false on any other
    // character outside the alphabet, misplaced padding or a dangling partial group; out is then
    // left empty.
    static bool decode(std::string_view text, std::vector<uint8_t>& out);
    static std::string encode(const uint8_t* data, size_t size);
};

}  // namespace ax
