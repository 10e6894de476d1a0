// Controls of the group attribute dialog (dialog 501); shared by its resource
// script and the code. The four attribute boxes (301-304) are in wibs_ids.h.
// No <windows.h> needed.
#pragma once

#define IDD_GROUP_ATTRIBS 501
#define IDC_GROUP_ATTRIBS_ACCEPT 200
