// Where the launcher keeps things: its three options in kiv.ini, and the
// buttons of each host desktop in zindle.ini.
#pragma once

#include <string>
#include <vector>

#include "button_record.h"
#include "zindle_program.h"

// A whole profile value, however long, up to a limit far above any real
// line; a longer one gives `fallback`.
std::string ReadProfileText(const char* file, const char* section, const char* key, const char* fallback);

ZindleOptions ReadOptions();
void WriteOptions(const ZindleOptions& options);

// The section of zindle.ini for the host's current desktop file.
std::string DesktopSection();

// Writes every button, in list order, under the current desktop's section.
void SaveButtons();
// The stored buttons of the current desktop, in order.
std::vector<PendingButton> StoredButtons();
