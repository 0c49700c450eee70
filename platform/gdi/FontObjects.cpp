#include "gdi/FontObjects.h"

#include "gdi/FontResolver.h"
#include "gdi/GdiObjects.h"

namespace platform {

HFONT CreateFontObject(const std::string& face, int pointSize, int weight, BoldBy bold) {
    HFONT handle = 0;
    if (GdiObject* o = GdiObjects::Get().Create(GdiObject::Font, handle, face)) {
        o->height = static_cast<int16_t>(PointsToPixels(pointSize < 1 ? 1 : (pointSize > 500 ? 500 : pointSize)));
        o->weight = static_cast<int16_t>(weight < 1 ? kFontWeightNormal : (weight > 1000 ? 1000 : weight));
        o->boldBy = bold;
    }
    return handle;
}

const FontFace& FaceOfFont(HFONT font) {
    GdiObjects& objects = GdiObjects::Get();
    GdiObject* o = objects.Find(font);
    if (!o || o->kind != GdiObject::Font) o = objects.Find(font = objects.Stock(SYSTEM_FONT));
    if (!o) return *FontFace::Missing();
    // A stock font names its face with a fallback after a comma; the resolver has its own
    // fallbacks, so the first name is enough.
    const std::string& name = objects.Face(font);
    std::string family = name.substr(0, name.find(','));
    // The resolver keeps every face it loaded, so the reference outlives this call.
    FontResolver& resolver = FontResolver::Shared();
    if (!o->stock) return *resolver.Resolve(family, o->height, o->weight, o->boldBy);
    // A stock font's height is the classic cell height (the system font's 16 pixels, the
    // variable font's 13): the largest face whose line fits in it.
    for (int em = o->height; em > 1; --em) {
        const FontFace& face = *resolver.Resolve(family, em, o->weight);
        if (face.Metrics().height <= o->height) return face;
    }
    return *resolver.Resolve(family, 1, o->weight);
}

}  // namespace platform
