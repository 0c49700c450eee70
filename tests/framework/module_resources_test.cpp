// The module that the build embeds: its identity, its texts and its icons, read back
// through the platform. The ids here are the plain numbers the system knows the
// resources by, not the names of resources/ids.h, so that a wrong number there shows.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/DialogTemplateReader.h"
#include "kernel/Module.h"
#include "module_image.h"
#include "task/Installed.h"
#include "winapi.h"

namespace {

// Loads the embedded module anew for each test, which then compares what the platform reads back
// with values written out by hand. Strings go through LoadString, while icons, dialogs and raw
// bytes are asked of the module's own resources. Checks that guard a later index or dereference
// are fatal; the others let the test go on, so that one run shows all the differences.
class EmbeddedModuleTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests use the module
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(platform::LoadModule(EmbeddedModule(), *module_)); }
    // The current module, as a running task has it, without the rest of a task.
    platform::Installed<platform::Module> module_;
};

TEST_F(EmbeddedModuleTest, HasTheSaversIdentity) {
    const platform::Module& module = *module_;
    EXPECT_EQ(module.name, "RUVADIDAV");
    EXPECT_EQ(module.description, "SCRNSAVE :Ruvadidav");
    // Fatal, since the fixed indexes 0 and 6 below need all seven entries.
    ASSERT_EQ(module.exports.size(), 7u);
    EXPECT_EQ(module.exports[0].name, "SCREENSAVERPROC");
    EXPECT_EQ(module.exports[6].name, "HELPMESSAGEFILTERHOOKFUNCTION");
    // Index 6 holds ordinal 7: the list counts from zero, the ordinals from one.
    EXPECT_EQ(module.exports[6].ordinal, 7);
}

TEST_F(EmbeddedModuleTest, EveryStringLoadsWithItsExactText) {
    struct Text {
        UINT id;
        // The buffer size handed to LoadString, with room for the ending zero: "control.ini" has
        // 11 characters and needs 12 of its 13 bytes.
        int16_t bytes;
        const char* text;
    } texts[] = {
        {1000, 22, "PWProtected"},
        {1001, 13, "control.ini"},
        {1002, 22, "ScreenSaver"},
        {1003, 16, "Password"},
        {1004, 255, "The values for New Password and Retype New Password do not match.\n\nTry again."},
        {1005, 30, "Change Password"},
        {1006, 255,
         "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
        {1007, 40, "ScreenSaver.Ruvadidav"},
        {1008, 255,
         "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then "
         "try again."},
        {1009, 13, "control.hlp"},
    };
    for (const Text& t : texts) {
        char buffer[256];
        // Filled with a non-zero byte so that the zero that ends the text has to come from
        // LoadString and not from an already clear buffer.
        std::memset(buffer, 'x', sizeof buffer);
        // The result counts characters without the ending zero, so id 1000 gives 11 for
        // "PWProtected", not the 22 passed as size.
        EXPECT_EQ(LoadString(1, t.id, buffer, t.bytes), static_cast<int16_t>(std::strlen(t.text))) << t.id;
        EXPECT_STREQ(buffer, t.text) << t.id << " fits its buffer whole";
    }
    char buffer[8];
    // The ids just past both ends of the table, 1000 to 1009, have no string, and LoadString
    // reports that as length 0.
    EXPECT_EQ(LoadString(1, 1010, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(1, 999, buffer, sizeof buffer), 0);
}

// The share of an icon's pixels that are not transparent and near a colour.
double Share(const platform::IconImage& icon, uint32_t rgb) {
    int count = 0;
    // A pixel counts only if its colour equals rgb exactly, so callers add the shares of a bright
    // and a dark shade. A transparent pixel never counts, whatever colour is stored under it.
    for (size_t i = 0; i < icon.pixels.size(); ++i)
        if (!icon.transparent[i] && icon.pixels[i] == rgb) ++count;
    // The divisor is the whole icon, transparent pixels included. The cast comes before the
    // division, which in integers would give 0 for any partial share.
    return double(count) / icon.pixels.size();
}

TEST_F(EmbeddedModuleTest, TheSpheresIconIsOpaqueWithItsColours) {
    std::optional<platform::IconImage> icon = module_->resources.Icon({100, {}});
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 32);
    ASSERT_EQ(icon->height, 32);
    for (bool t : icon->transparent) ASSERT_FALSE(t);
    // The two shades are different values, so no pixel is counted twice. Of 1024 pixels, 0.15 is
    // 153.6, so at least 154 must be magenta.
    EXPECT_GT(Share(*icon, 0xFF00FF) + Share(*icon, 0x800080), 0.15) << "a large magenta sphere";
    EXPECT_GT(Share(*icon, 0x00FFFF) + Share(*icon, 0x008080), 0.02) << "a small cyan one";
    EXPECT_GT(Share(*icon, 0x00FF00) + Share(*icon, 0x008000), 0.05) << "a green one";
    EXPECT_GT(Share(*icon, 0x000080), 0.15) << "on dark blue";
}

TEST_F(EmbeddedModuleTest, TheMouseAndPenIconHasATransparentGround) {
    std::optional<platform::IconImage> icon = module_->resources.Icon({104, {}});
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width, 32);
    int transparent = 0;
    for (bool t : icon->transparent) transparent += t;
    EXPECT_TRUE(icon->transparent[0]) << "the top left corner";
    // Integer bounds: 1024 / 3 is 341 and 4096 / 5 is 819, so 342 to 818 transparent pixels pass.
    // An icon whose mask was lost or inverted to nearly all or nothing falls outside.
    EXPECT_GT(transparent, 32 * 32 / 3);
    EXPECT_LT(transparent, 32 * 32 * 4 / 5);
    // Measured against all 1024 pixels and not just the opaque ones, so at least 103 must be this
    // grey.
    EXPECT_GT(Share(*icon, 0xC0C0C0), 0.1) << "a grey mouse";
}

