// The numbers of the saver's resources and of the controls in its dialogs, shared by the
// resource script, the code and the tests. Plain #defines, since the resource compiler
// reads this file through the C preprocessor. Control ids are unique within one dialog
// only: the same number names different controls in different dialogs.
#pragma once

// Icons.
#define IDI_SPHERES 100   // the program's icon, also the saver window's class icon
#define IDI_MOUSEPEN 104  // the mouse and pen in the configuration dialog

// The string table: the texts of SaverTexts, one field each.
#define IDS_PROTECTEDKEY 1000
#define IDS_PROFILEFILE 1001
#define IDS_PASSWORDSECTION 1002
#define IDS_PASSWORDKEY 1003
#define IDS_MISMATCHTEXT 1004
#define IDS_CHANGECAPTION 1005
#define IDS_WRONGOLDTEXT 1006
#define IDS_SECTIONNAME 1007
#define IDS_HELPMEMORYTEXT 1008
#define IDS_HELPFILE 1009

// Dialog templates.
#define IDD_CHANGEPASSWORD 2000
#define IDD_UNLOCK 2001
#define IDD_INVALIDPASSWORD 2002
#define IDD_CONFIGURE 2003

// A control that no code addresses.
#define IDC_STATIC (-1)

// The change-password dialog; each label is enabled and disabled with its edit.
#define IDC_OLDLABEL 100
#define IDC_NEWLABEL 101
#define IDC_RETYPELABEL 102
#define IDC_OLDPASSWORD 104
#define IDC_NEWPASSWORD 105
#define IDC_RETYPEPASSWORD 106
#define IDC_PASSWORDHELP 109

// The unlock dialog and the invalid-password box.
#define IDC_PASSWORDLABEL 103
#define IDC_PASSWORD 107
#define IDC_BOXICON 108  // in both: replaced by a system icon at start

// The configuration dialog.
#define IDC_ABOUT 3
#define IDC_SPEED 101
#define IDC_CLEARAFTER 102
#define IDC_MAXSIZE 103
#define IDC_MINSIZE 104
#define IDC_PWPROTECTED 108
#define IDC_SETPASSWORD 109
#define IDC_SCREENCLEARATSTART 1015
