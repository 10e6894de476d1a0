#include "later_commands.h"

#include "viewer_dialog.h"
#include "wib_window.h"

namespace {

// Until its work is built, a command tells the user so rather than doing nothing.
void NotYet(const WibState& wib, const char* command) { ShowInfo(wib, "%s is not available yet", command); }

}  // namespace

void EditGroupAttributes(WibState& wib) { NotYet(wib, "Group attributes"); }
void EditFileAttributes(WibState& wib, int) { NotYet(wib, "Attributes"); }
void ViewFile(WibState& wib, const char*) { NotYet(wib, "View"); }
void CryptFile(WibState& wib, const char*, bool encrypt) { NotYet(wib, encrypt ? "Encrypt" : "Decrypt"); }

void RunViewerDialog(HINSTANCE, HWND owner, const char*) {
    MessageBoxA(owner, "View is not available yet", "Browse File", MB_OK | MB_ICONINFORMATION);
}
