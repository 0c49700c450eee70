// Small dialogs for the dialog manager's tests: templates built in memory as the resource
// compiler writes them, and a module holding them, run with the recording dialog procedure
// (a test answers through testbody::Handle(), set before the run).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kernel/res_builder.h"
#include "support/RecordingTask.h"

namespace dlgtest {

struct Item {
    const char* cls;  // "button", "edit", "static" or a registered class
    uint16_t id;
    std::u16string text;
    uint32_t style;  // WS_CHILD | WS_VISIBLE are added
    int x = 0, y = 0, cx = 40, cy = 12;
};

inline uint16_t AtomOf(const char* cls) {
    std::string c = cls;
    if (c == "button") return 0x80;
    if (c == "edit") return 0x81;
    if (c == "static") return 0x82;
    return 0;
}

inline std::vector<uint8_t> Template(const std::vector<Item>& items,
                                     uint32_t style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                     const std::u16string& caption = u"Test", int cx = 200, int cy = 100) {
    Bytes b;
    b.u32(style).u32(0).u16(static_cast<unsigned>(items.size())).u16(10).u16(10).u16(cx).u16(cy);
    b.u16(0).u16(0).text(caption);
    if (style & DS_SETFONT) b.u16(8).text(u"MS Sans Serif");
    for (const Item& item : items) {
        b.align4()
            .u32(item.style | WS_CHILD | WS_VISIBLE)
            .u32(0)
            .u16(item.x)
            .u16(item.y)
            .u16(item.cx)
            .u16(item.cy)
            .u16(item.id);
        if (uint16_t atom = AtomOf(item.cls))
            b.ordinal(atom);
        else
            b.text(std::u16string(item.cls, item.cls + std::char_traits<char>::length(item.cls)));
        b.text(item.text).u16(0);
    }
    return b.data;
}

// The templates of the module the next run uses, by id.
inline std::map<unsigned, std::vector<uint8_t>>& Templates() {
    static std::map<unsigned, std::vector<uint8_t>> templates;
    return templates;
}

inline std::vector<uint8_t>& ModuleBytes() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

inline std::vector<WPARAM> CommandsOf(HWND dialog) {
    std::vector<WPARAM> out;
    for (const testbody::Received& r : testbody::Log())
        if (r.hwnd == dialog && r.message == WM_COMMAND) out.push_back(r.wParam);
    return out;
}

// Runs body in a task whose module holds Templates().
inline int RunTaskWith(platform::testing::Scenario& scenario, std::function<void()> body) {
    ResFile res;
    for (const auto& [id, bytes] : Templates()) res.Add(5, id, bytes);
    ModuleBytes() = res.bytes();
    testbody::Body() = std::move(body);
    testbody::Log().clear();
    static const char definition[] = "NAME DLGTEST\r\n";
    return scenario.Run(testbody::BodyEntry,
                        platform::ModuleImage{ModuleBytes().data(), ModuleBytes().size(), definition}, "");
}

inline FARPROC TestProcInstance() {
    return MakeProcInstance(reinterpret_cast<FARPROC>(testbody::RecordingDlgProc), testbody::kInstance);
}

// DialogBox of template id with the test procedure; frees the procedure instance after.
inline int16_t RunDialog(unsigned id, HWND owner = 0) {
    FARPROC proc = TestProcInstance();
    int16_t result = DialogBox(testbody::kInstance, MAKEINTRESOURCE(id), owner, proc);
    FreeProcInstance(proc);
    return result;
}

inline HWND Dialog(const char* caption = "Test") { return FindWindow("#32770", caption); }
inline int FocusId() { return GetDlgCtrlID(GetFocus()); }

}  // namespace dlgtest
