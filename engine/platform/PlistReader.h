#pragma once

#include <cstddef>
#include <string>

#include "base/Value.h"

namespace ax {

// Reads XML property lists: dict, array, string, integer, real, true, false, data (base64, kept
// as bytes) and date (kept as its text). Any structural fault fails the whole document, so a
// caller never works from half a file.
class PlistReader {
public:
    // On success out holds the top-level value (usually a MAP or a VECTOR). On failure out is
    // null and error says what was wrong and, where known, on which line.
    static bool parse(const char* data, size_t size, Value& out, std::string& error);
};

}  // namespace ax
