#include "options_dialog.h"

int OpenOptionsDialog(HWND button) {
    MessageBoxA(button, "The options dialog is not part of this version of Zindle yet.", "Zindle", MB_OK);
    return 0;
}
