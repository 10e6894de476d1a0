// Controls of the viewer (dialog 504); shared by its resource script and the
// code. No <windows.h> needed.
#pragma once

#define IDD_VIEWER 504
#define IDC_VIEWER_VIEW 701
#define IDC_VIEWER_ASCII 702
#define IDC_VIEWER_HEX 703
#define IDC_VIEWER_CLOSE 200
