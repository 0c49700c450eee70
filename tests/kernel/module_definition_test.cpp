// The module definition: the saver's own, and the texts that must be refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "drivers/headless/HeadlessDriver.h"
#include "kernel/Module.h"
#include "kernel/TaskState.h"
#include "task.h"
#include "task/Installed.h"
#include "winapi.h"

namespace {

using platform::Module;
using platform::ParseModuleDefinition;

TEST(ModuleDefinition, TheSaversDefinitionGivesItsIdentity) {
    // The source folder is a string literal from the build, joined to the path at compile time, so
    // the test doesn't depend on the working directory.
    std::ifstream in(RUVA_SOURCE_DIR "/resources/ruvadidav.def");
    std::stringstream text;
    text << in.rdbuf();
    Module module;
    ASSERT_TRUE(ParseModuleDefinition(text.str(), module));
    EXPECT_EQ(module.name, "RUVADIDAV");
    EXPECT_EQ(module.description, "SCRNSAVE :Ruvadidav");
    EXPECT_EQ(module.exeType, "WINDOWS 3.1");
    EXPECT_TRUE(module.protectedMode);
    EXPECT_EQ(module.heapSize, 4000);
    EXPECT_EQ(module.stackSize, 5000);
    const char* names[] = {
        "SCREENSAVERPROC",    "SCREENSAVERCONFIGUREDIALOG",   "ARROWCONTROLPROC", "DLGCHANGEPASSWORD", "DLGGETPASSWORD",
        "DLGINVALIDPASSWORD", "HELPMESSAGEFILTERHOOKFUNCTION"};
    // This must stop the test on a wrong count, since the loop below indexes seven entries.
    ASSERT_EQ(module.exports.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(module.exports[i].name, names[i]);
        EXPECT_EQ(module.exports[i].ordinal, i + 1);
    }
}

// One text mixes the accepted spellings: a lower-case keyword, CRLF line ends, a comment, either
// kind of quote, a SEGMENTS block that is passed over, an export on the EXPORTS line itself, an
// internal name, blank lines, trailing flags and hexadecimal numbers.
TEST(ModuleDefinition, ReadsTheForms) {
    Module module;
    ASSERT_TRUE(
        ParseModuleDefinition("name Saver ; a comment\r\n"
                              "DESCRIPTION \"A; B\"\r\n"
                              "SEGMENTS\r\n  _TEXT PRELOAD\r\n"
                              "EXPORTS ONE@1\r\n  TWO = Internal @ 2 RESIDENTNAME\r\n\r\n  THREE @0x3 NODATA\r\n"
                              "HEAPSIZE 0x100\r\n",
                              module));
    EXPECT_EQ(module.name, "Saver");
    // A semicolon inside quotes is text and starts no comment.
    EXPECT_EQ(module.description, "A; B");
    EXPECT_EQ(module.heapSize, 256);
    ASSERT_EQ(module.exports.size(), 3u);
    EXPECT_EQ(module.exports[0].name, "ONE");
    // The name left of the equals sign is the one kept; "Internal" is not.
    EXPECT_EQ(module.exports[1].name, "TWO");
    EXPECT_EQ(module.exports[1].ordinal, 2);
    EXPECT_EQ(module.exports[2].ordinal, 3);
}

// The numeric cases sit just past the limits: 65536 is one more than 16 bits hold, and ordinal 0
// is refused. Export names are compared without case, so "F" and "f" count as the same name twice.
TEST(ModuleDefinition, RefusesWhatIsMalformed) {
    const char* bad[] = {
        "",                          // no NAME
        "DESCRIPTION 'x'\n",         // no NAME
        "NAME A\nDESCRIPTION x\n",   // not quoted
        "NAME A\nDESCRIPTION 'x\n",  // not closed
        "NAME A\nHEAPSIZE 65536\n",  // above 16 bits
        "NAME A\nSTACKSIZE lots\n",
        "NAME A\nEXPORTS\n  F\n",  // no ordinal
        "NAME A\nEXPORTS\n  F @\n",
        "NAME A\nEXPORTS\n  F @0\n",
        "NAME A\nEXPORTS\n  F @65536\n",
        "NAME A\nEXPORTS\n  F @1\n  G @1\n",  // an ordinal twice
        "NAME A\nEXPORTS\n  F @1\n  f @2\n",  // a name twice
        "NAME A\nSOMETHING ELSE\n",           // an unknown statement
    };
    for (const char* text : bad) {
        Module module;
        // The marker would show a parser that filled in the module before it had accepted the
        // whole text, as some of these texts begin with a good NAME line.
        module.name = "untouched";
        EXPECT_FALSE(ParseModuleDefinition(text, module)) << text;
        EXPECT_EQ(module.name, "untouched") << "a refused text changes nothing";
    }
}

TEST(ModuleDefinition, LoadModuleReplacesTheModuleOnlyOnSuccess) {
    Module module;
    // A null pointer with size 0 gives no bytes at all, and the definition text alone is enough to
    // load.
    ASSERT_TRUE(platform::LoadModule({nullptr, 0, "NAME FIRST\n"}, module));
    EXPECT_EQ(module.name, "FIRST");
    const unsigned char garbage[] = {1, 2, 3};
    // The definition here is well formed, so it is the three bytes that cause the refusal. The
    // next call fails for lack of a NAME, the last for having no text.
    EXPECT_FALSE(platform::LoadModule({garbage, sizeof garbage, "NAME SECOND\n"}, module));
    EXPECT_FALSE(platform::LoadModule({nullptr, 0, "DESCRIPTION 'no name'\n"}, module));
    EXPECT_FALSE(platform::LoadModule({nullptr, 0, nullptr}, module));
    EXPECT_EQ(module.name, "FIRST");
}

// These two are never called; the lookup tests only compare their addresses.
void First() {}
void Second() {}

// GetProcAddress on the task's own module finds each export by its name, in any case, or
// by its ordinal, given as a number or as "#N"; everything else is refused.
TEST(ModuleDefinition, GetProcAddressFindsTheModulesExports) {
    // The table pairs names with addresses and holds no ordinals; those come from the definition
    // text, where SECONDPROC is 7 although it is second here.
    const platform::ModuleEntry table[] = {{"FIRSTPROC", reinterpret_cast<FARPROC>(&First)},
                                           {"SECONDPROC", reinterpret_cast<FARPROC>(&Second)}};
    platform::HeadlessDriver driver(platform::HeadlessOptions{});
    platform::Installed<platform::TaskState> task(driver);  // the task's instance handle
    platform::Installed<platform::Module> module;
    // MISSING is exported but has no entry in the table. The module still loads, and looking the
    // export up by name or by ordinal 9 gives null.
    ASSERT_TRUE(platform::LoadModule(
        {nullptr, 0, "NAME TEST\nEXPORTS\n  FIRSTPROC @1\n  SECONDPROC @7\n  MISSING @9\n", table, 2}, *module));
    const HMODULE self = 0x7E00;  // the task's instance
    const FARPROC first = reinterpret_cast<FARPROC>(&First), second = reinterpret_cast<FARPROC>(&Second);
    // "#65537" would turn into 1 if it were cut to 16 bits, and so wrongly find FIRSTPROC. "#2"
    // and ordinal 2 fail because the table's order plays no part, and "FIRST" because part of a
    // name is no match.
    const struct {
        LPCSTR name;
        FARPROC expected;
    } cases[] = {
        {"FIRSTPROC", first},
        {"secondproc", second},
        {"#1", first},
        {"#7", second},
        {MAKEINTRESOURCE(1), first},
        {MAKEINTRESOURCE(7), second},
        {"MISSING", nullptr},
        {"#9", nullptr},
        {"#2", nullptr},
        {MAKEINTRESOURCE(2), nullptr},
        {"#", nullptr},
        {"#1x", nullptr},
        {"#65537", nullptr},
        {"FIRST", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // An ordinal travels as a small number in the pointer, so it must not be read as a string:
        // MAKEINTRESOURCE(7) would mean reading from address 7. The null case takes this branch
        // too, as ordinal 0.
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? "ordinal " + std::to_string(reinterpret_cast<uintptr_t>(c.name))
                                            : std::string(c.name));
        EXPECT_EQ(GetProcAddress(self, c.name), c.expected);
    }
    // The name is a valid export, so only the foreign handle can make this fail.
    EXPECT_EQ(GetProcAddress(0x7E20, "FIRSTPROC"), nullptr) << "another module";
}

}  // namespace
