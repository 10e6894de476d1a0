// Places the 3-D control library in the system directory.
#pragma once

// True when ctl3dv2.dll is in the system directory: already there, or
// expanded from ctl3dv2.dl_ in setupDir (which ends in a backslash). A failed
// or short expansion leaves nothing behind; the library appears whole or not at all.
bool InstallLibrary(const char* setupDir);
