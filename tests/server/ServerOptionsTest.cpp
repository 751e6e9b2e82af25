#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerOptions.h"

using namespace accountd;

// Only an origin as a browser sends it may be allowed: never a wildcard, a path or a list.
TEST(ServerOptions, AllowOriginTakesOneOriginAndNothingElse) {
    struct Case {
        const char* value;
        bool ok;
    };
    for (Case c : {Case{"https://play.example", true}, Case{"http://127.0.0.1:8080", true},
                   Case{"https://[::1]:8443", true}, Case{"*", false}, Case{"https://", false},
                   Case{"https://a.example/game", false}, Case{"ftp://a.example", false},
                   Case{"https://a.example, https://b.example", false},
                   Case{"https://a.example\r\nSet-Cookie: x", false}}) {
        ServerOptions options;
        std::string error;
        EXPECT_EQ(options.apply("allow-origin", c.value, error), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(options.allowOrigin, c.value);
        } else {
            EXPECT_NE(error.find("allow-origin"), std::string::npos) << error;
        }
    }
}
