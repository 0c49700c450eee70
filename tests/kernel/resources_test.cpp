// Reading compiled resource files: the directory, string tables, dialog templates, icons.
#include "kernel/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "kernel/Module.h"
#include "res_builder.h"
#include "task/Installed.h"
#include "winapi.h"

namespace {

using platform::DialogTemplate;
using platform::ResourceDirectory;
using platform::ResourceName;

// Type numbers of the Windows resource format.
constexpr unsigned kIcon = 3, kDialog = 5, kString = 6, kGroupIcon = 14;

// EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
// functions. Callers pass temporary bytes that are gone by the time they use the returned
// directory.
ResourceDirectory Load(const std::vector<uint8_t>& bytes) {
    ResourceDirectory dir;
    EXPECT_TRUE(dir.Load(bytes.data(), bytes.size()));
    return dir;
}

TEST(StringTables, BlockNumberAndIndexGiveTheId) {
    std::vector<std::u16string> block(16);
    block[8] = u"PWProtected";  // 62 * 16 + 8 = 1000
    block[15] = u"last";        // 1007
    std::vector<std::u16string> first(16);
    first[0] = u"zero";
    // Block 63 is added before block 1, so the lookup may not depend on the order in the file.
    // Block 63 covers the ids 992 to 1007; 1008 would need block 64, which is absent.
    ResourceDirectory dir =
        Load(ResFile().Add(kString, 63, StringBlock(block)).Add(kString, 1, StringBlock(first)).bytes());
    // Must stop the test on null, because the next line dereferences the result.
    ASSERT_NE(dir.String(1000), nullptr);
    EXPECT_EQ(*dir.String(1000), "PWProtected");
    EXPECT_EQ(*dir.String(1007), "last");
    EXPECT_EQ(*dir.String(0), "zero");
    EXPECT_EQ(dir.String(1001), nullptr) << "an empty slot is no string";
    EXPECT_EQ(dir.String(1008), nullptr);
}

TEST(StringTables, TextsBecomeWindowsAnsi) {
    // The first text has letters and signs that Windows-1252 keeps elsewhere than Unicode: U+20AC
    // becomes 80 and U+0160 becomes 8A. In the second, U+65E5 gives one question mark, and
    // U+1F600, stored as two UTF-16 units, gives one and not two.
    std::vector<std::u16string> block = {u"caf\u00E9 \u20AC\u2122 \u0160\u0178", u"\u65E5\U0001F600.!", u"a\nb"};
    ResourceDirectory dir = Load(ResFile().Add(kString, 1, StringBlock(block)).bytes());
    EXPECT_EQ(*dir.String(0), "caf\xE9 \x80\x99 \x8A\x9F");
    EXPECT_EQ(*dir.String(1), "??.!") << "characters beyond the code page, a surrogate pair as one";
    EXPECT_EQ(*dir.String(2), "a\nb");
}

class LoadStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::u16string> block(16);
        block[8] = u"PWProtected";
        res_ = ResFile().Add(kString, 63, StringBlock(block)).bytes();
        // The module is given a pointer to the bytes of res_. That member is declared before
        // module_ and therefore destroyed after it.
        ASSERT_TRUE(platform::LoadModule({res_.data(), res_.size(), "NAME TEST\n"}, *module_));
    }
    std::vector<uint8_t> res_;
    // The current module, as a running task has it, without the rest of a task.
    platform::Installed<platform::Module> module_;
};

