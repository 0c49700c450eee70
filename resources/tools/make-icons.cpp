// Draws the saver's two icons, 32x32 pixels in the 16 standard VGA colours, and writes
// them as .ico files:
//   spheres.ico    three shaded spheres (a large magenta one, a small cyan one and a green
//                  one) on a speckled dark blue ground: the saver's own icon;
//   mouse-pen.ico  a computer mouse with a pen beside it on a transparent ground;
//   ruvadidav.png  the saver's icon as a 32x32 PNG, for the desktop's icon theme.
// Usage: make-icons OUTPUT_FOLDER [--png]. With --png it also writes each icon eight times
// enlarged as a PNG file, transparency shown as a grey check, to look at them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr int kTransparent = -1;

enum Colour {
    Black,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    LightGrey,
    DarkGrey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
};

constexpr uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

using Picture = std::vector<std::vector<int>>;

Picture Blank(int fill) { return Picture(kSize, std::vector<int>(kSize, fill)); }

// --- The spheres -------------------------------------------------------------------------

// A sphere lit from the upper left, in three tones of its colour: the dark rim, the bright
// body and a white highlight, with a 2x2 dither where two tones meet.
void Sphere(Picture& p, double cx, double cy, double r, int dark, int bright) {
    const double hx = cx - r * 0.35, hy = cy - r * 0.35;  // the highlight's centre
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double px = x + 0.5, py = y + 0.5;
            if (std::hypot(px - cx, py - cy) > r) continue;
            double light = std::hypot(px - hx, py - hy) / (r * 1.35);
            double dither = ((x + y) % 2 == 0 ? 0.04 : -0.04);
            light += dither;
            p[y][x] = light < 0.18 ? White : (light < 0.62 ? bright : dark);
        }
    }
}

Picture Spheres() {
    Picture p = Blank(DarkBlue);
    // The speckled ground: a fixed pseudo-random scatter of blue and black pixels and a
    // few white ones, so that the icon is the same at every build.
    uint32_t seed = 12345;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            seed = seed * 1103515245u + 12345u;
            unsigned roll = (seed >> 16) % 100;
            if (roll < 12)
                p[y][x] = Blue;
            else if (roll < 18)
                p[y][x] = Black;
            else if (roll < 19)
                p[y][x] = White;
        }
    }
    Sphere(p, 24.5, 23.5, 7.0, DarkGreen, Green);
    Sphere(p, 12.5, 17.5, 11.5, DarkMagenta, Magenta);
    Sphere(p, 24.5, 7.5, 4.5, DarkCyan, Cyan);
    return p;
}

// --- The mouse and the pen ---------------------------------------------------------------

bool InRoundedRect(double x, double y, double left, double top, double right, double bottom, double radius) {
    if (x < left || x > right || y < top || y > bottom) return false;
    double nx = std::min(std::max(x, left + radius), right - radius);
    double ny = std::min(std::max(y, top + radius), bottom - radius);
    return std::hypot(x - nx, y - ny) <= radius;
}

// Distance from a point to the segment a-b, and where along it (0 to 1) the point lies.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by, double& t) {
    double dx = bx - ax, dy = by - ay;
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::min(1.0, std::max(0.0, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Gives every pixel of the shape that touches the ground a black edge.
void Outline(Picture& p, const Picture& shape) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (shape[y][x] == kTransparent) continue;
            bool edge = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1 || shape[y - 1][x] == kTransparent ||
                        shape[y + 1][x] == kTransparent || shape[y][x - 1] == kTransparent ||
                        shape[y][x + 1] == kTransparent;
            if (edge) p[y][x] = Black;
        }
}

void Mouse(Picture& p) {
    Picture body = Blank(kTransparent);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (InRoundedRect(x + 0.5, y + 0.5, 2.0, 9.0, 19.0, 31.0, 6.5)) {
                // Grey, lit from the left: a white stripe and a dark grey side.
                body[y][x] = x <= 4 ? White : (x >= 16 ? DarkGrey : LightGrey);
            }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (body[y][x] != kTransparent) p[y][x] = body[y][x];
    Outline(p, body);
    // The two buttons: a line across and one between them.
    for (int x = 3; x < 18; ++x) p[17][x] = Black;
    for (int y = 10; y < 17; ++y) p[y][10] = Black;
    // The cable, leaving the top and curling up to the corner.
    const int cable[][2] = {{10, 8}, {10, 7}, {10, 6}, {11, 5}, {12, 4}, {13, 4}, {14, 3},
                            {15, 2}, {16, 2}, {17, 2}, {18, 3}, {19, 3}, {20, 2}, {21, 1}};
    for (const auto& c : cable) p[c[1]][c[0]] = Black;
}

