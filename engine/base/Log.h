#pragma once

namespace ax {

// The system log: one tagged line on stderr (desktop) or in the Android log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ax