TEST_F(LoadStringTest, CopiesAtMostTheBufferLessOneByte) {
    char buffer[22];
    // The filler shows whether the closing zero was really written; in a cleared buffer it would
    // seem to be there anyway.
    std::memset(buffer, 'x', sizeof buffer);
    // "PWProtected" has 11 characters, and the result leaves out the zero. Size 6 therefore copies
    // 5 characters and size 1 none, only the zero. A missing string still empties the buffer, but
    // with size 0 not even the first byte may be touched.
    EXPECT_EQ(LoadString(1, 1000, buffer, 22), 11);
    EXPECT_STREQ(buffer, "PWProtected");
    EXPECT_EQ(LoadString(1, 1000, buffer, 6), 5);
    EXPECT_STREQ(buffer, "PWPro");
    EXPECT_EQ(LoadString(1, 1000, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(1, 1001, buffer, 22), 0) << "missing";
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'x';
    EXPECT_EQ(LoadString(1, 1000, buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(LoadString(1, 1000, nullptr, 10), 0);
}

// A classic template with a font: a static text, an edit, a button with creation data,
// an icon by ordinal and a control of a registered class.
std::vector<uint8_t> ClassicDialog() {
    Bytes b;
    // Style, extended style, the number of items, then x, y, width and height. Bit 0x40 of the
    // style announces the font's size and face name after the caption.
    b.u32(0x80C80040 | 0x40).u32(0x1).u16(6).u16(10).u16(20).u16(230).u16(60);
    // The two zeros stand for no menu and the default window class.
    b.u16(0).u16(0).text(u"Ruvadidav").u16(8).text(u"MS Sans Serif");
    // Each item starts at a multiple of four bytes from the start of the template, whatever length
    // the texts before it have. In this layout the style comes before the extended style and the
    // id has 16 bits.
    auto item = [&](uint32_t style, int x, int y, int cx, int cy, unsigned id) {
        b.align4().u32(style).u32(0).u16(x).u16(y).u16(cx).u16(cy).u16(id);
    };
    item(0x50020000, 31, 3, 140, 25, 0xFFFF);
    b.ordinal(0x82).text(u"Password:").u16(0);
    item(0x50810020, 72, 32, 80, 14, 107);
    b.ordinal(0x81).text(u"").u16(0);
    item(0x50010001, 180, 8, 40, 14, 1);
    // The 3 counts the bytes of creation data that follow. Being odd, it leaves the next item
    // unaligned unless the reader both skips the data and rounds up again.
    b.ordinal(0x80).text(u"OK").u16(3).u8(1).u8(2).u8(3);
    item(0x50000003, -3, -4, 18, 20, 108);
    // The title is a number and not a text: the icon that this static control shows.
    b.ordinal(0x82).ordinal(100).u16(0);
    item(0x50000000, 1, 2, 3, 4, 200);
    b.text(u"cpArrow").text(u"").u16(0);
    item(0x50000000, 1, 2, 3, 4, 201);
    b.text(u"BUTTON").text(u"by name").u16(0);
    return b.data;
}

// Reads back the fields that ClassicDialog wrote, so the values in both must be changed together.
TEST(DialogTemplates, ReadsTheClassicLayout) {
    ResourceDirectory dir = Load(ResFile().Add(kDialog, 2001, ClassicDialog()).bytes());
    std::optional<DialogTemplate> d = dir.Dialog({2001, {}});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, 0x80C80040u);
    EXPECT_EQ(d->exStyle, 1u);
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->cy, 60);
    EXPECT_EQ(d->caption, "Ruvadidav");
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->faceName, "MS Sans Serif");
    EXPECT_EQ(d->menu, "");
    EXPECT_EQ(d->className, "");
    ASSERT_EQ(d->items.size(), 6u);
    // Class numbers come back as lower-case names: 0x80 is button, 0x81 edit and 0x82 static.
    // "BUTTON" written as a text gives the same name as the number, while "cpArrow", which is not
    // predefined, keeps its spelling.
    struct Expected {
        const char* cls;
        const char* text;
        uint16_t id;
        uint32_t style;
        int16_t x, y, cx, cy;
    } expected[] = {{"static", "Password:", 0xFFFF, 0x50020000, 31, 3, 140, 25},
                    {"edit", "", 107, 0x50810020, 72, 32, 80, 14},
                    {"button", "OK", 1, 0x50010001, 180, 8, 40, 14},
                    {"static", "", 108, 0x50000003, -3, -4, 18, 20},
                    {"cpArrow", "", 200, 0x50000000, 1, 2, 3, 4},
                    {"button", "by name", 201, 0x50000000, 1, 2, 3, 4}};  // a predefined class by name
    for (size_t i = 0; i < 6; ++i) {
        const auto& item = d->items[i];
        EXPECT_EQ(item.className, expected[i].cls) << i;
        EXPECT_EQ(item.text, expected[i].text) << i;
        EXPECT_EQ(item.id, expected[i].id) << i;
        EXPECT_EQ(item.style, expected[i].style) << i;
        EXPECT_EQ(item.x, expected[i].x) << i;
        EXPECT_EQ(item.y, expected[i].y) << i;
        EXPECT_EQ(item.cx, expected[i].cx) << i;
        EXPECT_EQ(item.cy, expected[i].cy) << i;
    }
    // A title given by number goes to textResource and leaves text empty; one given as text leaves
    // textResource without a value.
    EXPECT_EQ(d->items[3].textResource, std::optional<uint16_t>(100));
    EXPECT_FALSE(d->items[0].textResource);
}

