#include "gdi/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "kernel/Current.h"

namespace platform {

namespace {

// Families of the classic system that fontconfig's own metric aliases do not cover.
struct Alias {
    const char* family;
    const char* substitute;
};
constexpr Alias kAliases[] = {
    {"ms sans serif", "Liberation Sans"}, {"helv", "Liberation Sans"},      {"system", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},  {"ms serif", "Liberation Serif"}, {"tms rmn", "Liberation Serif"},
    {"courier", "Liberation Mono"},       {"fixedsys", "Liberation Mono"},
};

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Truncated rather than rounded: Liberation Sans runs wider than the bitmap faces the
// dialog templates were laid out for, and at 8 points 10 pixels to the em keeps the
// classic base units of 6 x 13 while every label fits its box.
int PointsToPixels(int points) {
    if (points <= 0) return 1;
    return points * 96 / 72;
}

FontResolver& FontResolver::Shared() { return Current<FontResolver>::Get(); }

std::shared_ptr<FontFace> FontResolver::Resolve(const std::string& family, int pixelSize, int weight, BoldBy bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    weight = std::clamp(weight, 1, 1000);
    if (weight < kFontWeightBold) bold = BoldBy::OwnFace;
    const auto key = std::make_tuple(Lowercase(family), pixelSize, weight, bold);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    std::shared_ptr<FontFace> face = bold == BoldBy::Overstrike
                                         ? Load(family, pixelSize, kFontWeightNormal, Emboldening::Overstrike)
                                         : Load(family, pixelSize, weight, Emboldening::None);
    if (!face) face = FontFace::Missing();
    cache_[key] = face;
    return face;
}

// embolden applies to the face found; fontconfig's own synthetic bold, for a family without
// a bold file, replaces it.
std::shared_ptr<FontFace> FontResolver::Load(const std::string& family, int pixelSize, int weight,
                                             Emboldening embolden) {
    if (!FcInit()) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;

    // The family list is tried in order: the name asked for, our alias for it, and
    // Liberation Sans before whatever default sans face the system has.
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const std::string lower = Lowercase(family);
    for (const Alias& alias : kAliases)
        if (lower == alias.family)
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alias.substitute));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;

    std::shared_ptr<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0;
    FcBool synthetic = FcFalse;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &synthetic);
        face = FontFace::Load(reinterpret_cast<const char*>(file), index, pixelSize,
                              synthetic == FcTrue ? Emboldening::Outline : embolden);
    }
    FcPatternDestroy(match);
    return face;
}

}  // namespace platform
