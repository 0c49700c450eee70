// Finds an installed face for a family name, a size and a weight, through fontconfig, and
// keeps each face it loaded for later requests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "gdi/FontFace.h"

namespace platform {

// The classic weights: 400 normal, 700 bold.
constexpr int kFontWeightNormal = 400;
constexpr int kFontWeightBold = 700;

// Points to pixels at 96 dots per inch, rounded to nearest: 8 points make an 11-pixel em.
int PointsToPixels(int points);

class FontResolver {
public:
    // The resolver that the whole task shares.
    static FontResolver& Shared();

    // A face for family at pixelSize pixels to the em. A family that is not installed falls
    // back to the metric-compatible face the system names for it, then to Liberation Sans,
    // then to any sans face; with no font at all the result is FontFace::Missing(). Never null.
    // bold says how a weight of kFontWeightBold or more is met.
    std::shared_ptr<FontFace> Resolve(const std::string& family, int pixelSize, int weight = kFontWeightNormal,
                                      BoldBy bold = BoldBy::OwnFace);
    std::shared_ptr<FontFace> ResolvePoints(const std::string& family, int points, int weight = kFontWeightNormal,
                                            BoldBy bold = BoldBy::OwnFace) {
        return Resolve(family, PointsToPixels(points), weight, bold);
    }

private:
    std::shared_ptr<FontFace> Load(const std::string& family, int pixelSize, int weight, Emboldening embolden);

    std::map<std::tuple<std::string, int, int, BoldBy>, std::shared_ptr<FontFace>> cache_;
};

}  // namespace platform
