#include "draw/font_choice.h"

#include <fontconfig/fontconfig.h>

namespace draw {

namespace {

// The family fontconfig gives for name, and whether it is name itself
// (fontconfig always offers something, so the answer must be compared).
struct Match {
    std::string family;
    bool exact = false;
};

Match match(const std::string& name) {
    Match result;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return result;
    // The family is set as a value, not parsed as a fontconfig name, so a
    // name with '-' or ':' in it is taken literally.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &status);
    FcPatternDestroy(pattern);
    if (found == nullptr) return result;
    FcChar8* family = nullptr;
    for (int index = 0; FcPatternGetString(found, FC_FAMILY, index, &family) == FcResultMatch; ++index) {
        if (index == 0) result.family = reinterpret_cast<const char*>(family);
        if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(name.c_str())) == 0) {
            result.family = reinterpret_cast<const char*>(family);
            result.exact = true;
            break;
        }
    }
    FcPatternDestroy(found);
    return result;
}

std::string notFound(const std::string& name, const std::string& instead) {
    return "font '" + name + "' not found; using " + instead;
}

}  // namespace

FontChoice chooseFont(const std::string& requested, const std::string& fallback) {
    const Match asked = match(requested);
    if (asked.exact) return {asked.family, ""};
    if (requested != fallback) {
        const Match usual = match(fallback);
        if (usual.exact) return {usual.family, notFound(requested, fallback)};
    }
    const std::string instead = asked.family.empty() ? fallback : asked.family;
    return {instead, notFound(requested, instead)};
}

}  // namespace draw
