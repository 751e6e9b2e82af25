/*
 * Reads three settings from the page and hands them to the web host, whose start waits for
 * storage; main then returns, and the browser's callbacks carry the program on.
 */
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "WebHost.h"

namespace {

// clang-format off
// The page's settings (index.html sets Module.arcshotSettings from its address).
EM_JS(char*, arcshot_page_setting, (const char* name), {
    const settings = Module.arcshotSettings || {};
    const value = settings[UTF8ToString(name)];
    if (value === undefined || value === null) {
        return 0;
    }
    const text = String(value), size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::string setting(const char* name) {
    // The script allocates the text with _malloc, so it is freed here once copied; a missing
    // setting arrives as null and becomes an empty string.
    char* value = arcshot_page_setting(name);
    std::string out = value ? value : "";
    std::free(value);
    return out;
}

}  // namespace

int main() {
    arcshot_host::WebHost::Settings settings;
    settings.server = setting("server");
    settings.screen = setting("screen");
    settings.mute = setting("mute") == "1";
    arcshot_host::WebHost::instance().start(settings);
    return 0;
}
