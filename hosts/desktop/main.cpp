/*
 * Parses the command line and runs the host; a failed parse without a message prints the usage to
 * stdout and returns 0, otherwise 64.
 */
#include <cstdio>

#include "DesktopHost.h"
#include "HostOptions.h"

int main(int argc, char** argv) {
    arcshot_host::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        if (!error.empty()) {
            std::fprintf(stderr, "arcshot: %s\n", error.c_str());
        }
        std::fputs(arcshot_host::HostOptions::usage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 64;
    }
    return arcshot_host::DesktopHost(options).run();
}
