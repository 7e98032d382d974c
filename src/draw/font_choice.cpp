#include "draw/font_choice.h"

#include <fontconfig/fontconfig.h>

namespace draw {

namespace {

constexpr const char* kNoFont = "no font to draw with: fontconfig offers none";

std::string notFound(const std::string& name, const std::string& instead) {
    return "font '" + name + "' not found; using " + instead;
}

}  // namespace

FontMatch matchAmong(const std::vector<std::string>& families, const std::string& name) {
    FontMatch result;
    for (const std::string& family : families) {
        // fontconfig's own comparison, which folds case beyond ASCII as its matching does.
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                               reinterpret_cast<const FcChar8*>(name.c_str())) == 0) {
            // Returns the family as the list spells it, not as the caller typed it.
            return {family, true};
        }
    }
    if (!families.empty()) result.family = families.front();
    return result;
}

FontMatch matchFontconfigFamily(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    // The family is set as a value, not parsed as a fontconfig name, so a
    // name with '-' or ':' in it is taken literally.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &status);
    FcPatternDestroy(pattern);
    if (found == nullptr) return {};
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    // One font can carry several family names, so all are collected and a request by any of them
    // counts as exact. The strings belong to found and are copied before it is destroyed.
    for (int index = 0; FcPatternGetString(found, FC_FAMILY, index, &family) == FcResultMatch; ++index) {
        families.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcPatternDestroy(found);
    return matchAmong(families, name);
}

FontChoice chooseFont(const std::string& requested, const std::string& fallback, const FontLookup& lookup) {
    const FontMatch asked = lookup(requested);
    if (asked.exact) return {asked.family, ""};
    FontMatch usual;
    if (requested != fallback) {
        usual = lookup(fallback);
        if (usual.exact) return {usual.family, notFound(requested, fallback)};
    }
    // Only a family the lookup offers is ever named as the one used.
    const std::string instead = asked.family.empty() ? usual.family : asked.family;
    if (instead.empty()) return {"", kNoFont};
    return {instead, notFound(requested, instead)};
}

FontChoice chooseFont(const std::string& requested, const std::string& fallback) {
    return chooseFont(requested, fallback, matchFontconfigFamily);
}

}  // namespace draw
