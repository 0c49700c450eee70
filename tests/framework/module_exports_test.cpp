// The module's exports as the executable carries them: each name and ordinal of the module
// definition gives the procedure of that name.
#include <gtest/gtest.h>

#include <string>

#include "controls/SpinControl.h"
#include "drivers/headless/HeadlessDriver.h"
#include "framework/Frame.h"
#include "kernel/Module.h"
#include "kernel/TaskState.h"
#include "module_image.h"
#include "password/Password.h"
#include "task/Installed.h"
#include "winapi.h"

namespace {

// The table pairs each name and ordinal with the address of the procedure linked into the test, so
// a lookup passes only if it gives that very address. GetProcAddress is asked in its three forms:
// the name, the text "#n" and the bare number in place of a string pointer.
TEST(ModuleExports, EachExportResolvesByNameAndByOrdinal) {
    platform::HeadlessDriver driver(platform::HeadlessOptions{});
    platform::Installed<platform::TaskState> task(driver);  // the task's instance handle
    platform::Installed<platform::Module> module;
    // Fatal, because without a loaded module every lookup below would fail too and hide the cause.
    ASSERT_TRUE(platform::LoadModule(EmbeddedModule(), *module));
    const struct {
        const char* name;
        uint16_t ordinal;
        FARPROC procedure;
    } exports[] = {
        {"SCREENSAVERPROC", 1, reinterpret_cast<FARPROC>(&SCREENSAVERPROC)},
        {"SCREENSAVERCONFIGUREDIALOG", 2, reinterpret_cast<FARPROC>(&SCREENSAVERCONFIGUREDIALOG)},
        {"ARROWCONTROLPROC", 3, reinterpret_cast<FARPROC>(&ARROWCONTROLPROC)},
        {"DLGCHANGEPASSWORD", 4, reinterpret_cast<FARPROC>(&DLGCHANGEPASSWORD)},
        {"DLGGETPASSWORD", 5, reinterpret_cast<FARPROC>(&DLGGETPASSWORD)},
        {"DLGINVALIDPASSWORD", 6, reinterpret_cast<FARPROC>(&DLGINVALIDPASSWORD)},
        {"HELPMESSAGEFILTERHOOKFUNCTION", 7, reinterpret_cast<FARPROC>(&HELPMESSAGEFILTERHOOKFUNCTION)},
    };
    const HINSTANCE instance = 0x7E00;  // the task's
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(GetProcAddress(instance, e.name), e.procedure);
        // The ordinal as decimal text: 3 becomes "#3", which must find ARROWCONTROLPROC just as
        // its name does.
        std::string byNumber = "#";
        byNumber += std::to_string(e.ordinal);
        EXPECT_EQ(GetProcAddress(instance, byNumber.c_str()), e.procedure);
        EXPECT_EQ(GetProcAddress(instance, MAKEINTRESOURCE(e.ordinal)), e.procedure);
    }
    // The table ends at 7, so 8 is the first ordinal past it and must give null, not a neighbour's
    // procedure.
    EXPECT_EQ(GetProcAddress(instance, "#8"), nullptr);
}

}  // namespace
