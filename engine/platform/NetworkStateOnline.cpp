// The browser's answer: what the page is told about its connection. The machine's interfaces
// are not the page's to see.
#include <emscripten.h>

#include "platform/NetworkState.h"

namespace ax {

namespace {

// clang-format off
EM_JS(int, arcshot_page_online, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});
// clang-format on

}  // namespace

bool NetworkState::isNetworkAvailable() {
    return arcshot_page_online() != 0;
}

}  // namespace ax
