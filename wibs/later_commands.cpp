#include "later_commands.h"

// Nothing here yet: each routine arrives with its own dialog. Until then the
// command does nothing rather than pretend to have done something.
void EditGroupAttributes(WibState&) {}
void OpenFindDialog(WibState&) {}
void ViewFile(WibState&, const char*) {}
void CryptFile(WibState&, const char*, bool) {}
