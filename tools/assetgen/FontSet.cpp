/*
 * Asks fontconfig for a family and returns the file, face index and name it settles on, throwing
 * unless that name equals the request exactly.
 */
#include "FontSet.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace assetgen {

FontSet FontSet::resolve(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // Yields the closest installed font, not necessarily the one asked for, hence the name check
    // at the end. With no match the family stays empty and fails that check.
    FcPattern* match = FcFontMatch(config, pat, &result);
    FontSet fs;
    FcChar8* file = nullptr;
    FcChar8* got = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // Copied into strings now, because both pointers belong to the match pattern destroyed
        // below.
        fs.file_ = reinterpret_cast<const char*>(file);
        fs.family_ = reinterpret_cast<const char*>(got);
        fs.index_ = index;
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    // A silent fallback to another family would change every caption; refuse instead.
    if (fs.family_ != family) {
        throw std::runtime_error("font family '" + family + "' is not installed (got '" +
                                 fs.family_ + "')");
    }
    return fs;
}

}  // namespace assetgen