void Pen(Picture& p) {
    const double ax = 28.0, ay = 2.5, bx = 23.0, by = 29.5;  // from the cap to the point
    Picture pen = Blank(kTransparent);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double t;
            double d = SegmentDistance(x + 0.5, y + 0.5, ax, ay, bx, by, t);
            // The barrel is 2.2 pixels wide each side; the last fifth narrows to the point.
            double halfWidth = t < 0.8 ? 2.2 : 2.2 * (1.0 - t) / 0.2 + 0.3;
            if (d > halfWidth) continue;
            if (t < 0.1)
                pen[y][x] = DarkGrey;  // the cap's end
            else if (t < 0.8)
                pen[y][x] = d < 0.8 ? Red : DarkRed;  // the barrel, with a shine
            else if (t < 0.86)
                pen[y][x] = LightGrey;  // the grip ring
            else
                pen[y][x] = DarkYellow;  // the nib
        }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (pen[y][x] != kTransparent) p[y][x] = pen[y][x];
    Outline(p, pen);
    // The clip, along the cap's side.
    for (int y = 5; y < 12; ++y) p[y][29 - (y - 5) / 5] = LightGrey;
}

Picture MouseAndPen() {
    Picture p = Blank(kTransparent);
    Mouse(p);
    Pen(p);
    return p;
}

// --- Writing -----------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One 4-bit image with its mask, as an icon file of one entry.
std::vector<uint8_t> IconFile(const Picture& p) {
    const unsigned colourBytes = kSize * kSize / 2, maskBytes = kSize * 4;
    const unsigned imageBytes = 40 + 16 * 4 + colourBytes + maskBytes;
    std::vector<uint8_t> out;
    Put16(out, 0), Put16(out, 1), Put16(out, 1);  // reserved, icon, one image
    out.insert(out.end(), {kSize, kSize, 16, 0});
    Put16(out, 1), Put16(out, 4), Put32(out, imageBytes), Put32(out, 22);
    Put32(out, 40), Put32(out, kSize), Put32(out, kSize * 2);  // the height counts the mask
    Put16(out, 1), Put16(out, 4), Put32(out, 0), Put32(out, colourBytes + maskBytes);
    Put32(out, 0), Put32(out, 0), Put32(out, 16), Put32(out, 0);
    for (uint32_t c : kPalette) out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    for (int y = kSize - 1; y >= 0; --y)  // bottom row first
        for (int x = 0; x < kSize; x += 2) {
            int hi = p[y][x] == kTransparent ? 0 : p[y][x], lo = p[y][x + 1] == kTransparent ? 0 : p[y][x + 1];
            out.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; x += 8) {
            uint8_t bits = 0;
            for (int i = 0; i < 8; ++i)
                if (p[y][x + i] == kTransparent) bits |= 0x80 >> i;
            out.push_back(bits);
        }
    return out;
}

uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFF) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return crc;
}

// An uncompressed PNG (stored deflate blocks): enough to look at a picture.
std::vector<uint8_t> PngFile(const Picture& p, int scale) {
    const int side = kSize * scale;
    std::vector<uint8_t> raw;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);
        for (int x = 0; x < side; ++x) {
            int c = p[y / scale][x / scale];
            uint32_t rgb = c == kTransparent ? (((x / 4 + y / 4) % 2) ? 0xD8D8D8 : 0xA8A8A8) : kPalette[c];
            raw.insert(raw.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    for (size_t at = 0; at < raw.size(); at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size());
        Put16(z, static_cast<unsigned>(n)), Put16(z, static_cast<unsigned>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    for (int s = 24; s >= 0; s -= 8) z.push_back(uint8_t(((b << 16) | a) >> s));
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(data.size() >> s));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        uint32_t crc = ~Crc(body.data(), body.size());
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(crc >> s));
    };
    std::vector<uint8_t> header;
    for (int v : {side, side})
        for (int s = 24; s >= 0; s -= 8) header.push_back(uint8_t(v >> s));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk("IHDR", header);
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-icons OUTPUT_FOLDER [--png]\n");
        return 2;
    }
    std::string dir = argv[1];
    bool png = argc > 2 && std::string(argv[2]) == "--png";
    struct {
        const char* name;
        Picture picture;
    } icons[] = {{"spheres", Spheres()}, {"mouse-pen", MouseAndPen()}};
    for (const auto& icon : icons) {
        if (!Write(dir + "/" + icon.name + ".ico", IconFile(icon.picture))) return 1;
        if (png && !Write(dir + "/" + icon.name + ".png", PngFile(icon.picture, 8))) return 1;
    }
    return Write(dir + "/ruvadidav.png", PngFile(icons[0].picture, 1)) ? 0 : 1;
}
