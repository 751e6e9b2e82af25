#pragma once

#include <string>
#include <vector>

namespace assetgen {

class ResourceWriter;

// The typefaces the game draws its labels with, cut down from the build machine's font packages
// to the characters the game's texts use, and the table "fonts/faces.txt" that tells the engine
// which file answers for which family name and which faces fill in missing characters.
class ShippedFonts {
public:
    struct Face {
        std::string file;                   // below res/fonts/
        std::string source;                 // the packaged font it is cut from
        int sourceIndex = 0;                // face number inside a collection
        std::string copyright;              // the package's copyright file, shipped beside the face
        std::vector<std::string> families;  // names it answers for; empty: a fallback face
        bool allText = true;  // carries every text character, not only the Latin ranges
    };

    static const std::vector<Face>& faces();
    // Writes every face and the table; `characters` are the code points of the game's texts.
    static void write(ResourceWriter& out, const std::vector<unsigned>& characters);
};

}  // namespace assetgen
