#pragma once

namespace ax {

// The system log: one tagged line on stderr (desktop) or in the Android log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same under a tag of the caller's choosing.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace ax
