#include "ShippedFonts.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ResourceWriter.h"

#ifndef ASSETGEN_FONT_SUBSETTER
#define ASSETGEN_FONT_SUBSETTER "pyftsubset"
#endif

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Ranges every face keeps whatever the texts hold, so that a typed nickname or a number format
// in Western text still finds its glyphs: Latin with its supplements, punctuation, currency and
// the arrows and shapes an interface uses.
constexpr unsigned LATIN_RANGES[][2] = {{0x20, 0x7e},     {0xa0, 0x24f},    {0x2000, 0x206f},
                                        {0x20a0, 0x20cf}, {0x2190, 0x21ff}, {0x25a0, 0x25ff}};
constexpr const char* DEJAVU_COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright";

// East Asian punctuation and full-width forms, kept in the face that carries Chinese text.
constexpr unsigned CJK_RANGES[][2] = {{0x3000, 0x303f}, {0xff00, 0xffef}};

void run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    if (pid == 0) {
        execvp(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argv[0] + " failed for " + argv[1]);
    }
}

std::string unicodeList(const std::vector<unsigned>& characters, bool allText) {
    std::string list;
    auto add = [&](unsigned from, unsigned to) {
        char buf[32];
        std::snprintf(buf, sizeof buf, from == to ? "U+%04X\n" : "U+%04X-%04X\n", from, to);
        list += buf;
    };
    for (const auto& r : LATIN_RANGES) {
        add(r[0], r[1]);
    }
    if (allText) {
        for (const auto& r : CJK_RANGES) {
            add(r[0], r[1]);
        }
        for (unsigned c : characters) {
            add(c, c);
        }
    }
    return list;
}

}  // namespace

const std::vector<ShippedFonts::Face>& ShippedFonts::faces() {
    // The Latin face answers for every family the game names; its metrics are what every layout
    // was measured with. The CJK face comes from the same package the pictures' captions use.
    static const std::vector<Face> table = {
        {"DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         0,
         DEJAVU_COPYRIGHT,
         {"Arial", "DejaVu Sans"},
         true},
        {"DejaVuSansMono.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
         0,
         DEJAVU_COPYRIGHT,
         {"DejaVu Sans Mono"},
         false},
        {"WenQuanYiMicroHei.ttf",
         "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
         0,
         "/usr/share/doc/fonts-wqy-microhei/copyright",
         {},
         true},
    };
    return table;
}

void ShippedFonts::write(ResourceWriter& out, const std::vector<unsigned>& characters) {
    fs::path dir = fs::path(out.root()) / "fonts";
    fs::create_directories(dir);
    std::string table =
        "# family<TAB>file: the face a label of that family draws with; '*' marks the faces\n"
        "# tried in order for characters the family's face lacks. The first family is the\n"
        "# default for names not listed.\n";
    for (const Face& face : faces()) {
        if (!fs::exists(face.source)) {
            throw std::runtime_error("font " + face.source +
                                     " is missing (scripts/debian-packages-assetgen.txt)");
        }
        fs::path list = dir / (face.file + ".unicodes");
        std::ofstream(list) << unicodeList(characters, face.allText);
        // Hinting and the legacy kerning table stay: the engine's rasteriser uses both, and a
        // cut face must draw exactly as the packaged one.
        run({ASSETGEN_FONT_SUBSETTER, face.source,
             "--font-number=" + std::to_string(face.sourceIndex),
             "--unicodes-file=" + list.string(), "--output-file=" + (dir / face.file).string(),
             "--legacy-kern", "--notdef-outline", "--name-IDs=*", "--name-languages=*"});
        fs::remove(list);
        fs::copy_file(face.copyright, dir / (face.file + ".copyright"),
                      fs::copy_options::overwrite_existing);
        for (const std::string& family : face.families) {
            table += family + "\t" + face.file + "\n";
        }
        if (face.families.empty()) {
            table += "*\t" + face.file + "\n";
        }
    }
    out.text("fonts/faces.txt", table);
}

}  // namespace assetgen
