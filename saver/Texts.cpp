// The shared texts, loaded from the string table.
#include "framework/Frame.h"
#include "saver/Saver.h"

SAVERTEXTS SaverTexts;
const char SaverTitle[40] = "Ruvadidav";

void LoadSaverTexts(void) {
    LoadString(hMainInstance, 1000, SaverTexts.ProtectedKey, sizeof SaverTexts.ProtectedKey);
    LoadString(hMainInstance, 1001, SaverTexts.ProfileFile, sizeof SaverTexts.ProfileFile);
    LoadString(hMainInstance, 1002, SaverTexts.PasswordSection, sizeof SaverTexts.PasswordSection);
    LoadString(hMainInstance, 1003, SaverTexts.PasswordKey, sizeof SaverTexts.PasswordKey);
    LoadString(hMainInstance, 1004, SaverTexts.MismatchText, sizeof SaverTexts.MismatchText);
    LoadString(hMainInstance, 1005, SaverTexts.ChangeCaption, sizeof SaverTexts.ChangeCaption);
    LoadString(hMainInstance, 1006, SaverTexts.WrongOldText, sizeof SaverTexts.WrongOldText);
    LoadString(hMainInstance, 1009, SaverTexts.HelpFile, sizeof SaverTexts.HelpFile);
    LoadString(hMainInstance, 1008, SaverTexts.HelpMemoryText, sizeof SaverTexts.HelpMemoryText);
}
