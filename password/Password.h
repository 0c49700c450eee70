// Password protection: the stored form of the shared screen-saver password and the three
// password dialogs.
#pragma once

#include "winapi.h"

// The value the scramble mixes into the first position of each pass: one constant shared
// by every saver that reads the same stored password, so it cannot differ per install.
extern const BYTE MixConstant;

void EncodePassword(LPSTR text);
void ScramblePassword(LPSTR text);
BOOL TryMixByte(BYTE& byte, WORD value);
// Overwrites a buffer that held a password, in a way the compiler does not drop.
void ClearPasswordBuffer(LPSTR buffer, int16_t size);

extern WORD InvalidBoxShowing;
extern WORD InvalidBoxDismissed;
extern WORD HelpStarted;

BOOL DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
