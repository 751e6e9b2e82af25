/*
 * Hands each path to the first printer that accepts it and merges the results into one exit
 * status, so a bad file does not stop the rest.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "Printers.h"
#include "platform/FileUtils.h"

// arcshot-inspect FILE...: loads each resource as the game would and prints what it found, or
// why it could not be loaded.
int main(int argc, char** argv) {
    // --help counts only as the first argument; later it is taken as a path.
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: arcshot-inspect FILE...\n  kinds:";
        for (const auto& p : arcshot_inspect::printers()) {
            std::cerr << " " << p.kind;
        }
        std::cerr << "\n";
        return argc < 2 ? 64 : 0;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        if (!ax::FileUtils::getInstance()->isFileExist(path)) {
            std::cout << "error: " << path << ": file not found\n";
            status = 1;
            continue;
        }
        bool known = false;
        for (const auto& p : arcshot_inspect::printers()) {
            if (p.accepts(path)) {
                known = true;
                // OR keeps an earlier failure: 1 | 0 stays 1 when a later file loads.
                status |= p.print(path, std::cout);
                // A path that two kinds accept is printed once, by the earlier entry.
                break;
            }
        }
        if (!known) {
            std::cout << "error: " << path << ": not a kind of resource this tool reads\n";
            status = 1;
        }
    }
    return status;
}
