// Controls of the create-directory dialog "createdir"; shared by its resource
// script and the code. No <windows.h> needed.
#pragma once

#define IDC_CREATEDIR_NAME 401
#define IDC_CREATEDIR_ACCEPT 402
#define IDC_CREATEDIR_CANCEL 403
#define CREATEDIR_NAME_LIMIT 14
