#pragma once

#include <string>
#include <string_view>

namespace accountd {

// Strict UTF-8 (the well-formed sequences of the Unicode standard): no overlong forms, no
// surrogates (U+D800..U+DFFF), nothing above U+10FFFF, no cut-off sequences.
bool isValidUtf8(std::string_view text);

// Whether well-formed `text` holds a format character (Unicode category Cf: zero-width spaces and
// joiners, direction marks and overrides, the byte order mark, tags...), which shows as nothing and
// makes two names that look alike different.
bool hasFormatCharacter(std::string_view text);
// Whether well-formed `text` starts or ends with white space (U+0020, U+00A0, U+3000...).
bool hasOuterSpace(std::string_view text);

// `text` with every byte that does not start a well-formed sequence replaced by U+FFFD, so text
// kept from before it was checked still reaches a strict client as something it can decode.
std::string withInvalidUtf8Replaced(std::string_view text);

}  // namespace accountd
