// The about box of the suite's about library.
#pragma once

#define IDC_ABOUT_PROGRAM 100
#define IDC_ABOUT_LINE 101
