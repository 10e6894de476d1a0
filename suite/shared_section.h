// One copy of a variable for every process that loads the DLL: the section
// is marked shared in the image. Built by add_suite_dll(... SHARED_SECTION).
// Shared variables must be initialised, or they land in .bss instead.
#pragma once

#ifndef SUITE_SHARED_SECTION
#error "SUITE_SHARED_SECTION comes from add_suite_dll(... SHARED_SECTION <name>)"
#endif

#define SUITE_SHARED __attribute__((section(SUITE_SHARED_SECTION), shared))
