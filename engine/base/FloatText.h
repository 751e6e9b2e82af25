#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace ax {

// std::from_chars / std::to_chars for floating-point values, with the same contract (no leading
// blank or '+', '.' as the decimal point whatever the locale, shortest text that reads back to
// the same value). Standard libraries that lack the floating-point overloads (the browser
// build's) get an equivalent over strtod and printf.
template <typename T>
std::from_chars_result floatFromChars(const char* first, const char* last, T& out) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, out);
#else
    std::string text(first, last);
    const char c = text.empty() ? '\0' : text[0];
    const bool plausible = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'i' || c == 'I' ||
                           c == 'n' || c == 'N';
    // Hexadecimal floats are not decimal text.
    const size_t digits = c == '-' ? 1 : 0;
    if (!plausible || text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0) {
        return {first, std::errc::invalid_argument};
    }
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, std::errc::result_out_of_range};
    }
    out = T(v);
    return {stop, std::errc()};
#endif
}

template <typename T>
std::string floatToText(T v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    // The fewest significant digits that read back exactly.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, double(v));
        if (T(std::strtod(buf, nullptr)) == v) {
            break;
        }
    }
    return buf;
#endif
}

}  // namespace ax
