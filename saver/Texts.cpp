// The shared texts, loaded from the string table.
#include "Frame.h"
#include "Saver.h"
#include "ids.h"

// Fills the string buffers that the dialogs and the painter share. Both load these texts before
// the settings, because the settings are looked up through ProfileFile and ProtectedKey.
SAVERTEXTS SaverTexts;
const char SaverTitle[40] = "Ruvadidav";

// SectionName is not filled here, although the settings are stored under it.
void LoadSaverTexts(void) {
    LoadString(hMainInstance, IDS_PROTECTEDKEY, SaverTexts.ProtectedKey, sizeof SaverTexts.ProtectedKey);
    // The size counts the terminating zero, so at most 12 characters fit and LoadString cuts off
    // the rest.
    LoadString(hMainInstance, IDS_PROFILEFILE, SaverTexts.ProfileFile, sizeof SaverTexts.ProfileFile);
    LoadString(hMainInstance, IDS_PASSWORDSECTION, SaverTexts.PasswordSection, sizeof SaverTexts.PasswordSection);
    LoadString(hMainInstance, IDS_PASSWORDKEY, SaverTexts.PasswordKey, sizeof SaverTexts.PasswordKey);
    LoadString(hMainInstance, IDS_MISMATCHTEXT, SaverTexts.MismatchText, sizeof SaverTexts.MismatchText);
    LoadString(hMainInstance, IDS_CHANGECAPTION, SaverTexts.ChangeCaption, sizeof SaverTexts.ChangeCaption);
    LoadString(hMainInstance, IDS_WRONGOLDTEXT, SaverTexts.WrongOldText, sizeof SaverTexts.WrongOldText);
    LoadString(hMainInstance, IDS_HELPFILE, SaverTexts.HelpFile, sizeof SaverTexts.HelpFile);
    LoadString(hMainInstance, IDS_HELPMEMORYTEXT, SaverTexts.HelpMemoryText, sizeof SaverTexts.HelpMemoryText);
}
