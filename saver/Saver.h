// The sphere saver: its lasting settings, the texts several dialogs share, the sphere
// painter and the configuration dialog.
#pragma once

#include "winapi.h"

struct SAVERSETTINGS {
    uint16_t Speed;               // milliseconds between two spheres, 0..999
    int16_t MaxSize;              // largest sphere, 5..200
    int16_t MinSize;              // smallest sphere, 5..MaxSize
    int16_t ClearAfter;           // spheres before the screen is cleared; 0 never
    uint16_t ScreenClearAtStart;  // nonzero: the window paints itself black when erased
    uint16_t PWProtected;         // nonzero: a password is asked before the saver ends
};

// The texts of the string table, in buffers of their fixed sizes; each field is loaded
// from the string named after it (ProtectedKey from IDS_PROTECTEDKEY, and so on).
struct SAVERTEXTS {
    char ProtectedKey[22];
    char ProfileFile[13];
    char PasswordSection[22];
    char PasswordKey[16];
    char MismatchText[255];
    char ChangeCaption[30];
    char WrongOldText[255];
    char SectionName[40];  // loaded by the entry
    char HelpMemoryText[255];
    char HelpFile[13];
};

extern SAVERSETTINGS SaverSettings;
extern SAVERTEXTS SaverTexts;
extern const char SaverTitle[40];

void LoadSaverTexts(void);
void LoadSaverSettings(void);
void BoundSaverSettings(int16_t sizeLimit);
// Nonzero when the value was stored.
BOOL WriteSettingValue(LPCSTR section, LPCSTR key, WORD value);

// The painter's random source: a 32-bit linear congruential generator.
void SeedRandom(WORD seed);
int16_t NextRandom(void);

// One colour channel of a sphere: the discs from the rim inwards take the truncated
// running sum of target / r, added in single precision.
struct CHANNELRAMP {
    float step;
    float sum;
};
void StartRamp(CHANNELRAMP& ramp, int16_t target, int16_t radius);
BYTE NextRampValue(CHANNELRAMP& ramp);

void DrawSphere(HWND hwnd);
