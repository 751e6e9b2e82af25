// assetgen: writes the game's whole resource folder, deterministically.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Canvas.h"
#include "ContactSheet.h"
#include "FontSet.h"
#include "Generator.h"
#include "ResourceWriter.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--stamp FILE] [--contact-sheet FILE.png] "
                 "[--jobs N]\n");
}

}  // namespace

// Exit codes: 0 when everything was written, 1 when generation threw, 2 for bad arguments.
int main(int argc, char** argv) {
    std::string outDir, stamp, contact;
    // hardware_concurrency() may return 0 when the count is unknown; the floor of 2 covers that
    // too.
    unsigned jobs = std::max(2u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the value after the current option. It advances the loop's own i, so the value is
        // not read again as an option.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") {
            outDir = next();
        } else if (a == "--stamp") {
            stamp = next();
        } else if (a == "--contact-sheet") {
            contact = next();
        } else if (a == "--jobs") {
            // atoi gives 0 for text that is no number, so "abc" and "-3" both become 1. The clamp
            // must come before the cast, or -3 would turn into a huge unsigned count.
            jobs = static_cast<unsigned>(std::max(1, std::atoi(next().c_str())));
        } else {
            usage();
            return 2;
        }
    }
    // A contact sheet alone needs no --out: the resources then go to a folder under the system's
    // temporary directory.
    if (outDir.empty()) {
        if (contact.empty()) {
            usage();
            return 2;
        }
        outDir = (std::filesystem::temp_directory_path() / "assetgen-contact").string();
    }
    // Wall time is only reported, never written into a file.
    auto started = std::chrono::steady_clock::now();
    try {
        assetgen::FontSet font = assetgen::FontSet::resolve(assetgen::Canvas::fontFamily);
        std::printf("assetgen: font '%s' from %s (face %d)\n", font.family().c_str(),
                    font.file().c_str(), font.index());
        assetgen::ResourceWriter out(outDir, !contact.empty());
        assetgen::Generator gen(out, font);
        gen.run(jobs);
        if (!contact.empty()) {
            // The previews are read only after run() has returned.
            assetgen::ContactSheet::write(out.previews(), contact);
            std::printf("assetgen: contact sheet %s\n", contact.c_str());
        }
        double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("assetgen: %zu files in %s (%.1f s)\n", out.filesWritten(), outDir.c_str(),
                    secs);
        // Written last, so a run that throws leaves no new stamp behind.
        if (!stamp.empty()) {
            std::ofstream(stamp) << "ok\n";
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
