// The six settings: read from the profile and brought within bounds, written back one by one.
#include "Saver.h"

SAVERSETTINGS SaverSettings;

static WORD ReadSetting(LPCSTR key, int16_t defaultValue) {
    return GetPrivateProfileInt(SaverTexts.SectionName, key, defaultValue, SaverTexts.ProfileFile);
}

// Brings the settings within bounds, each test on its own and in this order; the sizes and
// the count compare signed, Speed unsigned. The smaller size ends up in MinSize.
void BoundSaverSettings(int16_t sizeLimit) {
    SAVERSETTINGS& s = SaverSettings;
    if (s.MaxSize < 5) s.MaxSize = 5;
    if (s.MinSize < 5) s.MinSize = 5;
    if (s.ClearAfter < 0) s.ClearAfter = 0;
    if (s.Speed > 999) s.Speed = 999;
    if (s.MaxSize > sizeLimit) s.MaxSize = sizeLimit;
    if (s.MinSize > sizeLimit) s.MinSize = sizeLimit;
    if (s.ClearAfter > 9999) s.ClearAfter = 9999;
    if (s.MinSize > s.MaxSize) {
        int16_t larger = s.MinSize;
        s.MinSize = s.MaxSize;
        s.MaxSize = larger;
    }
}

void LoadSaverSettings(void) {
    SAVERSETTINGS& s = SaverSettings;
    s.Speed = ReadSetting("Speed", 0);
    // The sizes and the count are signed: a stored 32768 to 65535 counts as negative.
    s.MaxSize = static_cast<int16_t>(ReadSetting("MaxSize", 75));
    s.MinSize = static_cast<int16_t>(ReadSetting("MinSize", 5));
    s.ClearAfter = static_cast<int16_t>(ReadSetting("ClearAfter", 20));
    s.ScreenClearAtStart = ReadSetting("ScreenClearAtStart", 0);
    s.PWProtected = ReadSetting(SaverTexts.ProtectedKey, 0);

    BoundSaverSettings(200);
}

BOOL WriteSettingValue(LPCSTR section, LPCSTR key, WORD value) {
    char text[40];
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, SaverTexts.ProfileFile);
}