TEST(DialogTemplates, ReadsTheExtendedLayout) {
    Bytes b;
    // 1 and 0xFFFF at the start mark the extended layout. A help id follows, and the extended
    // style now comes before the style, the reverse of the classic order.
    b.u16(1).u16(0xFFFF).u32(0).u32(0x8).u32(0x80C80040).u16(1).u16(1).u16(2).u16(3).u16(4);
    // The menu is given by number and reads back as "#7". Between point size and face name stand
    // the weight, the italic flag and the character set, which the classic layout lacks.
    b.ordinal(7).text(u"MyClass").text(u"Caption").u16(9).u16(400).u8(0).u8(1).text(u"Arial");
    // An item has the help id and both styles in the extended order too, and an id of 32 bits.
    b.align4().u32(0).u32(0x4).u32(0x50010000).u16(5).u16(6).u16(7).u16(8).u32(0x12345);
    b.ordinal(0x84).text(u"bar").u16(0);
    ResourceDirectory dir = Load(ResFile().Add(kDialog, u"SETUP", b.data).bytes());
    std::optional<DialogTemplate> d = dir.Dialog({0, "setup"});
    ASSERT_TRUE(d) << "names match without regard to case";
    EXPECT_EQ(d->style, 0x80C80040u);
    EXPECT_EQ(d->exStyle, 0x8u);
    EXPECT_EQ(d->menu, "#7");
    EXPECT_EQ(d->className, "MyClass");
    EXPECT_EQ(d->caption, "Caption");
    EXPECT_EQ(d->pointSize, 9);
    EXPECT_EQ(d->faceName, "Arial");
    ASSERT_EQ(d->items.size(), 1u);
    EXPECT_EQ(d->items[0].className, "scrollbar");
    EXPECT_EQ(d->items[0].exStyle, 0x4u);
    EXPECT_EQ(d->items[0].style, 0x50010000u);
    // 0x12345 & 0xFFFF = 0x2345.
    EXPECT_EQ(d->items[0].id, 0x2345) << "the 32-bit id keeps its low word";
    EXPECT_EQ(d->items[0].text, "bar");
}

// The file around the cut template is complete, so loading succeeds and the refusal has to come
// from Dialog. Even the last two bytes count: they are the creation data size of the sixth item,
// and a template with fewer items than its header states must not be returned in part.
TEST(DialogTemplates, ACutShortTemplateGivesNothingAtEveryLength) {
    std::vector<uint8_t> whole = ClassicDialog();
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
        ResourceDirectory dir = Load(ResFile().Add(kDialog, 1, cut).bytes());
        EXPECT_FALSE(dir.Dialog({1, {}})) << "cut at " << n;
    }
}

TEST(DialogTemplates, MissingOrOfAnotherTypeGivesNothing) {
    // The dialog's bytes are filed under the string type, so its number 2001 exists in the file
    // but not among the dialogs.
    ResourceDirectory dir = Load(ResFile().Add(kString, 2001, ClassicDialog()).bytes());
    EXPECT_FALSE(dir.Dialog({2001, {}}));
    EXPECT_FALSE(dir.Dialog({0, "2001"}));
}

