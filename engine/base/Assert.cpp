/*
 * Logs the failed check before calling abort(), which ends the process without returning to the
 * caller.
 */
#include "base/Assert.h"

#include <cstdlib>

#include "base/Log.h"

namespace ax {

void checkFailed(const char* condition, const char* expected, const char* file, int line) {
    logTagged("check", "%s:%d: expected %s (failed: %s)", file, line, expected, condition);
    std::abort();
}

}  // namespace ax
