#pragma once

#include <string>
#include <vector>

namespace ax {

// The typefaces shipped with the resources, as listed in "fonts/faces.txt": one line per family
// name, `family<TAB>file`, and lines `*<TAB>file` for the faces that fill in characters a
// family's face lacks, in the order they are tried. Files are relative to the table's folder.
// Labels draw with these first, so that text looks and measures the same on every machine.
class FontFaces {
public:
    // Reads the table through the file search paths; an absent table gives an empty set.
    static FontFaces load();
    static FontFaces parse(const std::string& text, const std::string& folder);

    bool empty() const { return families_.empty() && fallbacks_.empty(); }
    // The full path of the face for `family`; the first listed family's face for a name the
    // table does not list; empty when nothing is shipped.
    std::string fileFor(const std::string& family) const;
    const std::vector<std::string>& fallbackFiles() const { return fallbacks_; }

private:
    std::vector<std::pair<std::string, std::string>> families_;
    std::vector<std::string> fallbacks_;
};

}  // namespace ax
