// The saver framework: the entry, the saver window and its default behaviour, the unlock
// check, the configuration launch and the help key filter. The saver proper plugs in
// through the three functions declared at the end.
#pragma once

#include "winapi.h"

// Frame state, one set per running instance.
extern HINSTANCE hMainInstance;
extern HWND hMainWindow;
extern UINT SaverHelpMessage;
extern FARPROC HelpHookInstance;
extern FARPROC PreviousMessageFilter;
extern WORD ClosingFlag;
extern WORD MouseTracking;
extern POINT FirstCursorPos;

int16_t SaverMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand);
BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance);
WORD RunConfiguration(HINSTANCE instance, BOOL owned);
WORD VerifyUnlock(HWND saverWindow);
LRESULT SaverDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam);

// Supplied by the saver.
LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PrepareConfigClasses(HINSTANCE instance);
