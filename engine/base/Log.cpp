/*
 * Formats a message into one line and sends it to stderr, or to the system log on Android.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace ax {

namespace {

void writeLine(const char* tag, const char* format, va_list args) {
    char line[2048];
    // Longer messages are cut at 2047 characters plus the terminator.
    vsnprintf(line, sizeof line, format, args);
#ifdef __ANDROID__
    // Passed as an argument, since a percent sign in the finished text would otherwise be read as
    // a format.
    __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", line);
#else
    fprintf(stderr, "[%s] %s\n", tag, line);
#endif
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("arcshot", format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

}  // namespace ax
