# Tests of a wib's commands, keys, menu and settings: first the window-free
# rules, then the running program driven by keys, commands and the dialog.
set(WIBS_SRC ${CMAKE_SOURCE_DIR}/wibs)
suite_add_test(wibscmd_rules_test
  SOURCES cmd/key_table_test.cpp cmd/option_rules_test.cpp
          ${WIBS_SRC}/key_table.cpp ${WIBS_SRC}/option_rules.cpp)
target_include_directories(wibscmd_rules_test PRIVATE ${WIBS_SRC} ${WIBS_SRC}/core ${CMAKE_SOURCE_DIR}/suite)
suite_add_test(wibscmd_app_test SOURCES cmd/wib_commands_test.cpp LIBS harness DESKTOP)
add_dependencies(wibscmd_app_test wibs kiv)
