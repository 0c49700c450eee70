// WinHelp: the help engine. HELP_CONTEXT shows a topic of a help file in the help window,
// HELP_QUIT closes that window. Help files are plain text (see HelpFile.h).
#include <string>

#include "kernel/FaultInjection.h"
#include "kernel/TaskState.h"
#include "user/HelpFile.h"
#include "user/HelpLibrary.h"
#include "user/HelpWindow.h"
#include "winapi.h"

namespace platform {
namespace {

bool OpenTopic(LPCSTR helpFile, DWORD context) {
    if (Faults().failWinHelp) return false;
    std::optional<std::string> bytes = HelpLibrary::Load(helpFile);
    if (!bytes) return false;
    std::optional<HelpTopic> topic = HelpFile::FindTopic(*bytes, context);
    return topic && HelpWindow::Show(*topic);
}

}  // namespace
}  // namespace platform

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    using namespace platform;
    BOOL result = FALSE;
    std::string record = helpFile ? helpFile : "(null)";
    if (command == HELP_CONTEXT) {
        record += " context " + std::to_string(data);
        result = helpFile && OpenTopic(helpFile, data);
    } else if (command == HELP_QUIT) {
        record += " quit";
        HelpWindow::Close();
        result = TRUE;
    } else {
        // The other commands (index, keys, help on help) have nothing to show here.
        record += " command " + std::to_string(command);
    }
    if (!result) record += " failed";
    if (TaskRunning()) CurrentDriver().HelpRequested(record);
    return result;
}
