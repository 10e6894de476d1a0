// Controls of the file information popup "attribs"; shared by its resource script
// and the code. The four attribute boxes (301-304) are in wibs_ids.h. No <windows.h> needed.
#pragma once

#define IDC_ATTRIBS_NAME 305
#define IDC_ATTRIBS_SIZE 306
#define IDC_ATTRIBS_DATE 307
#define IDC_ATTRIBS_TIME 308
#define IDC_ATTRIBS_ICON 309
#define IDC_ATTRIBS_PROGRAM 310
#define IDC_ATTRIBS_VIEW 311
