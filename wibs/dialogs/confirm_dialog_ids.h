// Controls of the Confirm dialog (dialog 500); shared by its resource script and
// the code. No <windows.h> needed.
#pragma once

#define IDD_CONFIRM 500
#define IDC_CONFIRM_FIRST 501   // the source ("Copy:", "Move:", "With:")
#define IDC_CONFIRM_SECOND 502  // the target ("To:", "Delete:", "Replace:")
#define IDC_CONFIRM_YES 503
#define IDC_CONFIRM_YES_ALL 504
#define IDC_CONFIRM_NO 505
#define IDC_CONFIRM_STOP 506
#define IDC_CONFIRM_FIRST_LABEL 507
#define IDC_CONFIRM_SECOND_LABEL 508
#define IDC_CONFIRM_PROGRESS 509
