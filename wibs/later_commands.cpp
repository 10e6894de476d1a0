#include "later_commands.h"

#include "wib_window.h"

namespace {

// Until its work is built, a command tells the user so rather than doing nothing.
void NotYet(const WibState& wib, const char* command) { ShowInfo(wib, "%s is not available yet", command); }

}  // namespace

void EditGroupAttributes(WibState& wib) { NotYet(wib, "Group attributes"); }
void EditFileAttributes(WibState& wib, int) { NotYet(wib, "Attributes"); }
void CryptFile(WibState& wib, const char*, bool encrypt) { NotYet(wib, encrypt ? "Encrypt" : "Decrypt"); }