// One expected control. The style is compared as a whole 32-bit value, so it must include the
// child and visible bits too.
struct ItemRow {
    uint16_t id;
    const char* cls;
    const char* text;  // "#100": the icon resource 100
    int16_t x, y, cx, cy;
    uint32_t style;
};

struct DialogRow {
    uint16_t id;
    uint32_t style;
    int16_t x, y, cx, cy;
    const char* caption;
    const char* face;
    // In template order, since rows are matched to the items read by position.
    std::vector<ItemRow> items;
};

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Several items of one dialog share this id, so an item cannot be looked up by it.
constexpr uint16_t kNoId = 0xFFFF;

const DialogRow kDialogs[] = {
    {2000,
     0x80C800C0,
     8,
     16,
     174,
     79,
     "Change Password",
     "MS Sans Serif",
     {{100, "static", "&Old Password:", 4, 3, 80, 14, kChild | WS_GROUP | SS_LEFT},
      {104, "edit", "", 84, 3, 80, 14, kChild | ES_PASSWORD | WS_BORDER | WS_TABSTOP},
      {101, "static", "&New Password:", 4, 21, 80, 14, kChild | WS_GROUP | SS_LEFT},
      {105, "edit", "", 84, 21, 80, 14, kChild | ES_PASSWORD | WS_BORDER | WS_TABSTOP},
      {102, "static", "&Retype New Password:", 4, 39, 80, 14, kChild | WS_GROUP | SS_LEFT},
      {106, "edit", "", 84, 39, 80, 14, kChild | ES_PASSWORD | WS_BORDER | WS_TABSTOP},
      {1, "button", "OK", 4, 59, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
      {109, "button", "&Help", 64, 59, 40, 14, kChild | WS_TABSTOP},
      {2, "button", "Cancel", 124, 59, 40, 14, kChild | WS_TABSTOP}}},
    {2001,
     0x80C800C0,
     250,
     175,
     223,
     50,
     "Ruvadidav",
     "MS Sans Serif",
     {{kNoId, "static",
       "This screen saver is password protected.  You must type in the screen saver password to turn off the "
       "screen saver.",
       31, 3, 140, 25, 0x50020000},
      {103, "static", "Password:", 32, 36, 40, 8, 0x50020000},
      {107, "edit", "", 72, 32, 80, 14, 0x50810020},
      {1, "button", "OK", 180, 8, 40, 14, 0x50010001},
      {2, "button", "Cancel", 180, 28, 40, 14, 0x50010000},
      {108, "static", "#100", 3, 3, 18, 20, 0x50000003}}},
    {2002,
     0x80C800C0,
     8,
     16,
     215,
     42,
     "Ruvadidav",
     "MS Sans Serif",
     {{108, "static", "#100", 3, 3, 18, 20, 0x50000003},
      {kNoId, "static", "Incorrect password!\n\nCheck your screen saver password and try again.", 40, 3, 124, 33,
       0x50020000},
      {1, "button", "OK", 172, 4, 40, 14, 0x50010001}}},
    {2003,
     0x90C800C0,
     20,
     40,
     247,
     177,
     "Ruvadidav Configuration",
     "Arial",
     {{kNoId, "static", "Time between spheres", 8, 120, 76, 8, kChild | SS_LEFT | WS_GROUP},
      {101, "edit", "", 84, 116, 17, 12, kChild | WS_BORDER | WS_TABSTOP},
      {kNoId, "static", "Maximum size", 148, 56, 35, 16, kChild | SS_LEFT},
      {1015, "button", "Clear screen on start&up?", 8, 52, 92, 12, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {kNoId, "static", "&Clear after", 8, 77, 35, 8, kChild | SS_LEFT | WS_GROUP},
      {102, "edit", "", 43, 72, 17, 12, kChild | WS_BORDER | WS_TABSTOP},
      {kNoId, "static", "velmoran draws.", 63, 77, 53, 8, kChild | SS_LEFT},
      {kNoId, "static", "(Zero for no clear, 1-9999 to clear.)", 8, 88, 110, 8, kChild | SS_LEFT},
      {108, "button", "&Password Protected", 12, 156, 78, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {109, "button", "&Set Password...", 100, 152, 81, 16, kChild | WS_TABSTOP},
      {1, "button", "&OK", 200, 100, 45, 15, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
      {2, "button", "&Cancel", 200, 120, 45, 15, kChild | WS_TABSTOP},
      {3, "button", "&About", 200, 152, 45, 15, kChild | WS_TABSTOP},
      {kNoId, "button", "Password Options", 4, 144, 188, 28, kChild | BS_GROUPBOX},
      {kNoId, "static", "#100", 225, 70, 18, 20, kChild | SS_ICON},
      {kNoId, "static", "#104", 200, 70, 18, 20, kChild | SS_ICON},
      {kNoId, "button", "Display", 4, 40, 136, 60, kChild | BS_GROUPBOX},
      {kNoId, "static", "e-mail: ruvadidav@example.org\n p-mail: PO Box 1, Example Town", 8, 20, 126, 16,
       kChild | SS_LEFT | WS_GROUP},
      {kNoId, "static", "Copyright (C) 2026 The Ruvadidav Project", 8, 0, 236, 16, kChild | SS_LEFT | WS_GROUP},
      {kNoId, "button", "Speed", 4, 104, 136, 32, kChild | BS_GROUPBOX},
      {kNoId, "button", "Size", 144, 40, 52, 96, kChild | BS_GROUPBOX},
      {103, "edit", "", 148, 76, 17, 12, kChild | WS_BORDER | WS_TABSTOP},
      {104, "edit", "", 148, 116, 17, 12, kChild | WS_BORDER | WS_TABSTOP},
      {kNoId, "static", "Minimum size", 148, 96, 35, 16, kChild | SS_LEFT},
      {kNoId, "static", "ms (0-999)", 104, 120, 35, 8, kChild | SS_LEFT}}},
};

// Walks the table and reads each template by its number; the caption, frame and font are compared
// first, then the items one by one. The traces put the dialog's id and the item's place into every
// failure message.
TEST_F(EmbeddedModuleTest, EachDialogTemplateReadsBackAsDesigned) {
    for (const DialogRow& row : kDialogs) {
        SCOPED_TRACE(row.id);
        std::optional<platform::DialogTemplate> d = module_->resources.Dialog({row.id, {}});
        // Leaves the whole test, so dialogs later in the table go unchecked once one cannot be
        // read.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->style, row.style);
        EXPECT_EQ(d->exStyle, 0u);
        EXPECT_EQ(d->x, row.x);
        EXPECT_EQ(d->y, row.y);
        EXPECT_EQ(d->cx, row.cx);
        EXPECT_EQ(d->cy, row.cy);
        EXPECT_EQ(d->caption, row.caption);
        EXPECT_EQ(d->pointSize, 8);
        EXPECT_EQ(d->faceName, row.face);
        EXPECT_EQ(d->menu, "");
        EXPECT_EQ(d->className, "");
        // Must be fatal: the loop runs over the expected rows and indexes d->items with the same
        // i.
        ASSERT_EQ(d->items.size(), row.items.size());
        for (size_t i = 0; i < row.items.size(); ++i) {
            // Counted from one, so a failure in the first control shows 1.
            SCOPED_TRACE(i + 1);
            const platform::DialogItemTemplate& item = d->items[i];
            const ItemRow& want = row.items[i];
            EXPECT_EQ(item.id, want.id);
            EXPECT_EQ(item.className, want.cls);
            // An item carries either a resource number or a text. The number is turned back into
            // the table's notation, so 100 compares as "#100".
            if (item.textResource) {
                std::ostringstream ordinal;
                ordinal << '#' << *item.textResource;
                EXPECT_EQ(ordinal.str(), want.text);
            } else {
                EXPECT_EQ(item.text, want.text);
            }
            EXPECT_EQ(item.x, want.x);
            EXPECT_EQ(item.y, want.y);
            EXPECT_EQ(item.cx, want.cx);
            EXPECT_EQ(item.cy, want.cy);
            EXPECT_EQ(item.style, want.style) << std::hex << item.style;
            EXPECT_EQ(item.exStyle, 0u);
        }
    }
}

TEST_F(EmbeddedModuleTest, EveryCutShortCopyOfATemplateReadsAsNothing) {
    for (uint16_t id = 2000; id <= 2003; ++id) {
        // Takes the raw bytes, because the cuts are made on them before the reader sees anything.
        // The type, 5, is the one the dialog templates are stored under.
        const std::vector<unsigned char>* bytes = module_->resources.Bytes(5, {id, {}});
        ASSERT_NE(bytes, nullptr);
        // The full length must read first; otherwise the refusals below would prove nothing about
        // the cuts.
        ASSERT_TRUE(platform::DialogTemplateReader::Read(bytes->data(), bytes->size()));
        // Tries each shorter length, from no bytes at all to one byte less than the whole. The
        // last cut must fail as well, so the reader may neither accept a partial item list nor
        // read past the size it is given.
        for (size_t n = 0; n < bytes->size(); ++n)
            ASSERT_FALSE(platform::DialogTemplateReader::Read(bytes->data(), n)) << id << " cut at " << n;
    }
}

}  // namespace
