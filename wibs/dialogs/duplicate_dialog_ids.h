// Controls of the Duplicate dialog (dialog 502); shared by its resource script and
// the code. No <windows.h> needed.
#pragma once

#define IDD_DUPLICATE 502
#define IDC_DUPLICATE_SOURCE 601
#define IDC_DUPLICATE_TARGET 602
#define IDC_DUPLICATE_OK 200
