#pragma once

// Two levels of checks, each naming what was expected.
//
// AX_CHECK is always on, in every build: for invariants whose failure would corrupt state if the
// program went on (a second release of an object, a node under two parents, an index past the
// end of a list). It is cheap: one test of a condition that holds.
//
// AX_DEBUG_CHECK is compiled out under NDEBUG: for checks that cost real time (walking a list,
// verifying a whole structure) and that debug and CI builds afford.
//
// A failed check logs the expectation with the file and line, then aborts, so the fault is seen
// where it happened rather than far away.
namespace ax {
[[noreturn]] void checkFailed(const char* condition, const char* expected, const char* file,
                              int line);
}  // namespace ax

#define AX_CHECK(condition, expected)                                    \
    do {                                                                 \
        if (!(condition)) [[unlikely]] {                                 \
            ::ax::checkFailed(#condition, expected, __FILE__, __LINE__); \
        }                                                                \
    } while (false)

#ifdef NDEBUG
#define AX_DEBUG_CHECK(condition, expected) \
    do {                                    \
    } while (false)
#else
#define AX_DEBUG_CHECK(condition, expected) AX_CHECK(condition, expected)
#endif