// A cut exactly at the end of an entry looks like a shorter whole file and may load: after the 32
// bytes of the opening entry, or once the string block is complete. At other lengths loading
// fails, and String(0) must then be null even if the cut lies in the dialog and the strings before
// it had been read in full.
TEST(ResourceFiles, ACutShortFileIsRefusedAndLeavesTheDirectoryEmpty) {
    std::vector<std::u16string> block(16, u"text");
    std::vector<uint8_t> whole = ResFile().Add(kString, 1, StringBlock(block)).Add(kDialog, 1, ClassicDialog()).bytes();
    for (size_t n = 1; n < whole.size(); ++n) {
        ResourceDirectory dir;
        bool loaded = dir.Load(whole.data(), n);
        if (loaded) {
            EXPECT_TRUE(n == 32 || n == whole.size() || dir.String(0)) << "loads only at an entry's end: " << n;
        } else {
            EXPECT_EQ(dir.String(0), nullptr) << n;
        }
    }
    ResourceDirectory dir;
    EXPECT_TRUE(dir.Load(whole.data(), whole.size()));
    EXPECT_TRUE(dir.Dialog({1, {}}));
}

TEST(ResourceFiles, GarbageIsRefused) {
    // The entry claims a body of 0xFFFFFFFF bytes after a header of 8. Added in 32 bits the two
    // wrap round to 7, which would seem to fit into the 12 bytes given, so the sizes have to be
    // checked without overflow.
    std::vector<uint8_t> garbage = {0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0, 0, 0, 1, 2, 3, 4};
    ResourceDirectory dir;
    EXPECT_FALSE(dir.Load(garbage.data(), garbage.size()));
    EXPECT_FALSE(dir.Load(nullptr, 10));
    EXPECT_TRUE(dir.Load(garbage.data(), 0)) << "an empty file holds no resources";
}

// --- Icons -----------------------------------------------------------------------------

// A bitmap icon image of 4 or 32 bits a pixel: pixel (x, y) has colour Colour(x, y); the
// left half is transparent by the mask.
uint32_t Colour(int x, int y) { return (x * 16 + y) % 16; }

// Writes the header, a palette for 4 bits only, the colour rows and then the mask rows. Both sets
// of rows run from the bottom up and are padded to four bytes each.
std::vector<uint8_t> IconImage(int size, int bits, bool alpha = false) {
    Bytes b;
    // The height is doubled because it counts the colour rows and the mask rows together. A reader
    // has to halve it.
    b.u32(40).u32(size).u32(size * 2).u16(1).u16(bits).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    if (bits == 4)
        for (int i = 0; i < 16; ++i) b.u8(i * 16).u8(i).u8(255 - i).u8(0);  // blue, green, red
    for (int y = size - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < size; ++x) {
            if (bits == 4) {
                // Two pixels share a byte, the left one in the high half.
                if (x % 2 == 0) row.u8(Colour(x, y) << 4 | Colour(x + 1, y));
            } else {
                // Blue, green, red and alpha in the order of their bytes. Green holds x and red
                // holds y, so a pixel taken from the wrong place shows in its colour.
                row.u8(Colour(x, y)).u8(x).u8(y).u8(alpha ? (x < size / 2 ? 0 : 255) : 0);
            }
        }
        row.align4();
        b.append(row.data);
    }
    for (int y = size - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < size; x += 8) {
            uint8_t bits8 = 0;
            // One bit for a pixel, the highest for the leftmost; a set bit means transparent. For
            // size 32 each row is FF FF 00 00.
            for (int i = 0; i < 8; ++i)
                if (x + i < size / 2) bits8 |= 0x80 >> i;
            row.u8(bits8);
        }
        row.align4();
        b.append(row.data);
    }
    return b.data;
}

std::vector<uint8_t> Group(std::vector<std::array<unsigned, 3>> entries) {  // size, bits, id
    Bytes b;
    b.u16(0).u16(1).u16(unsigned(entries.size()));
    // Width and height have one byte each in the format. The image's byte count is left at 0, and
    // the id at the end names the icon resource that holds the image.
    for (auto [size, bits, id] : entries) b.u8(size & 0xFF).u8(size & 0xFF).u8(0).u8(0).u16(1).u16(bits).u32(0).u16(id);
    return b.data;
}

