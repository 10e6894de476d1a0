# Tests of the file manager's window-free core (no windows, run in parallel).
suite_add_test(wibscore_test
  SOURCES core/match_format_test.cpp core/entry_lists_test.cpp core/scan_test.cpp
  core/command_line_test.cpp core/settings_test.cpp
  core/file_routines_test.cpp
  LIBS wibscore harness)
