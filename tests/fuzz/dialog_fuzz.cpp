// Dialog templates: any bytes are read or refused, and a template that is read is made
// into a dialog in a task on the headless driver, shown and painted, then the session
// ends. A template the platform cannot use gives -1; none may crash it or ask for memory
// out of all proportion to the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/headless/HeadlessDriver.h"
#include "fuzz_check.h"
#include "kernel/DialogTemplateReader.h"
#include "kernel/res_builder.h"
#include "task.h"

namespace {

BOOL Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

int16_t Entry(HINSTANCE instance, HINSTANCE, LPSTR, int16_t) {
    FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(Proc), instance);
    int16_t result = DialogBox(instance, MAKEINTRESOURCE(1), 0, proc);
    FreeProcInstance(proc);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!platform::DialogTemplateReader::Read(data, size)) return 0;
    std::vector<uint8_t> res = ResFile().Add(5, 1, std::vector<uint8_t>(data, data + size)).bytes();
    platform::HeadlessOptions options;
    options.width = 640;
    options.height = 480;
    options.endMs = 0;  // the session ends as soon as the dialog waits
    platform::HeadlessDriver driver(options);
    // A module needs its definition for its resources to be loaded.
    static const char definition[] = "NAME DLGFUZZ\r\n";
    const int16_t result = static_cast<int16_t>(
        platform::RunTask(driver, platform::ModuleImage{res.data(), res.size(), definition}, Entry, ""));
    FUZZ_CHECK(result == -1 || result == 0);  // refused, or ended with the session
    return 0;
}