TEST(Icons, DecodesA16ColourImageWithItsMask) {
    ResourceDirectory dir =
        Load(ResFile().Add(kIcon, 1, IconImage(32, 4)).Add(kGroupIcon, 100, Group({{32, 4, 1}})).bytes());
    std::optional<platform::IconImage> icon = dir.Icon({100, {}});
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 32);
    ASSERT_EQ(icon->height, 32);
    // The first, an inner and the last row would show a picture turned upside down; the columns 15
    // and 16 lie on either side of the mask's edge.
    for (int y : {0, 5, 31})
        for (int x : {0, 1, 15, 16, 31}) {
            uint32_t i = Colour(x, y);
            // Pixels are 0xRRGGBB, while the palette is stored blue first. Row 5 has colour 5: red
            // 250, green 5 and blue 80 give 0xFA0550.
            EXPECT_EQ(icon->pixels[y * 32 + x], (255 - i) << 16 | i << 8 | i * 16) << x << "," << y;
            EXPECT_EQ(icon->transparent[y * 32 + x], x < 16) << x << "," << y;
        }
}

TEST(Icons, A32BitImageWithAlphaUsesItsAlpha) {
    ResourceDirectory dir =
        Load(ResFile().Add(kIcon, 1, IconImage(16, 32, true)).Add(kGroupIcon, 1, Group({{16, 32, 1}})).bytes());
    std::optional<platform::IconImage> icon = dir.Icon({1, {}});
    ASSERT_TRUE(icon);
    // Pixel (9, 3) has red 3, green 9 and blue 3, which gives 0x030903: the alpha byte does not
    // get into the colour.
    EXPECT_EQ(icon->pixels[3 * 16 + 9], uint32_t(3 << 16 | 9 << 8 | Colour(9, 3)));
    EXPECT_TRUE(icon->transparent[3 * 16 + 2]);
    EXPECT_FALSE(icon->transparent[3 * 16 + 9]);
}

// Two images have size 32 and differ in depth. The better one stands last in the group, so taking
// the first of the right size would fail.
TEST(Icons, TheGroupGivesTheImageNearest32) {
    ResourceDirectory dir = Load(ResFile()
                                     .Add(kIcon, 1, IconImage(16, 4))
                                     .Add(kIcon, 2, IconImage(32, 4))
                                     .Add(kIcon, 3, IconImage(32, 32))
                                     .Add(kIcon, 4, IconImage(48, 32))
                                     .Add(kGroupIcon, 7, Group({{16, 4, 1}, {32, 4, 2}, {48, 32, 4}, {32, 32, 3}}))
                                     .bytes());
    std::optional<platform::IconImage> icon = dir.Icon({7, {}});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    // The 32-bit image has 0 here; the 4-bit one would give its palette entry 0, which is
    // 0xFF0000.
    EXPECT_EQ(icon->pixels[0], uint32_t(0 << 16 | 0 << 8 | Colour(0, 0))) << "the 32-bit one of the two";
}

TEST(Icons, PngCutShortOrMissingImagesGiveNothing) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    std::vector<uint8_t> whole = IconImage(32, 4);
    ResFile file;
    // Group 1 names a resource that exists but holds a PNG signature instead of a bitmap header,
    // group 2 names the icon 9, which is not in the file, and group 3 is not added at all.
    file.Add(kIcon, 1, png).Add(kGroupIcon, 1, Group({{32, 32, 1}})).Add(kGroupIcon, 2, Group({{32, 4, 9}}));
    ResourceDirectory dir = Load(file.bytes());
    EXPECT_FALSE(dir.Icon({1, {}})) << "PNG";
    EXPECT_FALSE(dir.Icon({2, {}})) << "the image is missing";
    EXPECT_FALSE(dir.Icon({3, {}})) << "the group is missing";
    // The mask comes last in the image, so a cut that spares all the colours and takes only part
    // of the mask must be refused as well.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
        ResourceDirectory d = Load(ResFile().Add(kIcon, 1, cut).Add(kGroupIcon, 1, Group({{32, 4, 1}})).bytes());
        EXPECT_FALSE(d.Icon({1, {}})) << "cut at " << n;
    }
}

}  // namespace
