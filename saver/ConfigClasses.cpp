// Window classes the configuration dialog needs before it is made: this saver's dialog
// uses only the platform's own controls.
#include "Frame.h"

BOOL PrepareConfigClasses(HINSTANCE instance) {
    (void)instance;
    return 1;
}
